// SPDX-License-Identifier: GPL-3.0-or-later
// The typing aids' and the tag help's rules over a document, without a window.
#include "editor/document/typing_aids.h"

#include "editor/document/document.h"

#include <gtest/gtest.h>

namespace {

// A document holding `text`.
struct WithText {
  Document doc;
  explicit WithText(const std::string& text) { doc.SetText(text); }
  operator const Document&() const { return doc; }
};

}  // namespace

TEST(TypingAids, TabAndShiftTabOnLines) {
  struct Case {
    const char* selected;
    const char* indented;  // nullptr: nothing happens
    const char* outdented;
  } cases[] = {
      {"a\r\n\tb\r\nc\r\n", "\ta\r\n\t\tb\r\n\tc\r\n", "a\r\nb\r\nc\r\n"},  // the final line end stays
      {"\t\tx\r\n\t\ty", "\t\t\tx\r\n\t\t\ty", "\tx\r\n\ty"},                // exactly one tab from each line
      {"a\r\nb", "\ta\r\n\tb", "a\r\nb"},
      {"\r\n", "\t\r\n", "\r\n"},
      {"one line", nullptr, nullptr},
      {"a\nb", nullptr, nullptr},  // no CR LF: the editor's lines never end so
      {"", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    std::optional<std::string> in = IndentedLines(c.selected), out = OutdentedLines(c.selected);
    ASSERT_EQ(in.has_value(), c.indented != nullptr);
    ASSERT_EQ(out.has_value(), c.outdented != nullptr);
    if (!c.indented) continue;
    EXPECT_EQ(*in, c.indented);
    EXPECT_EQ(*out, c.outdented);
    EXPECT_EQ(OutdentedLines(*in), std::string(c.selected)) << "Shift+Tab takes Tab back";
  }
}

TEST(TypingAids, EnterRepeatsTheTabsOfTheLine) {
  struct Case {
    const char* text;
    int64_t caret;
    const char* inserted;
  } cases[] = {
      {"\t\tif (x) {", 10, "\r\n\t\t\t"},       // one more after "{"
      {"    if (x) {", 12, "\r\n\t"},           // spaces do not carry over
      {"  \t\tx", 5, "\r\n\t\t"},                // tabs after the spaces do
      {"\tplain", 6, "\r\n\t"},
      {"\tplain", 1, "\r\n\t"},                 // wherever the caret is in the line
      {"x\r\n\t\ty\r\nz", 7, "\r\n\t\t"},        // the caret's line, not another
      {"", 0, "\r\n"},
      {"{", 1, "\r\n\t"},
  };
  for (const Case& c : cases) EXPECT_EQ(AutoIndentBreak(WithText(c.text), c.caret), c.inserted) << c.text << " @" << c.caret;
  std::string wide(600, '\t');
  EXPECT_EQ(AutoIndentBreak(WithText(wide + "x"), 601), "\r\n" + std::string(256, '\t')) << "of the first 256 characters";
}

TEST(TypingAids, AClosingBraceTakesTheTabBeforeIt) {
  EXPECT_TRUE(TabBeforeCaret(WithText("\t"), 1));
  EXPECT_TRUE(TabBeforeCaret(WithText("a\tb"), 2));
  EXPECT_FALSE(TabBeforeCaret(WithText("\t"), 0)) << "at the very start";
  EXPECT_FALSE(TabBeforeCaret(WithText("a\tb"), 3));
  EXPECT_FALSE(TabBeforeCaret(WithText("\t\r\nx"), 3)) << "a line end is no tab";
}

TEST(TypingAids, TheCaretInAnOpenComment) {
  struct Case {
    const char* text;
    int64_t caret;
    bool inComment;
  } cases[] = {{"a <!-- b", 8, true},       {"a <!-- b --> c", 14, false}, {"<!-- a --> <!-- b", 17, true},
               {"<!-- a\r\n\r\nb", 11, true}, {"<!-->x", 6, false},         {"<!-- x", 3, false},
               {"x --> <!-- y --> z", 18, false}, {"plain", 5, false}};
  for (const Case& c : cases) EXPECT_EQ(CaretInComment(WithText(c.text), c.caret), c.inComment) << c.text;
}

TEST(TypingAids, TheTagAroundTheCaret) {
  struct Case {
    const char* text;
    int caret;
    const char* tag;
  } cases[] = {
      {"x <td align=left> y", 6, "<td align=left>"},
      {"x <td align=left> y", 2, ""},   // before the "<"
      {"x <td align=left> y", 17, ""},  // after the ">"
      {"<font ", 6, "<font "},          // nothing closes it: through the caret
      {"<b></b> <font face", 13, "<font"},
      {"<a>\r\n<img\r\nsrc=x>", 8, "<img\r\nsrc=x>"},
      {"<p>caf\xC3\xA9 <a\r\nhref=x>", 14, "<a\r\nhref=x>"},
      {"plain text", 4, ""},
      {"", 0, ""},
  };
  for (const auto& c : cases) {
    WithText doc(c.text);
    EXPECT_EQ(TagAtCaret(doc, c.caret), c.tag) << c.text << " @" << c.caret;
    EXPECT_EQ(CaretInTag(doc, c.caret), *c.tag != '\0') << c.text << " @" << c.caret;
  }
  // A "<" further back than any tag reaches is no tag of the caret's.
  std::string far = "<a " + std::string(kCaretTagReach, 'x');
  EXPECT_FALSE(CaretInTag(WithText(far), static_cast<int64_t>(far.size())));
}
