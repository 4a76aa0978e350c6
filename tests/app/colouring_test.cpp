// SPDX-License-Identifier: GPL-3.0-or-later
// The colouring as the user meets it in the main window: opened files coloured, the
// edited line plain until the caret leaves it, progress on long files.
#include "tests/app/window_fixture.h"
#include "tests/support/send_key.h"

#include "editor/app/options_dialog.h"
#include "editor/colour/color_scheme.h"
#include "tests/support/idle_paints.h"

#include <QTest>

using ColouringTest = WindowTest;

namespace {

uint32_t TagColor() { return static_cast<uint32_t>(DefaultColorScheme().Class(ColorClassId::Tag).color); }

}  // namespace

TEST_F(ColouringTest, OpenedFilesAreColouredAndClean) {
  std::string page = home->Write("p.htm", "<b>bold</b>\r\nplain");
  Start(page);
  EXPECT_EQ(window->rich()->document().StyleAtPosition(0).color, TagColor());
  EXPECT_TRUE(window->rich()->document().StyleAtPosition(0).bold);
  EXPECT_EQ(window->rich()->document().StyleAtPosition(3).color, 0u) << "the text between the tags is normal";
  EXPECT_FALSE(window->Documents().DocumentDirty());
}

TEST_F(ColouringTest, TheEditedLineIsPlainUntilTheCaretLeavesIt) {
  std::string page = home->Write("p.htm", "<b>x</b>\r\n<i>y</i>");
  Start(page);
  RichEdit* rich = window->rich();
  rich->setFocus();
  rich->SetSelStart(3);
  SendKey(rich, Qt::Key_Z, Qt::NoModifier, "z");
  EXPECT_EQ(Text(), "<b>zx</b>\r\n<i>y</i>");
  EXPECT_EQ(window->Colouring().PendingLine(), 0);
  EXPECT_EQ(rich->document().StyleAtPosition(0).color, 0u) << "the whole line is shown plain";
  EXPECT_FALSE(rich->document().StyleAtPosition(0).bold);
  EXPECT_TRUE(window->Documents().DocumentDirty());
  SendKey(rich, Qt::Key_Down);
  EXPECT_EQ(window->Colouring().PendingLine(), -1) << "moving to another line recolours it";
  EXPECT_EQ(rich->document().StyleAtPosition(0).color, TagColor());
  EXPECT_TRUE(window->Documents().DocumentDirty()) << "recolouring leaves the modified flag alone";
}

TEST_F(ColouringTest, InsideAnOpenCommentNothingBecomesPending) {
  std::string page = home->Write("p.htm", "<!-- open\r\nmore");
  Start(page);
  RichEdit* rich = window->rich();
  rich->SetSelStart(9);
  SendKey(rich, Qt::Key_A, Qt::NoModifier, "a");
  EXPECT_EQ(window->Colouring().PendingLine(), -1);
}

TEST_F(ColouringTest, LongFilesShowProgressThenDone) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "<p>" + std::string(50, 'x') + "</p>\r\n";
  std::string page = home->Write("long.htm", text);
  Start();
  window->Documents().OpenDocument(page);
  EXPECT_EQ(window->Frame().StatusText(1), "Done..");
  EXPECT_FALSE(window->findChild<QWidget*>("progBar")->isVisible());
  EXPECT_EQ(Text(), text);
}

TEST_F(ColouringTest, ColouringOffShowsPlainText) {
  std::string page = home->Write("p.htm", "<b>x</b> {\\rtf1 not rtf}");
  Start();
  window->settings.ColorText = false;
  window->Colouring().SetColorActive(false);
  window->Documents().OpenDocument(page);
  EXPECT_EQ(Text(), "<b>x</b> {\\rtf1 not rtf}");
  EXPECT_EQ(window->rich()->document().StyleAtPosition(0).color, 0u);
}

TEST_F(ColouringTest, PastedLinesArriveColoured) {
  Start();
  window->rich()->document().SetText("");
  window->Edits().InsertText("<b>a</b>\r\n<i>b</i>");
  EXPECT_EQ(window->rich()->document().StyleAtPosition(0).color, TagColor());
  EXPECT_EQ(window->Colouring().PendingLine(), -1);
  window->Edits().InsertText("<u>");
  EXPECT_EQ(window->Colouring().PendingLine(), 1) << "one line is inserted plain and becomes pending";
}

