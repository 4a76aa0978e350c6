// SPDX-License-Identifier: GPL-3.0-or-later
// Tag help in the main window: the tip window beside the caret while typing inside a known
// tag, and for a tag selected with the mouse.
#include "editor/app/main_window.h"

#include "editor/app/small_windows.h"
#include "editor/document/typing_aids.h"
#include "editor/tags/tag_help.h"
#include "editor/view/rich_edit.h"

#include <QTimer>

#include <algorithm>

bool MainWindow::CaretInTag() const { return ::CaretInTag(document_, rich_->SelStart()); }

std::string MainWindow::TagAtCaret() const { return ::TagAtCaret(document_, rich_->SelStart()); }

bool MainWindow::LookupTagHelp(const std::string& text) {
  std::optional<std::string> help = TagHelpText(text);
  if (!help) return false;
  ShowTagHelp(*help);
  return true;
}

void MainWindow::ShowTagHelp(const std::string& help) {
  QString text = QString::fromStdString(help);
  if (tips_->isVisible() && tips_->Text() == text) return;
  // The tip wraps its words within the main window's width rather than run past it.
  tips_->SetText(text, std::max(160, std::min(480, width() - 40)));
  QPoint caret = rich_->viewport()->mapToGlobal(rich_->cursorRect().topLeft());
  QRect owner = frameGeometry();
  TipPlace place = PlaceTip(caret.x(), caret.y(), settings.fontsize, tips_->width(), owner.x() + owner.width());
  tips_->move(place.x, place.y);
  tips_->show();
  tips_->raise();
}

void MainWindow::TagHelpTick() {
  tips_->timer()->stop();
  bool shown = false;
  if (settings.TagHelp) {
    std::string tag = TagAtCaret();
    if (!tag.empty()) shown = LookupTagHelp(tag);
  }
  if (!shown && tips_->isVisible()) tips_->hide();
}

void MainWindow::SelectionTagHelp() {
  int64_t start = rich_->SelStart(), length = rich_->SelLength();
  // A selection over several lines, or longer than any tag, hides the tip without being copied.
  if (length == 0 || length > kCaretTagReach || document_.LineFromChar(start) != document_.LineFromChar(start + length)) {
    if (tips_->isVisible()) tips_->hide();
    return;
  }
  std::string selected = rich_->SelText();
  size_t open = selected.find('<');
  if (open == std::string::npos) return;
  bool shown = settings.AutoCopy && LookupTagHelp(selected.substr(open));
  if (!shown && tips_->isVisible()) tips_->hide();
}
