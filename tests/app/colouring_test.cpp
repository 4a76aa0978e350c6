// The colouring as the user meets it in the main window: opened files coloured, the
// edited line plain until the caret leaves it, progress on long files.
#include "tests/app/window_fixture.h"

#include "editor/colour/color_scheme.h"
#include "tests/support/idle_paints.h"

#include <QTest>

using ColouringTest = WindowTest;

namespace {

void Type(RichEdit* rich, Qt::Key key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(rich, &press);
  QApplication::sendEvent(rich, &release);
}

uint32_t TagColor() { return static_cast<uint32_t>(DefaultColorScheme().Class(ColorClassId::Tag).color); }

}  // namespace

TEST_F(ColouringTest, OpenedFilesAreColouredAndClean) {
  std::string page = home->Write("p.htm", "<b>bold</b>\r\nplain");
  Start(page);
  EXPECT_EQ(window->rich()->StyleAtPosition(0).color, TagColor());
  EXPECT_TRUE(window->rich()->StyleAtPosition(0).bold);
  EXPECT_EQ(window->rich()->StyleAtPosition(3).color, 0u) << "the text between the tags is normal";
  EXPECT_FALSE(window->DocumentDirty());
}

TEST_F(ColouringTest, TheEditedLineIsPlainUntilTheCaretLeavesIt) {
  std::string page = home->Write("p.htm", "<b>x</b>\r\n<i>y</i>");
  Start(page);
  RichEdit* rich = window->rich();
  rich->setFocus();
  rich->SetSelStart(3);
  Type(rich, Qt::Key_Z, "z");
  EXPECT_EQ(Text(), "<b>zx</b>\r\n<i>y</i>");
  EXPECT_EQ(window->Colouring().PendingLine(), 0);
  EXPECT_EQ(rich->StyleAtPosition(0).color, 0u) << "the whole line is shown plain";
  EXPECT_FALSE(rich->StyleAtPosition(0).bold);
  EXPECT_TRUE(window->DocumentDirty());
  Type(rich, Qt::Key_Down);
  EXPECT_EQ(window->Colouring().PendingLine(), -1) << "moving to another line recolours it";
  EXPECT_EQ(rich->StyleAtPosition(0).color, TagColor());
  EXPECT_TRUE(window->DocumentDirty()) << "recolouring leaves the modified flag alone";
}

TEST_F(ColouringTest, InsideAnOpenCommentNothingBecomesPending) {
  std::string page = home->Write("p.htm", "<!-- open\r\nmore");
  Start(page);
  RichEdit* rich = window->rich();
  rich->SetSelStart(9);
  Type(rich, Qt::Key_A, "a");
  EXPECT_EQ(window->Colouring().PendingLine(), -1);
}

TEST_F(ColouringTest, LongFilesShowProgressThenDone) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "<p>" + std::string(50, 'x') + "</p>\r\n";
  std::string page = home->Write("long.htm", text);
  Start();
  window->OpenDocument(page);
  EXPECT_EQ(window->StatusText(1), "Done..");
  EXPECT_FALSE(window->findChild<QWidget*>("progBar")->isVisible());
  EXPECT_EQ(Text(), text);
}

TEST_F(ColouringTest, ColouringOffShowsPlainText) {
  std::string page = home->Write("p.htm", "<b>x</b> {\\rtf1 not rtf}");
  Start();
  window->settings.ColorText = false;
  window->SetColorActive(false);
  window->OpenDocument(page);
  EXPECT_EQ(Text(), "<b>x</b> {\\rtf1 not rtf}");
  EXPECT_EQ(window->rich()->StyleAtPosition(0).color, 0u);
}

TEST_F(ColouringTest, PastedLinesArriveColoured) {
  Start();
  window->rich()->SetText("");
  window->InsertText("<b>a</b>\r\n<i>b</i>");
  EXPECT_EQ(window->rich()->StyleAtPosition(0).color, TagColor());
  EXPECT_EQ(window->Colouring().PendingLine(), -1);
  window->InsertText("<u>");
  EXPECT_EQ(window->Colouring().PendingLine(), 1) << "one line is inserted plain and becomes pending";
}

// The template's empty line once kept the editor repainting for ever (a core busy while
// the user did nothing): the idle window paints nothing at all.
TEST_F(ColouringTest, AnIdleWindowPaintsNothing) {
  std::string page = home->Write("p.htm", "<HTML>\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>\r\n");
  Start(page);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EXPECT_EQ(PaintsWhileIdle(window.get()), 0);
  window->rich()->SetSelStart(window->rich()->LineIndex(2));
  Type(window->rich(), Qt::Key_A, "a");
  Type(window->rich(), Qt::Key_Down);
  EXPECT_EQ(PaintsWhileIdle(window.get()), 0) << "after a typed key and its line recoloured";
}