// The template's empty line once kept the editor repainting for ever (a core busy while
// the user did nothing): the idle window paints nothing at all.
TEST_F(ColouringTest, AnIdleWindowPaintsNothing) {
  std::string page = home->Write("p.htm", "<HTML>\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>\r\n");
  Start(page);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EXPECT_EQ(PaintsWhileIdle(window.get()), 0);
  window->rich()->SetSelStart(window->rich()->document().LineIndex(2));
  SendKey(window->rich(), Qt::Key_A, Qt::NoModifier, "a");
  SendKey(window->rich(), Qt::Key_Down);
  EXPECT_EQ(PaintsWhileIdle(window.get()), 0) << "after a typed key and its line recoloured";
}

// The find dialogs show the page plain while they are open and coloured again after: neither
// is a change of the document.
TEST_F(ColouringTest, ShownPlainAndColouredAgainTheDocumentStaysClean) {
  std::string page = home->Write("p.htm", "<b>x</b>\r\n<i>y</i>\r\n");
  Start(page);
  window->rich()->SetSelStart(4);
  window->rich()->SetSelLength(4);
  window->Find().ShowPlain();
  EXPECT_EQ(window->rich()->document().StyleAtPosition(0).color, 0u);
  window->Find().ShowColoured();
  EXPECT_EQ(window->rich()->document().StyleAtPosition(0).color, TagColor());
  EXPECT_EQ(window->rich()->SelStart(), 4);
  EXPECT_EQ(window->rich()->SelLength(), 4);
  EXPECT_FALSE(window->Documents().DocumentDirty());
}

// In a page on one line only the part around the caret goes plain while the user types, and
// it is coloured again once the caret leaves it, though not the line.
TEST_F(ColouringTest, TypingInALongLineLeavesTheRestOfItColoured) {
  std::string line;
  for (int i = 0; line.size() < 100000; ++i) line += "<td class=x>cell " + std::to_string(i) + "</td>";
  std::string page = home->Write("line.htm", line);
  Start(page);
  RichEdit* rich = window->rich();
  const int64_t middle = static_cast<int64_t>(line.find("cell", 50000));
  const int64_t tag = static_cast<int64_t>(line.rfind("<td", middle));
  rich->SetSelStart(middle);
  SendKey(rich, Qt::Key_X, Qt::NoModifier, "x");
  EXPECT_EQ(window->Colouring().PendingLine(), 0);
  EXPECT_EQ(rich->document().StyleAtPosition(tag).color, 0u) << "the tag before the caret is plain";
  EXPECT_EQ(rich->document().StyleAtPosition(0).color, TagColor()) << "the line's start is not";
  rich->SetSelStart(20);
  SendKey(rich, Qt::Key_Left);
  EXPECT_EQ(window->Colouring().PendingLine(), -1);
  EXPECT_EQ(rich->document().StyleAtPosition(tag).color, TagColor());
  EXPECT_EQ(rich->document().TextRange(middle, middle + 5), "xcell");
}

// The line and paragraph separators (U+2028, U+2029) are characters of the page, not line
// ends: they stay in the text as they were read, and neither they nor the Options dialog
// closed with nothing changed make an unchanged page modified.
TEST_F(ColouringTest, SeparatorCharactersStayAndOptionsWithoutChangesLeaveThePageClean) {
  const std::string bytes = "<p>one\xE2\x80\xA9two</p>\r\n<b>three\xE2\x80\xA8" "four</b>\r\nfive";
  std::string page = home->Write("p.htm", bytes);
  Start(page);
  RichEdit* rich = window->rich();
  EXPECT_EQ(Text(), bytes);
  EXPECT_EQ(rich->document().LineCount(), 3);
  EXPECT_EQ(rich->document().LineIndex(1), static_cast<int64_t>(bytes.find("<b>")));
  EXPECT_EQ(rich->document().StyleAtPosition(static_cast<int64_t>(bytes.find("</p>"))).color, TagColor())
      << "colours after the separator sit on their characters";
  rich->SetSelStart(6);
  SendKey(rich, Qt::Key_Right);
  EXPECT_EQ(rich->SelStart(), 9) << "the separator is one character to the caret";
  EXPECT_FALSE(window->Documents().DocumentDirty());
  for (bool ok : {true, false}) {
    OptionsDialog dialog(*window);
    if (ok) dialog.accept();
    else dialog.Apply();
    EXPECT_EQ(Text(), bytes) << (ok ? "OK" : "Apply");
    EXPECT_FALSE(window->Documents().DocumentDirty()) << (ok ? "OK" : "Apply");
  }
}
