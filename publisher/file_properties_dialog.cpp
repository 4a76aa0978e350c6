// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/file_properties_dialog.h"

#include "platform/accessible_text.h"
#include "platform/desktop.h"
#include "platform/shell_icons.h"
#include "platform/window_helpers.h"
#include "publisher/file_facts.h"
#include "shared/file_system.h"
#include "shared/paths.h"

#include <QFileIconProvider>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Shows the facts of one queue entry and lets the user change a single thing, the transfer type.
// The constructor builds the whole window from the entry, the profile and the file's length on
// disk, taking the web address and the modem times from the file facts functions. The entry itself
// is not changed: after the dialog closes, the caller asks ChosenType for the result. Closing
// happens through OK alone, because reject does nothing.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Read-only rather than disabled, so the text can still be selected and copied. The cursor goes to
// the start because a long path would otherwise show its end.
QLineEdit* ReadOnlyBox(const std::string& text, QWidget* parent) {
  auto* box = new QLineEdit(Q(text), parent);
  box->setReadOnly(true);
  box->setCursorPosition(0);
  return box;
}

}  // namespace

// The window flags ask for a title bar without a close button. This goes with the empty reject,
// which also swallows Escape. The widgets belong to the dialog as their parent, which deletes
// them.
FilePropertiesDialog::FilePropertiesDialog(const PublishProfile& profile, const QueueEntry& entry, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(tr("File Properties"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  auto* picture = new QLabel(this);
  QPixmap icon = ShellSmallIcon(entry.localPath, 32);
  // The shell may have no icon for this file; the generic one keeps the picture from being blank.
  if (icon.isNull()) icon = QFileIconProvider().icon(QFileIconProvider::File).pixmap(32, 32);
  picture->setPixmap(icon);
  head->addWidget(picture);
  head->addWidget(new QLabel(Q(FileNameOfPath(entry.localPath)), this), 1);
  layout->addLayout(head);
  layout->addWidget(new QLabel(tr("Local Filename:"), this));
  layout->addWidget(local_ = ReadOnlyBox(entry.localPath, this));
  // The caption is a separate label that is not set as the box's buddy, so the box is given its
  // name here for screen readers.
  SetAccessibleText(local_, tr("Local Filename:"), tr("Where the file lies on this computer"));
  layout->addWidget(new QLabel(tr("Remote Filename:"), this));
  layout->addWidget(remote_ = ReadOnlyBox(entry.remotePath, this));
  SetAccessibleText(remote_, tr("Remote Filename:"), tr("The name the file gets on the server"));
  auto* type = new QHBoxLayout;
  type->addWidget(new QLabel(tr("Transfer Type:"), this));
  // Both buttons have the dialog as parent, and Qt makes radio buttons with one parent exclude
  // each other. That is why ChosenType looks at one of them only. A type other than kBinary starts
  // out as Ascii.
  type->addWidget(ascii_ = new QRadioButton(tr("Ascii "), this));
  type->addWidget(binary_ = new QRadioButton(tr("Binary"), this));
  SetAccessibleText(ascii_, ascii_->text(), tr("Sends the file as text, with the line ends the server uses"));
  SetAccessibleText(binary_, binary_->text(), tr("Sends the file byte for byte"));
  type->addStretch();
  layout->addLayout(type);
  (entry.transferType == kBinary ? binary_ : ascii_)->setChecked(true);
  layout->addWidget(new QLabel(tr("Probable Web URL:"), this));
  layout->addWidget(url_ = ReadOnlyBox(ProbableWebUrl(profile, entry.remotePath), this));
  SetAccessibleText(url_, tr("Probable Web URL:"), tr("Where the page will probably be on the web once it is sent"));
  // Read once, so that the size and the three times below speak of the same length.
  int64_t bytes = FileLength(entry.localPath);
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(new QLabel(tr("Size:"), this));
  sizeRow->addWidget(size_ = new QLabel(tr("%1 bytes").arg(bytes), this), 1);
  size_->setAccessibleDescription(tr("The size of the file"));
  layout->addLayout(sizeRow);
  layout->addWidget(new QLabel(tr("Estimated Transfer Times in seconds:"), this));
  NumberSeparators sep = LocaleSeparators();
  // The rate is the modem's bits a second divided by ten: 33.6 kilobits give 3360 bytes. A file of
  // 100000 bytes shows 29.76, 34.72 and 69.44 seconds. The number of rows must match the loop
  // below and times_ in the class.
  const struct { const char* label; double rate; } modems[] = {{"33.6", 3360}, {"28.8", 2880}, {"14.4", 1440}};
  for (int i = 0; i < 3; ++i) {
    layout->addWidget(times_[i] = new QLabel(
                          Q(TransferTimeLine(modems[i].label, bytes, modems[i].rate, sep.thousands, sep.decimal)), this));
    times_[i]->setAccessibleDescription(tr("The time a %1 kilobit modem takes").arg(modems[i].label));
  }
  auto* ok = new QPushButton(tr("&OK"), this);
  SetAccessibleText(ok, ok->text(), tr("Keeps the transfer type chosen and closes the dialog"));
  // Enter presses OK from anywhere in the dialog.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  layout->addLayout(buttons);
  // Must follow the last widget, since sizeHint measures what the layout holds by now. The width
  // is at least 380, and centring comes after the final size is set.
  setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
  CenterOverWindow(this, owner);
}

std::string FilePropertiesDialog::ChosenType() const { return ascii_->isChecked() ? kAscii : kBinary; }
