// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/window_fixture.h"
#include "tests/support/send_key.h"

#include <QClipboard>
#include <QTest>
#include <QWheelEvent>

#include <functional>

using TypingTest = WindowTest;

// Sends key and wheel events to the editor of a started window and compares the text that results,
// or the font size for zooming. SendKey hands a key to the editor together with the text it would
// type; the zoom test uses QTest key clicks and a wheel event of its own. Many steps build on the
// text, caret and selection left by the step before, so their order matters. The fixture's window
// holds the settings that some cases change or compare.
TEST_F(TypingTest, TabsAndIndentation) {
  Start();
  RichEdit* rich = window->rich();
  rich->setFocus();
  rich->document().SetText("ab");
  rich->SetSelStart(1);
  SendKey(rich, Qt::Key_Tab);
  EXPECT_EQ(Text(), "a\tb");
  SendKey(rich, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Text(), "a\t\tb") << "Shift+Tab with nothing selected also inserts a tab";
  rich->SetSelStart(0);
  rich->SetSelLength(1);
  SendKey(rich, Qt::Key_Tab);
  EXPECT_EQ(Text(), "a\t\tb") << "a selection inside one line: nothing at all";

  rich->document().SetText("a\r\n\tb\r\nc\r\nrest");
  rich->SetSelStart(0);
  // The three lines take 3, 4 and 3 characters with their line ends, so the selection stops right
  // before "rest", which must not be indented.
  rich->SetSelLength(10);
  SendKey(rich, Qt::Key_Tab);
  EXPECT_EQ(Text(), "\ta\r\n\t\tb\r\n\tc\r\nrest");
  EXPECT_EQ(rich->SelText(), "\ta\r\n\t\tb\r\n\tc\r\n") << "the changed block stays selected";
  SendKey(rich, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Text(), "a\r\n\tb\r\nc\r\nrest");

  rich->document().SetText("\t\tx\r\n\t\ty");
  rich->SetSelStart(0);
  // The first line takes 5 characters with its line end and the second 4, so the selection covers
  // the whole text.
  rich->SetSelLength(9);
  SendKey(rich, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Text(), "\tx\r\n\ty") << "exactly one tab from each line";
}

