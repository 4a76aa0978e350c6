// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/site/base_folders.h"

#include <QDialog>
#include <QIcon>

#include <string>

class Prompter;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

// "Add Base Folder" (`bDir`): five pages from the information page to "Finished!"; the
// site's name, its local folder chosen in a tree of the places of this computer (home, the
// file system, mounted volumes), and what the publisher needs.
class AddBaseFolderWizard : public QDialog {
  Q_OBJECT
 public:
  AddBaseFolderWizard(Prompter& prompter, QWidget* owner);

  // The buttons as the user presses them.
  void Next();
  void Back();
  int Page() const;

  // What Finish hands on: the new entry and the state of "Don't show me information next time".
  BaseFolder Result() const;
  bool SkipInfo() const;

  // The folder tree `dTree`: clicking (selecting) a node, renaming, "&New Folder".
  void ClickNode(QTreeWidgetItem* node);
  void NodeRenamed(QTreeWidgetItem* node, const QString& text);
  void NewFolder();
  static std::string NodeKey(const QTreeWidgetItem* node);

  QPushButton* backButton() const { return back_; }
  QPushButton* nextButton() const { return next_; }
  QCheckBox* skipInfoBox() const { return skipInfo_; }
  QLineEdit* siteNameField() const { return siteName_; }
  QLineEdit* chosenField() const { return chosen_; }
  QLineEdit* ftpField() const { return ftp_; }
  QLineEdit* userField() const { return user_; }
  QLineEdit* passwordField() const { return password_; }
  QLineEdit* htmlDirField() const { return htmlDir_; }
  QTreeWidget* driveTree() const { return dTree_; }
  QMenu* treeMenu() const { return treeMenu_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPage(int page);
  void FillDrives();
  void LoadBelow(QTreeWidgetItem* node);
  QTreeWidgetItem* AddFolderNode(QTreeWidgetItem* parent, const std::string& path, const QString& text);

  Prompter& prompter_;
  QStackedWidget* pages_;
  QPushButton* back_;
  QPushButton* next_;
  QPushButton* cancel_;
  QCheckBox* skipInfo_;
  QLineEdit* siteName_;
  QTreeWidget* dTree_;
  QLineEdit* chosen_;
  QLineEdit* ftp_;
  QLineEdit* user_;
  QLineEdit* password_;
  QLineEdit* htmlDir_;
  QCheckBox* passive_;
  QCheckBox* tls_;
  QMenu* treeMenu_;
  QIcon folderIcon_;
  bool loading_ = false;
};
