// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tags/tag_commands.h"

#include <gtest/gtest.h>

namespace {

// A document in memory with a selection, standing in for the editor.
struct Document {
  std::string text;
  int64_t start = 0, length = 0;

  // The functions capture this Document by pointer, so the target is usable only while the
  // Document lives and stays in place.
  TagTarget Target() {
    TagTarget t;
    t.selText = [this] { return text.substr(start, length); };
    // Replacing the selection leaves the caret behind the new text with nothing selected, so code
    // that wants a selection afterwards has to set it again.
    t.setSelText = [this](const std::string& s) {
      text.replace(start, length, s);
      start += static_cast<int64_t>(s.size());
      length = 0;
    };
    t.insertText = t.setSelText;
    t.selStart = [this] { return start; };
    // Moving the start drops the selection, so the start must be set before the length; the other
    // way round the length would be lost.
    t.setSelStart = [this](int64_t p) {
      start = p;
      length = 0;
    };
    t.setSelLength = [this](int64_t n) { length = n; };
    t.text = [this] { return text; };
    return t;
  }
  std::string Selected() const { return text.substr(start, length); }
};

}  // namespace

TEST(TagCommands, WrapSelectsTheOldSelectionAgain) {
  Document doc{"a word here", 2, 4};
  WrapSelection(doc.Target(), "<B>", "</B>");
  EXPECT_EQ(doc.text, "a <B>word</B> here");
  EXPECT_EQ(doc.Selected(), "word");

  Document empty{"ab", 1, 0};
  WrapSelection(empty.Target(), "<B>", "</B>");
  EXPECT_EQ(empty.text, "a<B></B>b");
  // The caret was at 1 and "<B>" is 3 characters long, which gives 4.
  EXPECT_EQ(empty.start, 4) << "the caret between the tags";
  EXPECT_EQ(empty.length, 0);

  const TagCommand* comment = FindTagCommand("mnuComment");
  ASSERT_NE(comment, nullptr);
  Document x{"x", 0, 1};
  WrapSelection(x.Target(), comment->begin, comment->end);
  EXPECT_EQ(x.text, "<!--\r\nx\r\n-->");
  EXPECT_EQ(x.Selected(), "x");
}

// A line break at the end of the text adds no empty item. Definition lists alternate by line, term
// first, so the third of three lines is a <DT> again.
TEST(TagCommands, Lists) {
  EXPECT_EQ(ListText("one\r\ntwo\r\n", ListKind::Ordered), "<OL>\r\n<LI>one\r\n<LI>two\r\n</OL>");
  EXPECT_EQ(ListText("one\r\ntwo", ListKind::Bulleted), "<UL>\r\n<LI>one\r\n<LI>two\r\n</UL>");
  EXPECT_EQ(ListText("a\r\nb\r\nc", ListKind::Definition), "<DL>\r\n<DT>a\r\n<DD>b\r\n<DT>c\r\n</DL>");
  // It takes a line break in the text to make a list possible; a single line is refused.
  EXPECT_TRUE(ListsPossible("a\r\nb"));
  EXPECT_FALSE(ListsPossible("one line"));
}

TEST(TagCommands, TogglesCloseAnOpenElement) {
  // With the element open, the closing tag goes in before a new opening one and the caret lands
  // between them: 7 plus the 4 characters of "</B>" is 11. With the element closed, the usual
  // empty pair is written.
  Document open{"<B>text", 7, 0};
  ToggleTag(open.Target(), "<B>", "</B>", true);
  EXPECT_EQ(open.text, "<B>text</B><B>");
  EXPECT_EQ(open.start, 11);
  Document closed{"<B>text</B>", 11, 0};
  ToggleTag(closed.Target(), "<B>", "</B>", false);
  EXPECT_EQ(closed.text, "<B>text</B><B></B>");
}

TEST(TagCommands, InsertIntoHead) {
  Document withHead{"<html><head>\r\n<title>t</title></head>", 0, 0};
  InsertIntoHead(withHead.Target(), "<LINK REL=stylesheet HREF=\"s.css\"", ">");
  EXPECT_EQ(withHead.text, "<html><head>\r\n<LINK REL=stylesheet HREF=\"s.css\">\r\n<title>t</title></head>");
  // 12 is the end of "<html><head>", 2 the line break put after it and 33 the length of the LINK
  // text without its ">".
  EXPECT_EQ(withHead.start, 12 + 2 + 33) << "the caret before the after-text";

  // Without a head the text goes in at the selection instead of at the top of the document.
  Document headless{"see here", 4, 4};
  InsertIntoHead(headless.Target(), "<A HREF=\"x\">", "</A>");
  EXPECT_EQ(headless.text, "see <A HREF=\"x\">here</A>") << "the selected text stays, right after it";
}

TEST(TagCommands, TablesHoldEveryEntry) {
  EXPECT_EQ(ColorCommands().size(), 16u);
  // The blank at the end belongs to the caption, and the comparison is by content, so it has to
  // match as well.
  EXPECT_STREQ(ColorCommands()[8].caption, "Maroon ");
  EXPECT_STREQ(ColorCommands()[8].text, "#800000");
  EXPECT_EQ(EntityCommands().size(), 8u);
  EXPECT_NE(FindTagCommand("mnuJavaScript"), nullptr);
  EXPECT_EQ(FindTagCommand("mnuSubScript"), nullptr) << "SubScript has no command";
}
