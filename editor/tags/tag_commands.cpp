// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tags/tag_commands.h"

#include "shared/string_ops.h"

// Holds the fixed texts of the commands as static tables, built on first use, and the edits that
// put such text into the document. The edits reach the editor only through the callbacks of a
// TagTarget. WrapSelection does the caret arithmetic that ToggleTag relies on, and InsertIntoHead
// does its own; both need insertText to leave the caret right after the inserted text. ListText
// and ListsPossible only work on strings and leave putting the result into the document to their
// caller.
const std::vector<TagCommand>& TagCommands() {
  static const std::vector<TagCommand> commands = {
      {"mnuBold", "<B>", "</B>"},
      {"mnuItalic", "<i>", "</i>"},
      {"mnuUnderline", "<U>", "</U>"},
      {"mnuStrike", "<STRIKE>", "</STRIKE>"},
      {"mnuSuperScript", "<SUP>", "</SUP>"},
      {"mnuBig", "<BIG>", "</BIG>"},
      {"mnuSmall", "<SMALL>", "</SMALL>"},
      {"mnuStrong", "<STRONG>", "</STRONG>"},
      {"mnuBlink", "<BLINK>", "</BLINK>"},
      {"mnuMarquee", "<MARQUEE>", "</MARQUEE>"},
      {"mnuParagraph", "<P>", "</P>"},
      {"mnuPre", "<PRE>", "</PRE>"},
      {"mnuPlainText", "<PLAINTEXT>", "</PLAINTEXT>"},
      {"mnuBlockQuote", "<BLOCKQUOTE>", "</BLOCKQUOTE>"},
      {"mnuListing", "<LISTING>", "</LISTING>"},
      {"mnuCenter", "<CENTER>", "</CENTER>"},
      {"mnuComment", "<!--\r\n", "\r\n-->"},
      {"mnuLineBreak", "<BR>", ""},
      {"mnuHorizontalRule", "<HR>", ""},
      {"mnuJavaScript", "<SCRIPT LANGUAGE=\"JavaScript\">\r\n<!--// Begin JavaScript //\r\n",
       "\r\n\r\n// End JavaScript //-->\r\n</SCRIPT>"},
      {"mnuVBScript", "<SCRIPT LANGUAGE=\"VBScript\">\r\n<!--// Begin VBScript //\r\n",
       "\r\n\r\n// End VBScript //-->\r\n</SCRIPT>"},
      {"mnuStyleSheet", "<STYLE>\r\n<!--/* Begin Style Sheet */\r\n\r\n", "/* End Style Sheet */-->\r\n</STYLE>"},
  };
  return commands;
}

// Names are compared exactly, letter case included. The pointer leads into the static table, so it
// stays valid while the program runs; an unknown name gives null.
const TagCommand* FindTagCommand(const std::string& name) {
  for (const auto& c : TagCommands())
    if (name == c.name) return &c;
  return nullptr;
}

// The captions double each ampersand, as a Qt menu takes a single one as the mark of a shortcut
// letter. The text to insert keeps the single one.
const std::vector<FixedText>& EntityCommands() {
  static const std::vector<FixedText> entities = {
      {"mnuEntityGt", "> (&&gt;)", "&gt;"},
      {"mnuEntityLt", "< (&&lt;)", "&lt;"},
      {"mnuEntityAmp", "&& (&&amp;)", "&amp;"},
      {"mnuEntityCopy", "\xC2\xA9 (&&copy;)", "&copy;"},
      {"mnuEntityReg", "\xC2\xAE (&&reg;)", "&reg;"},
      {"mnuEntityPound", "\xC2\xA3 (&&pound;)", "&pound;"},
      {"mnuEntityPara", "\xC2\xB6 (&&para;)", "&para;"},
      {"mnuEntityNbsp", "Non-Breaking Space (&&nbsp;)", "&nbsp;"},
  };
  return entities;
}

