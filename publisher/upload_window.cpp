// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/upload_window.h"

#include "platform/accessible_text.h"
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
// Shows a running upload and drives it on the window's own thread. The first showing queues Run,
// which calls UploadRun with this window as its view; the status setters paint and let events
// through, and that is how a click on Cancel gets in during a run. Cancel and close share one
// path: while a run is on, closing only asks the connection to stop, and Run deals with the window
// once UploadRun has returned.
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

UploadWindow::UploadWindow(PublisherSession& session, FtpConnection& ftp, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session),
      ftp_(ftp),
      mainWindow_(mainWindow) {
  setWindowTitle(tr("Uploading..."));
  if (mainWindow) setWindowIcon(mainWindow->windowIcon());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label1_ = new QLabel(tr("Connecting to %1...").arg(Q(session.profile.host)), this));
  layout->addWidget(label2_ = new QLabel(tr("Local:"), this));
  layout->addWidget(label3_ = new QLabel(tr("Remote: "), this));
  for (QLabel* l : {label2_, label3_}) l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The lines are read by what they show; they say what they are for.
  label1_->setAccessibleDescription(tr("What the upload is doing"));
  label2_->setAccessibleDescription(tr("The file on this computer that is being sent"));
  label3_->setAccessibleDescription(tr("The name the file gets on the server"));
  layout->addWidget(progbar_ = new QProgressBar(this));
  progbar_->setRange(0, 100);
  progbar_->setValue(0);
  SetAccessibleText(progbar_, tr("Upload progress"), tr("How much of the queue has been sent"));
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(command1_ = new QPushButton(tr("&Cancel"), this));
  SetAccessibleText(command1_, command1_->text(),
                    tr("Stops the upload: the file under way is not finished and nothing more is sent"));
  layout->addLayout(row);
  // Goes through closeEvent, so the button and the title bar's close do the same.
  connect(command1_, &QPushButton::clicked, this, [this] { close(); });
  resize(460, 170);
  CenterOverWindow(this, mainWindow);
}

void UploadWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The run starts once the window is up; a second showing does not start another.
  if (!started_) {
    started_ = true;
    // Delay zero lets showEvent return first; called directly, the whole upload would run inside
    // it.
    QTimer::singleShot(0, this, [this] { Run(); });
  }
}

void UploadWindow::Run() {
  LetEventsRun();
  // The run lets events through, so a second call can arrive in the middle of it; it ends here.
  if (running_) return;
  running_ = true;
  outcome_ = UploadRun(session_.profile, session_.queue.Entries(), ftp_, session_.prompter(), *this,
                       UploadRecordPath());
  ftp_.Close();
  running_ = false;
  // Only a complete send ends the process: after Skipped or a failure the main window comes back
  // even in this mode.
  if (outcome_ == UploadOutcome::Sent && session_.profile.launchMode == "/q") {
    if (endProcess) endProcess();
    return;
  }
  if (showMainWindow) showMainWindow();
  hide();
  // Not deleted at once, since this method is still running in the object and callers may be too.
  deleteLater();
}

void UploadWindow::Cancel() {
  ftp_.Cancel();
  SetStatus(tr("Cancelling..").toStdString());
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

// Does not force a paint: the line shows at the latest with the next Repaint, such as the one in
// SetRemoteLine.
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

// Index 0 means that no entry has been announced and the title stays. Minimised, the third of 12
// reads "Sending NAME (3 of 12)"; restored, it goes back to "Uploading..".
void UploadWindow::UpdateCaption() {
  if (isMinimized() && sendingIndex_ > 0)
    setWindowTitle(tr("Sending %1 (%2 of %3)")
                       .arg(Q(sendingName_), QString::number(sendingIndex_), QString::number(sendingCount_)));
  else if (sendingIndex_ > 0)
    setWindowTitle(tr("Uploading.."));
}

void UploadWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) UpdateCaption();
}
