// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

#include <string>

class QPlainTextEdit;

// "Edit New File Template": the text new documents start from, kept in the template file.
class TemplateEditor : public QDialog {
  Q_OBJECT
 public:
  TemplateEditor(std::string templatePath, QWidget* owner);
  QPlainTextEdit* field() const { return text1_; }
  // OK: the field's text goes to the template file (with one final line end).
  void accept() override;

 private:
  std::string path_;
  QPlainTextEdit* text1_;
};