const std::vector<FixedText>& ColorCommands() {
  static const std::vector<FixedText> colors = {
      {"mnuColor0", "Black", "#000000"},   {"mnuColor1", "Green", "#008000"},   {"mnuColor2", "Silver", "#C0C0C0"},
      {"mnuColor3", "Lime ", "#00FF00"},   {"mnuColor4", "Gray ", "#808080"},   {"mnuColor5", "Olive ", "#808000"},
      {"mnuColor6", "White ", "#FFFFFF"},  {"mnuColor7", "Yellow", "#FFFF00"},  {"mnuColor8", "Maroon ", "#800000"},
      {"mnuColor9", "Navy", "#000080"},    {"mnuColor10", "Red ", "#FF0000"},   {"mnuColor11", "Blue ", "#0000FF"},
      {"mnuColor12", "Purple ", "#800080"}, {"mnuColor13", "Teal", "#008080"},  {"mnuColor14", "Fuchsia ", "#FF00FF"},
      {"mnuColor15", "Aqua ", "#00FFFF"},
  };
  return colors;
}

void WrapSelection(const TagTarget& target, const std::string& begin, const std::string& end) {
  // Read before the next line empties the selection, or the text would be lost.
  std::string selected = target.selText();
  target.setSelText("");
  target.insertText(begin + selected + end);
  int64_t caret = target.selStart();
  // Steps back over the end text and the selected text. With "ab" selected at 10 and the pair
  // "<B>", "</B>", the caret stands at 19 after the insertion, and 19 - 4 - 2 = 13 is where "ab"
  // now starts.
  target.setSelStart(caret - static_cast<int64_t>(end.size()) - static_cast<int64_t>(selected.size()));
  target.setSelLength(static_cast<int64_t>(selected.size()));
}

// One line selected with its line end is enough: "a" gives false, "a\r\n" true.
bool ListsPossible(const std::string& selected) { return selected.find("\r\n") != std::string::npos; }

std::string ListText(const std::string& selected, ListKind kind) {
  std::string text = selected;
  // A selection of whole lines ends in a line end, which would add an empty item. Just one is
  // dropped, so a blank line before it still becomes an item.
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
  if (kind != ListKind::Definition) {
    // Each remaining line end starts an item, and the first item gets its tag below: "a\r\nb"
    // becomes "<OL>\r\n<LI>a\r\n<LI>b\r\n</OL>".
    ReplaceAll(text, "\r\n", "\r\n<LI>");
    const char* tag = kind == ListKind::Ordered ? "OL" : "UL";
    return std::string("<") + tag + ">\r\n<LI>" + text + "\r\n</" + tag + ">";
  }
  // Lines alternate between terms and definitions, starting with a term.
  std::string result = "<DL>\r\n<DT>";
  // Tells what the next line will be; the first line already has its <DT>.
  bool definition = true;
  // Moves one line at a time from text to result, so "a", "b", "c" get <DT>, <DD>, <DT>. The last
  // line has no line end and is added after the loop.
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n")) {
    result += text.substr(0, at) + "\r\n" + (definition ? "<DD>" : "<DT>");
    definition = !definition;
    text.erase(0, at + 2);
  }
  return result + text + "\r\n</DL>";
}

void InsertIntoHead(const TagTarget& target, const std::string& text, const std::string& after) {
  std::string upper = UpperCase(target.text());
  size_t head = upper.find("<HEAD>");
  if (head != std::string::npos) {
    // 6 is the length of "<HEAD>": a tag found at 8 puts the caret at 14. The offset comes from
    // the upper-case copy, so it fits the document only while both have the same byte length.
    target.setSelStart(static_cast<int64_t>(head) + 6);
    target.insertText("\r\n" + text + after);
  } else {
    target.insertText(text + target.selText() + after);
  }
  target.setSelStart(target.selStart() - static_cast<int64_t>(after.size()));
}

void ToggleTag(const TagTarget& target, const std::string& open, const std::string& close, bool isOpen) {
  // With the element open the two tags swap places, so the selected text ends up outside it: "x"
  // becomes "</B>x<B>".
  if (isOpen) WrapSelection(target, close, open);
  else WrapSelection(target, open, close);
}
