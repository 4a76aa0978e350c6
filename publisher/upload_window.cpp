// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/upload_window.h"

#include "platform/ftp_client.h"
#include "platform/window_helpers.h"
#include "publisher/publisher_session.h"
#include "shared/event_pump.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

UploadWindow::UploadWindow(PublisherSession& session, FtpConnection& ftp, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session),
      ftp_(ftp),
      mainWindow_(mainWindow) {
  setWindowTitle("Uploading...");
  if (mainWindow) setWindowIcon(mainWindow->windowIcon());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label1_ = new QLabel(Q("Connecting to " + session.profile.host + "..."), this));
  layout->addWidget(label2_ = new QLabel("Local:", this));
  layout->addWidget(label3_ = new QLabel("Remote: ", this));
  for (QLabel* l : {label2_, label3_}) l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(progbar_ = new QProgressBar(this));
  progbar_->setRange(0, 100);
  progbar_->setValue(0);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(command1_ = new QPushButton("&Cancel", this));
  layout->addLayout(row);
  connect(command1_, &QPushButton::clicked, this, [this] { close(); });
  resize(460, 170);
  CenterOverWindow(this, mainWindow);
}

void UploadWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The run starts once the window is up; a second showing does not start another.
  if (!started_) {
    started_ = true;
    QTimer::singleShot(0, this, [this] { Run(); });
  }
}

void UploadWindow::Run() {
  LetEventsRun();
  if (running_) return;
  running_ = true;
  outcome_ = UploadRun(session_.profile, session_.queue.Entries(), ftp_, session_.prompter(), *this,
                       UploadRecordPath());
  ftp_.Close();
  running_ = false;
  if (outcome_ == UploadOutcome::Sent && session_.profile.launchMode == "/q") {
    if (endProcess) endProcess();
    return;
  }
  if (showMainWindow) showMainWindow();
  hide();
  deleteLater();
}

void UploadWindow::Cancel() {
  ftp_.Cancel();
  SetStatus("Cancelling..");
}

void UploadWindow::closeEvent(QCloseEvent* event) {
  if (running_) {
    // The run ends within moments and then closes the window itself.
    Cancel();
    event->ignore();
    return;
  }
  event->accept();
}

void UploadWindow::Repaint() {
  repaint();
  LetEventsRun();
}

void UploadWindow::SetStatus(const std::string& text) {
  label1_->setText(Q(text));
  Repaint();
}

void UploadWindow::SetLocalLine(const std::string& text) { label2_->setText(Q(text)); }

void UploadWindow::SetRemoteLine(const std::string& text) {
  label3_->setText(Q(text));
  Repaint();
}

void UploadWindow::SetProgress(int percent) { progbar_->setValue(percent); }

void UploadWindow::SetSending(const std::string& fileName, int index, int count) {
  sendingName_ = fileName;
  sendingIndex_ = index;
  sendingCount_ = count;
  UpdateCaption();
}

void UploadWindow::UpdateCaption() {
  if (isMinimized() && sendingIndex_ > 0)
    setWindowTitle(Q("Sending " + sendingName_ + " (" + std::to_string(sendingIndex_) + " of " +
                     std::to_string(sendingCount_) + ")"));
  else if (sendingIndex_ > 0)
    setWindowTitle("Uploading..");
}

void UploadWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) UpdateCaption();
}
