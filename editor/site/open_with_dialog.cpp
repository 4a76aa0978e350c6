// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/open_with_dialog.h"

#include "platform/window_helpers.h"
#include "shared/paths.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMimeDatabase>
#include <QPushButton>
#include <QVBoxLayout>

#include <set>

// Finds the programs for a file's type, offers them in a dialog and starts the chosen one.
// ShowOpenWith builds the dialog, whose constructor gathers the programs through ProgramsForFile
// and adds one row for each in the order of programs_. LaunchChosen uses the row as the index into
// programs_, so the list must not be sorted or filtered on its own.
std::vector<FileTypeApp> ProgramsForFile(const std::string& path) {
  QMimeType type = QMimeDatabase().mimeTypeForFile(QFile::decodeName(QByteArray::fromStdString(path)));
  QStringList types{type.name()};
  types << type.allAncestors();
  if (type.inherits("text/plain") && !types.contains("text/plain")) types << "text/plain";
  std::vector<FileTypeApp> programs;
  // The file's own type is asked first and its ancestors after it, so a program offered for
  // several types keeps its earliest place.
  std::set<std::string> seen;
  for (const QString& name : types)
    for (FileTypeApp& app : AppsForType(name.toStdString()))
      if (seen.insert(app.id).second) programs.push_back(std::move(app));
  return programs;
}

// path_ is declared before programs_ and so is set first; ProgramsForFile must read the member, as
// the parameter has been moved from by then.
OpenWithDialog::OpenWithDialog(std::string path, QWidget* owner)
    : QDialog(owner), path_(std::move(path)), programs_(ProgramsForFile(path_)) {
  setWindowTitle("Open With");
  auto* column = new QVBoxLayout(this);
  column->addWidget(new QLabel(QString("Choose the program to open %1 with:")
                                   .arg(QString::fromStdString(FileNameOfPath(path_)).toHtmlEscaped()),
                               this));
  list_ = new QListWidget(this);
  for (const FileTypeApp& app : programs_) list_->addItem(QString::fromStdString(app.name.empty() ? app.id : app.name));
  if (list_->count() > 0) list_->setCurrentRow(0);
  column->addWidget(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  column->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  resize(360, 300);
  CenterOverWindow(this, owner);
}

bool OpenWithDialog::LaunchChosen() const {
  int row = list_->currentRow();
  // The current row is -1 when nothing is chosen.
  if (row < 0 || row >= static_cast<int>(programs_.size())) return false;
  return LaunchAppWithFile(programs_[static_cast<size_t>(row)].id, path_);
}

bool ShowOpenWith(const std::string& path, QWidget* owner) {
  OpenWithDialog dialog(path, owner);
  // Tested before exec, so that an empty choice never appears on screen.
  if (dialog.Programs().empty()) return false;
  if (dialog.exec() != QDialog::Accepted) return true;
  return dialog.LaunchChosen();
}
