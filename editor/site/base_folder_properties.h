// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/site/base_folders.h"
#include "editor/site/folder_walk.h"

#include <QDialog>

class Prompter;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTimer;

// "Base Folder Properties" (`bProps`): the site's name, place and size on "General", what
// the publisher needs on "Remote". The size is counted one folder per 100 ms tick from the
// moment the dialog opens, so a large site never holds the window.
class BaseFolderProperties : public QDialog {
  Q_OBJECT
 public:
  BaseFolderProperties(const BaseFolder& folder, Prompter& prompter, QWidget* owner);
  ~BaseFolderProperties() override;

  // The edited entry (the base directory stays as it was).
  BaseFolder Result() const { return result_; }
  void accept() override;

  // One tick of the size count; false once the count has finished.
  bool CountStep();
  bool CountFinished() const { return count_.Done(); }

  QTabWidget* tabs() const { return tabs_; }
  QLabel* sizeLabel() const { return size_; }
  QLabel* containsLabel() const { return contains_; }
  QLineEdit* siteNameField() const { return siteName_; }
  QLineEdit* userField() const { return user_; }
  QLineEdit* passwordField() const { return password_; }
  QLineEdit* ftpField() const { return ftp_; }
  QLineEdit* htmlDirField() const { return htmlDir_; }

 private:
  void done(int result) override;

  Prompter& prompter_;
  BaseFolder result_;
  QTabWidget* tabs_;
  QLabel* size_;
  QLabel* contains_;
  QLineEdit* siteName_;
  QLineEdit* user_;
  QLineEdit* password_;
  QLineEdit* ftp_;
  QLineEdit* htmlDir_;
  QCheckBox* passive_;
  QCheckBox* tls_;
  QTimer* timer_;
  FolderSizeCount count_;
  bool counting_ = false;  // a tick that falls due during the walk of one folder does nothing
  bool waitCursor_ = false;
};
