// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/file_types.h"

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

// "Open &With" for a type the desktop has no program for: a choice of the programs that
// open what the file holds (its content decides, then the more general types it belongs to).
class OpenWithDialog : public QDialog {
  Q_OBJECT
 public:
  OpenWithDialog(std::string path, QWidget* owner);
  const std::vector<FileTypeApp>& Programs() const { return programs_; }
  QListWidget* list() const { return list_; }
  // Starts the chosen program with the file; false when it could not start.
  bool LaunchChosen() const;

 private:
  std::string path_;
  std::vector<FileTypeApp> programs_;
  QListWidget* list_;
};

// The programs for the file's content, its parent types and plain text when it is text.
std::vector<FileTypeApp> ProgramsForFile(const std::string& path);

// Shows the choice and starts what the user picks; false when there is nothing to choose
// from or the program could not start (Cancel is no failure).
bool ShowOpenWith(const std::string& path, QWidget* owner);
