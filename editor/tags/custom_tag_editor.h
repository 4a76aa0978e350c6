// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/tags/custom_tags.h"

#include <QDialog>

#include <functional>
#include <string>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class Prompter;

// "Custom Tag Editor": adds, changes and deletes the user's tags. Changes reach the list at
// once; "&OK" saves the file and rebuilds the Custom menu, "&Cancel" (or the close box)
// puts the list back as it was when the editor opened. A file that cannot be written is
// reported; the tags stay in use and are saved again when the program ends. The keys on
// offer leave out those the editor uses itself.
class CustomTagEditor : public QDialog {
  Q_OBJECT
 public:
  CustomTagEditor(CustomTagList& list, std::string file, std::function<void()> rebuildMenu, Prompter& prompter,
                  QWidget* owner);

  // The controls' commands, as clicks and typing run them.
  void SelectTag(int row);
  void NameEdited(const QString& name);
  void AddOrUpdate();
  void ClearFields();
  void DeleteTag();
  void accept() override;
  void reject() override;

  QListWidget* tagList() const { return list1_; }
  QLineEdit* nameField() const { return name_; }
  QComboBox* macroKey() const { return cboMacKeys_; }
  QPlainTextEdit* beginField() const { return begin_; }
  QPlainTextEdit* endField() const { return end_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* deleteButton() const { return delete_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CustomTag Fields() const;
  void ShowFields(const CustomTag& tag);
  void EmptyFields();

  CustomTagList& list_;
  CustomTagList backup_;
  std::string file_;
  std::function<void()> rebuildMenu_;
  Prompter& prompter_;
  QListWidget* list1_;
  QLineEdit* name_;
  QComboBox* cboMacKeys_;
  QPlainTextEdit* begin_;
  QPlainTextEdit* end_;
  QPushButton* add_;
  QPushButton* delete_;
};
