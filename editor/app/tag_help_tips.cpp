// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/tag_help_tips.h"

#include "editor/app/settings.h"
#include "editor/app/small_windows.h"
#include "editor/document/typing_aids.h"
#include "editor/tags/tag_help.h"
#include "editor/view/rich_edit.h"

#include <QTimer>

#include <algorithm>

// Decides when the tag tip appears, what it says and where it goes. Each typed character restarts
// the tip's timer, whose timeout looks up the tag at the caret, while a selection is looked up at
// once; both show what they find through ShowTagHelp.
TagHelpTips::TagHelpTips(QWidget& window, Settings& settings, RichEdit& view)
    : window_(window), settings_(settings), view_(view), tips_(new TipWindow(&window)) {
  connect(tips_->timer(), &QTimer::timeout, this, [this] { TagHelpTick(); });
}

bool TagHelpTips::Shown() const { return tips_->isVisible(); }

void TagHelpTips::Hide() {
  if (tips_->isVisible()) tips_->hide();
}

void TagHelpTips::Typed() { tips_->timer()->start(); }

bool TagHelpTips::LookupTagHelp(const std::string& text) {
  std::optional<std::string> help = TagHelpText(text);
  if (!help) return false;
  ShowTagHelp(*help);
  return true;
}

void TagHelpTips::ShowTagHelp(const std::string& help) {
  QString text = QString::fromStdString(help);
  // The same text already on show keeps its place, even if the caret has moved since.
  if (tips_->isVisible() && tips_->Text() == text) return;
  // The tip wraps its words within the main window's width rather than run past it.
  tips_->SetText(text, std::max(160, std::min(480, window_.width() - 40)));
  QPoint caret = view_.viewport()->mapToGlobal(view_.cursorRect().topLeft());
  QRect owner = window_.frameGeometry();
  TipPlace place = PlaceTip(caret.x(), caret.y(), settings_.fontsize, tips_->width(), owner.x() + owner.width());
  tips_->move(place.x, place.y);
  tips_->show();
  tips_->raise();
}

void TagHelpTips::TagHelpTick() {
  // Drops a tick still pending when this is called directly.
  tips_->timer()->stop();
  bool shown = false;
  if (settings_.TagHelp) {
    std::string tag = TagAtCaret(view_.document(), view_.SelStart());
    if (!tag.empty()) shown = LookupTagHelp(tag);
  }
  if (!shown && tips_->isVisible()) tips_->hide();
}

void TagHelpTips::SelectionTagHelp() {
  int64_t start = view_.SelStart(), length = view_.SelLength();
  const Document& doc = view_.document();
  // A selection over several lines, or longer than any tag, hides the tip without being copied.
  if (length == 0 || length > kCaretTagReach || doc.LineFromChar(start) != doc.LineFromChar(start + length)) {
    if (tips_->isVisible()) tips_->hide();
    return;
  }
  std::string selected = view_.SelText();
  size_t open = selected.find('<');
  // Selected text without a tag leaves a tip already showing as it is.
  if (open == std::string::npos) return;
  // The text is cut at the first <, so "see <b>" is looked up as "<b>"; with AutoCopy off nothing
  // is looked up and the tip hides.
  bool shown = settings_.AutoCopy && LookupTagHelp(selected.substr(open));
  if (!shown && tips_->isVisible()) tips_->hide();
}
