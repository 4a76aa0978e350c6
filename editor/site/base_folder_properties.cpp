// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/base_folder_properties.h"

#include "platform/desktop.h"
#include "platform/window_helpers.h"
#include "shared/event_pump.h"
#include "shared/file_system.h"
#include "shared/paths.h"
#include "shared/prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace {

// Shows and edits the settings of one base folder while the size of that folder is counted in the
// background. The constructor fills the fields from the entry and starts a timer, and each tick
// runs CountStep, which walks a bit further and refreshes the two labels. The edits stay in the
// widgets until accept copies them into result_, so after a cancel Result still gives the entry as
// it came in. counting_ and waitCursor_ carry the state of the count from tick to tick, and
// closing the dialog stops the timer.
QLabel* Hint(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

QLineEdit* Field(const std::string& text, QWidget* parent) {
  return new QLineEdit(QString::fromStdString(text), parent);
}

// Both places that show the size hand this to SizeText, so the first text and the later ones look
// alike.
std::string SizeFormat(int64_t count, int unit) { return FormatSize(count, unit); }

}  // namespace

// result_ starts as a copy of the whole entry, so whatever has no field here passes through
// unchanged.
BaseFolderProperties::BaseFolderProperties(const BaseFolder& folder, Prompter& prompter, QWidget* owner)
    : QDialog(owner), prompter_(prompter), result_(folder) {
  setObjectName("bProps");
  setWindowTitle("Base Folder Properties");
  if (owner) setWindowIcon(owner->windowIcon());
  tabs_ = new QTabWidget(this);

  auto* general = new QWidget(tabs_);
  auto* column = new QVBoxLayout(general);
  auto* title = new QLabel(QString::fromStdString(DisplayName(FileNameOfPath(StripTrailingBackslash(folder.baseDir)))),
                           general);
  QFont big = title->font();
  big.setBold(true);
  // The heading is scaled from the current font, not set to a fixed size: 10 points become 13.
  big.setPointSizeF(big.pointSizeF() * 1.3);
  title->setFont(big);
  column->addWidget(title);
  auto* form = new QFormLayout;
  auto* location = Field(folder.baseDir, general);
  // The path can still be selected and copied, but accept does not read it back.
  location->setReadOnly(true);
  size_ = new QLabel(general);
  contains_ = new QLabel(general);
  siteName_ = Field(folder.siteName, general);
  form->addRow("Location:", location);
  form->addRow("Size:", size_);
  form->addRow("Contains:", contains_);
  form->addRow("Site Name:", siteName_);
  column->addLayout(form);
  column->addStretch();
  tabs_->addTab(general, "General");

  auto* remote = new QWidget(tabs_);
  auto* remoteColumn = new QVBoxLayout(remote);
  remoteColumn->addWidget(Hint("The information below is required for the publisher. If your unsure of anything "
                               "contact your system administrator.",
                               remote));
  auto* remoteForm = new QFormLayout;
  user_ = Field(folder.userId, remote);
  password_ = Field(folder.password, remote);
  password_->setEchoMode(QLineEdit::Password);
  ftp_ = Field(folder.ftpAddress, remote);
  htmlDir_ = Field(folder.htmlDir, remote);
  passive_ = new QCheckBox("Passive mode (behind a firewall or router)", remote);
  passive_->setChecked(folder.passive);
  tls_ = new QCheckBox("Secure connection (FTPS)", remote);
  tls_->setChecked(folder.tls);
  remoteForm->addRow("UserID:", user_);
  remoteForm->addRow("", Hint("Your UserID is usually whatever comes before the '@' in your email address. ", remote));
  remoteForm->addRow("Password:", password_);
  remoteForm->addRow("", Hint("Most passwords that apply to email also apply to your ftp space.", remote));
  remoteForm->addRow("FTP Address:", ftp_);
  remoteForm->addRow("", Hint("Remote Address should begin with ftp. and is usually followed by whatever comes after "
                              "the '@' in your email address.",
                              remote));
  remoteForm->addRow("HTML Directory:", htmlDir_);
  remoteForm->addRow("", Hint("Most servers have a directory for your web content. public_html seems pretty popular, "
                              "but I have seen public_www, www, html and others. If your unsure of this directory "
                              "contact your admin.",
                              remote));
  remoteForm->addRow("", passive_);
  remoteForm->addRow("", tls_);
  remoteColumn->addLayout(remoteForm);
  remoteColumn->addStretch();
  tabs_->addTab(remote, "Remote");

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
  buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  // This goes to the class's own accept, which can refuse and leave the dialog open; Cancel needs
  // no check and goes straight to QDialog.
  connect(buttons, &QDialogButtonBox::accepted, this, &BaseFolderProperties::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(tabs_);
  outer->addWidget(buttons);
  resize(480, 560);
  CenterOverWindow(this, owner);

  // The count must be started before its texts are asked for, so that the labels have something to
  // show before the first tick.
  count_.Start(folder.baseDir);
  size_->setText(QString::fromStdString(count_.SizeText(SizeFormat)));
  contains_->setText(QString::fromStdString(count_.ContainsText()));
  timer_ = new QTimer(this);
  timer_->setInterval(100);
  connect(timer_, &QTimer::timeout, this, [this] { CountStep(); });
  timer_->start();
}

// The override cursor belongs to the whole application. When the dialog closes in the middle of a
// count the timer is already stopped, so no further tick would take the cursor back.
BaseFolderProperties::~BaseFolderProperties() {
  if (waitCursor_) QApplication::restoreOverrideCursor();
}

bool BaseFolderProperties::CountStep() {
  // LetEventsRun below can deliver the next timeout while Step is still at work; that nested call
  // must not start a second walk.
  if (counting_) return !count_.Done();
  // The end is noticed on the tick after the last step, so the step that finishes the count still
  // returns true and updates the labels.
  if (count_.Done()) {
    timer_->stop();
    if (waitCursor_) QApplication::restoreOverrideCursor();
    waitCursor_ = false;
    return false;
  }
  counting_ = true;
  // Override cursors stack up, so the flag allows one push for the whole count, matched by one
  // restore here or in the destructor.
  if (!waitCursor_) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    waitCursor_ = true;
  }
  auto last = std::chrono::steady_clock::now();
  // A step can take long in a large folder. The callback lets events through once 40 ms have
  // passed since the last time, and returns at once when called sooner.
  count_.Step([&last] {
    if (std::chrono::steady_clock::now() - last < std::chrono::milliseconds(40)) return;
    LetEventsRun();
    // Read again after the events ran, so that the time they took does not count towards the next
    // 40 ms.
    last = std::chrono::steady_clock::now();
  });
  size_->setText(QString::fromStdString(count_.SizeText(SizeFormat)));
  contains_->setText(QString::fromStdString(count_.ContainsText()));
  counting_ = false;
  return true;
}