TEST_F(TypingTest, EnterRepeatsTheIndentation) {
  Start();
  RichEdit* rich = window->rich();
  // Leading tabs are repeated on the new line, and an open brace at the end adds one more: two
  // tabs become three. Four leading spaces are not repeated, so the brace alone gives a single
  // tab. With autoindent off the new line is empty.
  struct Case {
    const char* line;
    bool autoindent;
    const char* result;
  } cases[] = {
      {"\t\tif (x) {", true, "\t\tif (x) {\r\n\t\t\t"},
      {"    if (x) {", true, "    if (x) {\r\n\t"},
      {"\tplain", true, "\tplain\r\n\t"},
      {"\tplain", false, "\tplain\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    window->settings.autoindent = c.autoindent;
    rich->document().SetText(c.line);
    // Puts the caret behind the last character, so Enter starts a new line and does not split this
    // one.
    rich->SetSelStart(static_cast<int64_t>(std::string(c.line).size()));
    SendKey(rich, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(Text(), c.result);
  }
}

TEST_F(TypingTest, ClosingBraceTakesTheTabBeforeIt) {
  Start();
  RichEdit* rich = window->rich();
  rich->document().SetText("\t");
  rich->SetSelStart(1);
  SendKey(rich, Qt::Key_BraceRight, Qt::NoModifier, "}");
  EXPECT_EQ(Text(), "}");
  // At offset 0 there is no character before the caret that the brace could take away.
  rich->SetSelStart(0);
  SendKey(rich, Qt::Key_BraceRight, Qt::NoModifier, "}");
  EXPECT_EQ(Text(), "}}") << "at the very start it is just typed";
}

TEST_F(TypingTest, EditorKeys) {
  Start();
  RichEdit* rich = window->rich();
  rich->document().SetText("x");
  rich->SetSelStart(1);
  SendKey(rich, Qt::Key_Space, Qt::AltModifier, " ");
  EXPECT_EQ(Text(), "x&nbsp;");
  SendKey(rich, Qt::Key_Return, Qt::ControlModifier, "\r");
  EXPECT_EQ(Text(), "x&nbsp;<BR>\r\n");
  SendKey(rich, Qt::Key_Insert);
  EXPECT_EQ(Text(), "x&nbsp;<BR>\r\n") << "Insert alone does nothing";
  // A single letter makes a double paste easy to see: it would leave "PP" at the end.
  QApplication::clipboard()->setText("P");
  SendKey(rich, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(Text(), "x&nbsp;<BR>\r\nP") << "Shift+Insert pastes once";
  SendKey(rich, Qt::Key_Return, Qt::ShiftModifier, "\r");
  // The bytes are U+2028 in UTF-8, the character Qt's own text editors insert for Shift+Enter.
  EXPECT_EQ(Text().find("\xE2\x80\xA8"), std::string::npos) << "never a line separator inside a line";
}

TEST_F(TypingTest, NothingHappensWhileBusy) {
  Start();
  // Busy blocks the keys but not SetText, so the "a" below still arrives while the typed "b" must
  // not.
  window->Frame().SetBusy(true);
  window->rich()->document().SetText("a");
  SendKey(window->rich(), Qt::Key_B, Qt::NoModifier, "b");
  EXPECT_EQ(Text(), "a");
  window->Frame().SetBusy(false);
}

// Ctrl++, Ctrl+-, Ctrl+0 and Ctrl with the wheel change the editor's font size for this
// session: nothing is typed, the settings keep their size, and the next start has it again.
TEST_F(TypingTest, ZoomIsForTheSessionOnly) {
  Start();
  RichEdit* rich = window->rich();
  window->activateWindow();
  rich->setFocus();
  rich->document().SetText("abc");
  const int size = window->settings.fontsize;
  ASSERT_EQ(rich->font().pointSize(), size);
  // In Qt a delta of 120 is one notch of an ordinary wheel. The event goes to the viewport, the
  // widget that receives wheel input in a scroll area.
  auto wheel = [rich](int delta, Qt::KeyboardModifiers mods) {
    QPointF at(5, 5);
    QWheelEvent event(at, rich->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(rich->viewport(), &event);
  };
  const auto ctrl = Qt::ControlModifier;
  // The sizes add up from row to row. From 10 they run 11, 12, 11, 11, 12, 11, 10, 9, so a row
  // moved or removed changes what the later ones must expect.
  struct Case {
    const char* what;
    std::function<void()> act;
    int size;
  } cases[] = {
      {"Ctrl++", [&] { QTest::keyClick(rich, Qt::Key_Plus, ctrl | Qt::ShiftModifier); }, size + 1},
      {"Ctrl+= (the same key without Shift)", [&] { QTest::keyClick(rich, Qt::Key_Equal, ctrl); }, size + 2},
      {"Ctrl+-", [&] { QTest::keyClick(rich, Qt::Key_Minus, ctrl); }, size + 1},
      {"the wheel alone scrolls", [&] { wheel(120, Qt::NoModifier); }, size + 1},
      {"Ctrl and the wheel up", [&] { wheel(120, ctrl); }, size + 2},
      {"Ctrl and the wheel down", [&] { wheel(-120, ctrl); }, size + 1},
      {"Ctrl+0", [&] { QTest::keyClick(rich, Qt::Key_0, ctrl); }, size},
      {"Ctrl+- again", [&] { QTest::keyClick(rich, Qt::Key_Minus, ctrl); }, size - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    QApplication::processEvents();
    EXPECT_EQ(rich->font().pointSize(), c.size);
    EXPECT_EQ(Text(), "abc") << "nothing typed";
    EXPECT_EQ(window->settings.fontsize, size);
  }
  // SetText left the document marked as changed; clearing the mark lets the window close without a
  // save question. The last row left the size one below the setting, so the new window's size
  // shows that the zoom was not kept.
  window->Documents().SetDocumentDirty(false);
  ASSERT_TRUE(Close());
  window.reset();
  Start();
  EXPECT_EQ(window->rich()->font().pointSize(), size) << "the next start has the settings' size";
}
