// SPDX-License-Identifier: GPL-3.0-or-later
// What the keyboard and the mouse do in the editor beyond plain typing: the clipboard
// keys, tabs and indentation, the line being edited shown plain until the caret leaves it.
#include "editor/app/main_window.h"

#include "editor/app/small_windows.h"
#include "editor/document/typing_aids.h"
#include "editor/view/rich_edit.h"
#include "shared/string_ops.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace {

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

void MainWindow::IndentLines() {
  std::optional<std::string> result = IndentedLines(rich_->SelText());
  if (!result) return;
  int64_t start = rich_->SelStart();
  rich_->SetSelText(*result);
  rich_->SetSelStart(start);
  rich_->SetSelLength(static_cast<int64_t>(result->size()));
}

void MainWindow::OutdentLines() {
  std::optional<std::string> result = OutdentedLines(rich_->SelText());
  if (!result) return;
  int64_t start = rich_->SelStart();
  rich_->SetSelText(*result);
  rich_->SetSelStart(start);
  rich_->SetSelLength(static_cast<int64_t>(result->size()));
}

void MainWindow::AutoIndent() { rich_->SetSelText(AutoIndentBreak(document_, rich_->SelStart())); }

// Key down: true when the key is taken here and the editor must not see it.
bool MainWindow::EditorKeyDown(QKeyEvent* e) {
  const int key = e->key();
  const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (key == Qt::Key_Insert) {
    if (mods == Qt::ShiftModifier) EditPaste();
    return true;  // never overtype
  }
  if (mods == Qt::ControlModifier) {
    switch (key) {
      case Qt::Key_V: EditPaste(); return true;
      case Qt::Key_C: EditCopy(); return true;
      case Qt::Key_X: EditCut(); return true;
      case Qt::Key_Z: EditUndo(); return true;
      default: break;
    }
  }
  if (mods == Qt::AltModifier && key == Qt::Key_Space) {
    rich_->SetSelText("&nbsp;");
    return true;
  }
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    if (rich_->SelLength() > 0) {
      if (key == Qt::Key_Backtab || mods == Qt::ShiftModifier) OutdentLines();
      else IndentLines();
    } else {
      rich_->SetSelText("\t");
    }
    return true;
  }
  if (mods == Qt::ControlModifier && IsEnter(key)) {
    rich_->SetSelText("<BR>");
    rich_->SetSelText("\r\n");  // the key goes on to break the line, as Enter does
    return true;
  }
  if (CustomTagKey(e)) return true;
  return false;
}

// A typed character: true when it is taken here.
bool MainWindow::EditorCharacter(QKeyEvent* e) {
  const bool enter = IsEnter(e->key());
  QString text = e->text();
  if (!enter && !RichEdit::Typable(text)) return false;
  if (ColorActive()) {
    if (enter) {
      colouring_->PendCaretLine();  // the line is coloured before it is split
      RecolorPendingLine();
    } else if (!colouring_->CaretOnPending() && !CaretInComment()) {
      PlainCaretLine(false);
    }
  }
  if ((text == "<" || text == ">") && tips_->isVisible()) tips_->hide();
  if (enter) {
    if (tips_->isVisible()) tips_->hide();
    if (settings.autoindent) AutoIndent();
    else rich_->SetSelText("\r\n");  // never a line separator inside a line, whatever the modifiers
    return true;
  }
  if (text == "}" && rich_->SelLength() == 0 && TabBeforeCaret(document_, rich_->SelStart())) {
    rich_->SetSelStart(rich_->SelStart() - 1);  // the "}" typed replaces the tab
    rich_->SetSelLength(1);
  }
  tips_->timer()->start();
  return false;
}

void MainWindow::EditorKeyUp(QKeyEvent* e) {
  if (ColorActive() && colouring_->PendingLine() != -1 && !colouring_->CaretOnPending()) RecolorPendingLine();
  int key = e->key();
  if (tips_->isVisible() && (key == Qt::Key_Escape || key == Qt::Key_Left || key == Qt::Key_Right) && !CaretInTag())
    tips_->hide();
  if (tips_->isVisible() && (key == Qt::Key_Up || key == Qt::Key_Down)) tips_->hide();
}

void MainWindow::EditorFocusLost() {
  QWidget* focus = QApplication::focusWidget();
  if (focus == tips_ || focus == rich_) {
    rich_->setFocus();
  } else if (tips_->isVisible()) {
    tips_->hide();
  } else if (ColorActive() && colouring_->PendingLine() != -1) {
    RecolorPendingLine();
  }
}
