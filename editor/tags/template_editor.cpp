// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tags/template_editor.h"

#include "platform/window_helpers.h"
#include "shared/string_ops.h"
#include "shared/text_file.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Lets the user edit the template file as plain text: the constructor loads the file into the
// field, OK writes the field back through accept, and Cancel closes the dialog without touching
// the file.
TemplateEditor::TemplateEditor(std::string templatePath, QWidget* owner) : QDialog(owner), path_(std::move(templatePath)) {
  setWindowTitle("Edit New File Template");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  text1_ = new QPlainTextEdit(this);
  text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text1_->setFont(QFont("Courier New", 10));
  text1_->setTabChangesFocus(false);
  if (FileExists(path_)) {
    std::string text = ReadTextFile(path_);
    // ReadTextFile reports failure by a special text, which must not get into the field as if it
    // were the template.
    if (text != kReadError) {
      // The field works with bare line feeds; accept turns them back into CR LF.
      ReplaceAll(text, "\r\n", "\n");
      text1_->setPlainText(QString::fromStdString(text));
    }
  }
  auto* ok = new QPushButton("&OK", this);
  auto* cancel = new QPushButton("&Cancel", this);
  connect(ok, &QPushButton::clicked, this, &TemplateEditor::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* column = new QVBoxLayout(this);
  column->addWidget(text1_);
  column->addLayout(buttons);
  resize(560, 420);
  CenterOnScreen(this);
}

void TemplateEditor::accept() {
  std::string text = text1_->toPlainText().toStdString();
  // The field's plain text separates its lines by a line feed alone, so each becomes one CR LF.
  // This has to happen before the text is written.
  ReplaceAll(text, "\n", "\r\n");
  WriteTextFile(path_, text);
  QDialog::accept();
}
