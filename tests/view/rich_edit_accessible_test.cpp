// SPDX-License-Identifier: GPL-3.0-or-later
// The page as a screen reader reads it, in-process: its text, caret, selection, words and
// lines in the offsets of assistive technology (UTF-16 units, one "\n" a line end), and edits
// made through it. The events it sends are heard over the real bus (tests/app/accessibility_x_test.cpp).
#include "editor/view/rich_edit.h"
#include "editor/view/rich_edit_accessible.h"

#include <QAccessible>
#include <QApplication>

#include <gtest/gtest.h>

#include <string>

namespace {

// "a", "bé😀" and "word two": é is two bytes and one unit, 😀 four bytes and two units.
const char kText[] = "a\r\nb\xC3\xA9\xF0\x9F\x98\x80\r\nword two";
// Each CR LF of kText counts as one "\n" here, so its 20 bytes come to 15 units.
const QString kAccessibleText = QString::fromUtf8("a\nb\xC3\xA9\xF0\x9F\x98\x80\nword two");

// Gives each test a shown page holding kText and the interfaces a screen reader would use on it. A
// failed assertion in SetUp keeps the test's body from running, so the tests use the three
// pointers unchecked.
class PageAccessible : public ::testing::Test {
 protected:
  void SetUp() override {
    edit.resize(400, 300);
    edit.show();
    doc.SetText(kText);
    QApplication::processEvents();
    // Qt keeps and owns the interface it returns; the fixture only borrows it and must not delete
    // it.
    page = QAccessible::queryAccessibleInterface(&edit);
    ASSERT_TRUE(page);
    text = page->textInterface();
    editable = page->editableTextInterface();
    ASSERT_TRUE(text);
    ASSERT_TRUE(editable);
  }
  // Declared before edit, which is built on it: members are built in this order and destroyed in
  // reverse, so the document outlives its widget.
  Document doc;
  RichEdit edit{doc};
  QAccessibleInterface* page = nullptr;
  QAccessibleTextInterface* text = nullptr;
  QAccessibleEditableTextInterface* editable = nullptr;
};

TEST_F(PageAccessible, IsAnEditableTextNamedPageWithTheDocumentsText) {
  EXPECT_EQ(page->role(), QAccessible::EditableText);
  EXPECT_EQ(page->text(QAccessible::Name), "Page");
  EXPECT_TRUE(page->state().editable);
  EXPECT_TRUE(page->state().multiLine);
  // "a\n" is 2 units, "bé😀\n" is 1 + 1 + 2 + 1 = 5 and "word two" is 8.
  EXPECT_EQ(text->characterCount(), 15);
  // An end of -1 reads to the end of the text.
  EXPECT_EQ(text->text(0, -1), kAccessibleText);
  EXPECT_EQ(text->text(0, text->characterCount()), kAccessibleText);
  EXPECT_EQ(text->text(3, 6), QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80"));
  EXPECT_EQ(text->text(7, 11), "word");
  // A range given backwards reads as empty; its ends are not swapped.
  EXPECT_EQ(text->text(11, 7), "");
}

TEST_F(PageAccessible, CaretAndSelectionInUnitsBothWays) {
  // LineIndex counts bytes with CR LF as two, so it gives 12 here, where the accessible offset is
  // 7.
  edit.SetSelStart(doc.LineIndex(2));  // before "word"
  EXPECT_EQ(text->cursorPosition(), 7);
  text->setCursorPosition(3);
  EXPECT_EQ(edit.Selected().caret, 3u) << "the store offset of é";
  text->setCursorPosition(5);  // inside the surrogate pair: after the whole character
  EXPECT_EQ(text->cursorPosition(), 6);
  EXPECT_EQ(text->selectionCount(), 0);

  text->setSelection(0, 7, 11);
  EXPECT_EQ(text->selectionCount(), 1);
  // Neither -1 is an expected value, so a call that leaves them unset fails the checks.
  int start = -1, end = -1;
  text->selection(0, &start, &end);
  EXPECT_EQ(start, 7);
  EXPECT_EQ(end, 11);
  EXPECT_EQ(edit.SelText(), "word");
  EXPECT_EQ(text->cursorPosition(), 11);
  text->removeSelection(0);
  EXPECT_EQ(text->selectionCount(), 0);
}

TEST_F(PageAccessible, CharactersWordsAndLinesAtBeforeAndAfterAnOffset) {
  // Offsets are in units and end is exclusive, so "bé😀\n" runs from 2 to 7. The space between
  // words is a piece of its own. Where no piece exists, the text is empty and both offsets sit at
  // that edge of the document, 0 or 15.
  struct Case {
    const char* what;
    int offset;
    QAccessible::TextBoundaryType boundary;
    int which;  // -1 before, 0 at, 1 after
    QString text;
    int start, end;
  } cases[] = {
      {"the character é", 3, QAccessible::CharBoundary, 0, QString::fromUtf8("\xC3\xA9"), 3, 4},
      {"the pair is one character", 4, QAccessible::CharBoundary, 0, QString::fromUtf8("\xF0\x9F\x98\x80"), 4, 6},
      {"the character after é", 3, QAccessible::CharBoundary, 1, QString::fromUtf8("\xF0\x9F\x98\x80"), 4, 6},
      {"the character before é", 3, QAccessible::CharBoundary, -1, "b", 2, 3},
      {"a word", 8, QAccessible::WordBoundary, 0, "word", 7, 11},
      {"the last word", 13, QAccessible::WordBoundary, 0, "two", 12, 15},
      {"the word after", 8, QAccessible::WordBoundary, 1, " ", 11, 12},
      {"a line with its end", 3, QAccessible::LineBoundary, 0, QString::fromUtf8("b\xC3\xA9\xF0\x9F\x98\x80\n"), 2, 7},
      {"the line before", 3, QAccessible::LineBoundary, -1, "a\n", 0, 2},
      {"the line after", 3, QAccessible::LineBoundary, 1, "word two", 7, 15},
      {"no line before the first", 0, QAccessible::LineBoundary, -1, "", 0, 0},
      {"no line after the last", 9, QAccessible::LineBoundary, 1, "", 15, 15},
      {"nothing at the end", 15, QAccessible::WordBoundary, 0, "", 15, 15},
      {"a paragraph is a line", 0, QAccessible::ParagraphBoundary, 0, "a\n", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int start = -1, end = -1;
    QString got = c.which < 0   ? text->textBeforeOffset(c.offset, c.boundary, &start, &end)
                  : c.which > 0 ? text->textAfterOffset(c.offset, c.boundary, &start, &end)
                                : text->textAtOffset(c.offset, c.boundary, &start, &end);
    EXPECT_EQ(got, c.text);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
  }
}

TEST_F(PageAccessible, CharacterPlacesOnScreenAndBack) {
  QRect first = text->characterRect(7);
  ASSERT_FALSE(first.isEmpty());
  // This local hides the fixture's page. It is the viewport's rectangle moved to screen
  // coordinates, those characterRect answers in.
  QRect page = QRect(edit.viewport()->mapToGlobal(QPoint(0, 0)), edit.viewport()->size());
  EXPECT_TRUE(page.contains(first)) << "on the page, in screen coordinates";
  QRect second = text->characterRect(8);
  // QRect::right() is the last column inside the rectangle, so the neighbour starts one further.
  EXPECT_EQ(second.left(), first.right() + 1) << "one after the other on the row";
  EXPECT_EQ(text->offsetAtPoint(first.center()), 7);
  EXPECT_EQ(text->offsetAtPoint(page.bottomRight() + QPoint(10, 10)), -1) << "off the page";
}

TEST_F(PageAccessible, EditsMadeThroughItAreTheUsersOwn) {
  editable->insertText(7, "new ");
  EXPECT_EQ(doc.Text(), "a\r\nb\xC3\xA9\xF0\x9F\x98\x80\r\nnew word two");
  // 7 to 10 covers "new" and leaves its space, so the length stays the same.
  editable->replaceText(7, 10, QString::fromUtf8("alt"));
  EXPECT_EQ(doc.GetLine(2), "alt word two");
  editable->deleteText(3, 6);
  EXPECT_EQ(doc.GetLine(1), "b");
  // 15 units, plus 4 for "new ", less 3 for é and the pair.
  EXPECT_EQ(text->characterCount(), 16);
  edit.Undo();
  EXPECT_EQ(doc.GetLine(1), "b\xC3\xA9\xF0\x9F\x98\x80") << "undone as any edit";
}

TEST(AccessibleOffsets, CountUnitsOverTheStoreAndBack) {
  TextStore store;
  // é starts at byte 1, 😀 at 3 and z at 7, with the end at 8; z is at unit 1 + 1 + 2 = 4.
  store.Assign("a\xC3\xA9\xF0\x9F\x98\x80z");
  struct {
    size_t store;
    int units;
  } places[] = {{0, 0}, {1, 1}, {3, 2}, {7, 4}, {8, 5}};
  for (const auto& p : places) {
    EXPECT_EQ(AccessibleOffsetOf(store, p.store), p.units) << p.store;
    EXPECT_EQ(StoreOffsetOf(store, p.units), p.store) << p.units;
  }
  EXPECT_EQ(StoreOffsetOf(store, 3), 7u) << "inside the pair: the character after it";
  // Offsets outside the text stop at its nearer end.
  EXPECT_EQ(StoreOffsetOf(store, 99), 8u);
  EXPECT_EQ(StoreOffsetOf(store, -1), 0u);
  EXPECT_EQ(AccessibleLength("\xF0\x9F\x98\x80\xC3\xA9"), 3);
  // Longer than one counting piece, with the gap moved into the middle.
  std::string big(200000, 'x');
  store.Assign(big);
  // Start and end are equal, so nothing is removed and é goes in at 100000. The store then has
  // 200002 bytes but 200001 units, and unit 100001, just after é, is byte 100002.
  store.Replace(100000, 100000, "\xC3\xA9");
  EXPECT_EQ(AccessibleOffsetOf(store, store.Size()), 200001);
  EXPECT_EQ(StoreOffsetOf(store, 100001), 100002u);
}

}  // namespace
