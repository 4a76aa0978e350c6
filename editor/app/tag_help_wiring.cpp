// SPDX-License-Identifier: GPL-3.0-or-later
// Tag help in the main window: the tip window beside the caret while typing inside a known
// tag, and for a tag selected with the mouse.
#include "editor/app/main_window.h"

#include "editor/app/small_windows.h"
#include "editor/tags/tag_help.h"
#include "editor/view/rich_edit.h"

#include <QTimer>

#include <algorithm>

namespace {

// How far from the caret the brackets of its tag are looked for. A tag reaching further is
// no tag a help text could name, and the bound keeps each typed character in a large page
// without brackets from searching all of it.
constexpr int64_t kTagReach = 64 * 1024;

}  // namespace

// Both searches stop at the nearest bracket before the caret.
bool MainWindow::CaretInTag() const {
  int64_t caret = rich_->SelStart();
  int64_t reach = std::max<int64_t>(0, caret - kTagReach);
  int64_t close = document_.LastPositionOf(">", caret, reach);
  return document_.LastPositionOf("<", caret, std::max(close + 1, reach)) >= 0;
}

std::string MainWindow::TagAtCaret() const {
  if (!CaretInTag()) return {};
  int64_t caret = rich_->SelStart();
  int64_t open = document_.LastPositionOf("<", caret, std::max<int64_t>(0, caret - kTagReach));
  if (open < 0) return {};
  int64_t close = document_.Find(">", caret, caret + kTagReach, false, true);
  return document_.TextRange(open, close < 0 ? caret : close + 1);
}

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
  if (length == 0 || length > kTagReach || document_.LineFromChar(start) != document_.LineFromChar(start + length)) {
    if (tips_->isVisible()) tips_->hide();
    return;
  }
  std::string selected = rich_->SelText();
  size_t open = selected.find('<');
  if (open == std::string::npos) return;
  bool shown = settings.AutoCopy && LookupTagHelp(selected.substr(open));
  if (!shown && tips_->isVisible()) tips_->hide();
}