void BaseFolderProperties::accept() {
  if (siteName_->text().isEmpty()) {
    ShowError(prompter_, "Your web site must have a name!");
    // The name field is on the first tab, which may be hidden behind "Remote"; it has to come
    // forward before the field can take the focus.
    tabs_->setCurrentIndex(0);
    siteName_->setFocus();
    return;
  }
  result_.siteName = siteName_->text().toStdString();
  result_.ftpAddress = ftp_->text().toStdString();
  result_.userId = user_->text().toStdString();
  // A password typed here is kept where the next save keeps passwords; one left as it
  // was shown stays where it is (in the keyring, even when the keyring could not be read).
  std::string typed = password_->text().toStdString();
  // The comparison is with the password the dialog was opened with, so it has to come before the
  // assignment.
  if (typed != result_.password) {
    result_.password = typed;
    result_.passwordPlace = PasswordPlace::Store;
  }
  result_.htmlDir = htmlDir_->text().toStdString();
  result_.passive = passive_->isChecked();
  result_.tls = tls_->isChecked();
  // Closes through done, which also stops the count.
  QDialog::accept();
}

// QDialog sends both accept and reject through here, so one stop serves every way of closing.
// Without it the ticks would go on walking the folder as long as the hidden dialog exists.
void BaseFolderProperties::done(int result) {
  timer_->stop();
  QDialog::done(result);
}
