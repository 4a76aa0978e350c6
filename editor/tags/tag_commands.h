// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>
#include <vector>

// The commands that put HTML into the document, as data and plain rules.

// The editor as the tag commands see it. Positions are byte offsets (CR LF counts two).
struct TagTarget {
  std::function<std::string()> selText;
  std::function<void(const std::string&)> setSelText;  // plain, replacing the selection
  std::function<void(const std::string&)> insertText;  // the one insertion routine
  std::function<int64_t()> selStart;
  std::function<void(int64_t)> setSelStart;
  std::function<void(int64_t)> setSelLength;
  std::function<std::string()> text;
};

// One wrapping command of the HTML menu.
struct TagCommand {
  const char* name;  // the menu entry's name
  const char* begin;
  const char* end;
};
const std::vector<TagCommand>& TagCommands();
const TagCommand* FindTagCommand(const std::string& name);

// One text replacing the selection (the entities and the named colours).
struct FixedText {
  const char* name;
  const char* caption;
  const char* text;
};
const std::vector<FixedText>& EntityCommands();
const std::vector<FixedText>& ColorCommands();

// begin + selection + end, the formerly selected text selected again (the caret between
// the two texts when nothing was selected).
void WrapSelection(const TagTarget& target, const std::string& begin, const std::string& end);

enum class ListKind { Ordered, Bulleted, Definition };
// The list made of the selected lines ("<OL>" ... "</OL>").
std::string ListText(const std::string& selected, ListKind kind);
// True when the list commands can be chosen: the selection holds a line break.
bool ListsPossible(const std::string& selected);

// text + after on a new line right after the document's "<HEAD>", or around the selection
// when the document has none; the caret ends before `after`.
void InsertIntoHead(const TagTarget& target, const std::string& text, const std::string& after);

// The tag toolbar's toggles: close the element when it is open at the caret, else open it.
void ToggleTag(const TagTarget& target, const std::string& open, const std::string& close, bool isOpen);
