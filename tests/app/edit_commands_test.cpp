// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/window_fixture.h"

#include "editor/app/small_windows.h"
#include "tests/support/when_shown.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QDialog>
#include <QTest>
#include <QTimer>

using EditTest = WindowTest;

namespace {

// Drives the editing commands through a started window. Each test puts text into the editor,
// places the caret or selection by offset, runs a command directly or through its menu action, and
// compares the text, the selection, the status panels or the enabled state. Offsets count a line
// end as two characters, because the document holds "\r\n"; this helper builds such text with
// numbered lines. Tests that open a dialog register a handler first and then wait with a time
// limit, and those that press real keys activate the window and focus the editor before the key
// goes out.
std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

}  // namespace

TEST_F(EditTest, LinePanelFollowsTheCaret) {
  Start();
  window->rich()->document().SetText(Lines(1300));
  struct Case {
    int line;
    const char* panel;
  } cases[] = {{1, " Line: 01 "}, {9, " Line: 09 "}, {10, " Line: 10 "}, {1234, " Line: 1234 "}};
  for (const auto& c : cases) {
    window->rich()->SetSelStart(window->rich()->document().LineIndex(c.line - 1));
    EXPECT_EQ(window->Frame().StatusText(2).toStdString(), c.panel);
  }
}

TEST_F(EditTest, FormatPanelShowsTheOpenElements) {
  Start();
  window->rich()->document().SetText("<b><u>bold\r\nand underlined</b> x");
  // Polls for up to five seconds, so the panel may change some time after the caret call returns.
  // The line panel in the test above is read at once.
  auto panelShows = [&](const char* text) {
    return QTest::qWaitFor([&] { return window->Frame().StatusText(3) == text; }, 5000);
  };
  // The tags take 6 characters, "bold" 4 and the line end 2, so the second line starts at 12 and
  // 18 falls within "underlined".
  window->rich()->SetSelStart(18);  // inside the second line, before "</b>"
  EXPECT_TRUE(panelShows("BU")) << window->Frame().StatusText(3).toStdString();
  // At the end of the text "</b>" has closed the bold, but nothing closed "<u>", so only U is
  // left.
  window->rich()->SetSelStart(static_cast<int64_t>(window->rich()->document().Text().size()));
  EXPECT_TRUE(panelShows("U")) << window->Frame().StatusText(3).toStdString();
  window->rich()->SetSelStart(0);
  EXPECT_TRUE(panelShows("NONE")) << window->Frame().StatusText(3).toStdString();
}

TEST_F(EditTest, ClipboardCommands) {
  Start();
  window->rich()->document().SetText("hello world");
  QApplication::clipboard()->clear();
  // A marker in the message panel: a cut that reported anything would overwrite it, so finding it
  // unchanged shows that the command ended silently.
  window->Frame().SetStatus("Tamberly");
  window->Edits().Cut();
  EXPECT_EQ(window->Frame().StatusText(1), "Tamberly") << "cut with nothing selected does nothing";
  // The clipboard was emptied above and the silent cut put nothing there, so the paste has only
  // its message to give and must leave the text alone.
  window->Edits().Paste();
  EXPECT_EQ(window->Frame().StatusText(1), "No text on clipboard..");
  EXPECT_EQ(Text(), "hello world");

  window->rich()->SetSelStart(0);
  window->rich()->SetSelLength(5);
  EXPECT_TRUE(window->Views().panes().toolHold[0]->button(5)->isEnabled()) << "a selection enables cut, copy and delete";
  window->Edits().Cut();
  EXPECT_EQ(Text(), " world");
  EXPECT_EQ(window->Frame().StatusText(1), "Text cut to clipboard successfully");
  // The cut took the selected text away, so no selection remains and the button goes back to
  // disabled.
  EXPECT_FALSE(window->Views().panes().toolHold[0]->button(4)->isEnabled());
  // " world" has six characters, so 6 is the end of the text and the paste appends there.
  window->rich()->SetSelStart(6);
  window->Edits().Paste();
  EXPECT_EQ(Text(), " worldhello");
  EXPECT_EQ(window->Frame().StatusText(1), "Text pasted successfully");

  // The clipboard text has a bare "\n". The paste must turn it into "\r\n", or the document would
  // hold two kinds of line end and offsets past it would be one short.
  QApplication::clipboard()->setText("one\ntwo");
  window->rich()->SetSelStart(0);
  window->Edits().Paste();
  EXPECT_EQ(Text(), "one\r\ntwo worldhello") << "pasted lines get the document's line ends";

  window->rich()->SetSelStart(0);
  window->rich()->SetSelLength(3);
  window->Edits().Copy();
  EXPECT_EQ(QApplication::clipboard()->text(), "one");
  EXPECT_EQ(window->Frame().StatusText(1), "Text copied to clipboard successfully");
  // Copy leaves the selection standing, so Delete removes the same "one". A single Undo must bring
  // back all three characters.
  window->Edits().Delete();
  EXPECT_EQ(Text(), "\r\ntwo worldhello");
  window->Edits().Undo();
  EXPECT_EQ(Text(), "one\r\ntwo worldhello");
}

TEST_F(EditTest, CaseChangesAndSelectAll) {
  Start();
  window->rich()->document().SetText("a<b>c and more");
  window->Edits().UpperCase();
  EXPECT_EQ(Text(), "a<b>c and more") << "nothing selected, nothing changes";
  window->rich()->SetSelStart(0);
  // Five characters cover "a<b>c", so the tag name changes case together with the text, and " and
  // more" must stay as it was.
  window->rich()->SetSelLength(5);
  window->Edits().UpperCase();
  EXPECT_EQ(Text(), "A<B>C and more");
  window->Edits().SelectAll();
  EXPECT_EQ(window->rich()->SelStart(), 0);
  // The length of the whole text: 5 for "a<b>c" and 9 for " and more".
  EXPECT_EQ(window->rich()->SelLength(), 14);
  window->Edits().LowerCase();
  EXPECT_EQ(Text(), "a<b>c and more");
}

// The page is loaded from a file so that the document begins without unsaved changes. Colouring it
// again must not count as an edit, move the selected "one" at 3 to 6, or alter the text.
TEST_F(EditTest, ReColorKeepsSelectionAndCleanState) {
  std::string page = home->Write("p.htm", "<p>one</p>\r\n<p>two</p>");
  Start(page);
  window->rich()->SetSelStart(3);
  window->rich()->SetSelLength(3);
  window->Edits().SyntaxReColor();
  EXPECT_FALSE(window->Documents().DocumentDirty());
  EXPECT_EQ(window->rich()->SelStart(), 3);
  EXPECT_EQ(window->rich()->SelLength(), 3);
  EXPECT_EQ(Text(), "<p>one</p>\r\n<p>two</p>");
}

// GotoLineNumber counts from one, unlike LineIndex, and the selection leaves out the line end.
TEST_F(EditTest, GotoLineSelectsTheWholeLine) {
  Start();
  window->rich()->document().SetText("only line");
  window->Edits().GotoLineNumber(1);
  EXPECT_EQ(window->rich()->SelText(), "only line");
  std::string twenty = Lines(20);
  window->rich()->document().SetText(twenty.substr(0, twenty.size() - 2));
  window->Edits().GotoLineNumber(12);
  EXPECT_EQ(window->rich()->SelText(), "line 12");
  window->Edits().GotoLineNumber(99);
  EXPECT_EQ(window->rich()->SelText(), "line 20") << "beyond the end: the last line";
}

TEST_F(EditTest, GotoLineDialogOffersTheDocumentsLines) {
  Start();
  window->rich()->document().SetText("one line");
  bool seen = false;
  // The handler accepts the dialog without entering a number, so the line selected afterwards is
  // the one the dialog offered by itself.
  WhenShown<GotoLineDialog>([&](GotoLineDialog* dialog) {
    seen = dialog->windowTitle() == "Goto Line..";
    dialog->accept();
  });
  window->ShowDeferredDialog(DeferredDialog::GotoLine);
  // The flag is set only inside the handler, so this wait also covers a dialog that appears after
  // the call above has returned.
  EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }, 5000));
  EXPECT_EQ(window->rich()->SelText(), "one line");
}

TEST_F(EditTest, WordWrapToggles) {
  Start();
  // The toggles below only make sense from off: the first trigger must turn wrapping on in the
  // setting, the check mark and the editor alike.
  ASSERT_FALSE(window->settings.WordWrap);
  window->Action("mnuWordWrap")->trigger();
  EXPECT_TRUE(window->settings.WordWrap);
  EXPECT_TRUE(window->Action("mnuWordWrap")->isChecked());
  EXPECT_TRUE(window->rich()->WordWrap());
  window->Action("mnuWordWrap")->trigger();
  EXPECT_FALSE(window->rich()->WordWrap());
}

TEST_F(EditTest, TimeDateReplacesTheSelection) {
  Start();
  window->rich()->document().SetText("[x]");
  window->rich()->SetSelStart(1);
  window->rich()->SetSelLength(1);
  window->Edits().TimeDate();
  std::string text = Text();
  EXPECT_EQ(text.front(), '[');
  EXPECT_EQ(text.back(), ']');
  // The inserted text depends on the clock, so only its shape is checked: more than 8 characters
  // with the two brackets means at least 7 were inserted.
  EXPECT_GT(text.size(), 8u);
  EXPECT_EQ(text.find('x'), std::string::npos);
}

TEST_F(EditTest, F3ContinuesRightAfterAFind) {
  Start();
  window->rich()->document().SetText("td td td");
  emit window->Menu("mnuEdit")->aboutToShow();  // the menu was open once, before anything was found
  ASSERT_FALSE(window->Action("mnuFindNext")->isEnabled());
  bool closed = false;
  WhenShown<SearchDialog>([&](SearchDialog* dialog) {
    dialog->findWhat()->setEditText("td");
    // Selects the "td" at 0. The others are at 3 and 6, so a search that continues from the
    // dialog's find must reach 3.
    dialog->FindNext();
    dialog->reject();
    closed = true;
  });
  window->ShowDeferredDialog(DeferredDialog::Find);
  // The flag becomes true while the dialog may still be closing, so the wait also asks that no
  // modal window is left; one would keep the key press below from the editor.
  ASSERT_TRUE(QTest::qWaitFor([&] { return closed && QApplication::activeModalWidget() == nullptr; }, 5000));
  QApplication::processEvents();
  EXPECT_TRUE(window->Action("mnuFindNext")->isEnabled());
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->rich()->setFocus();
  QTest::keyClick(window->rich(), Qt::Key_F3);
  EXPECT_EQ(window->rich()->SelStart(), 3) << "the second td";
}

// The manual says the next search starts from the top after "Search String not found.":
// F3 goes on working, from the top, both after the dialog and after its own message.
TEST_F(EditTest, F3AfterNotFoundStartsFromTheTop) {
  Start();
  window->rich()->document().SetText("td x td");
  bool closed = false;
  WhenShown<SearchDialog>([&](SearchDialog* dialog) {
    dialog->findWhat()->setEditText("td");
    // The first two calls find the "td" at 0 and at 5. The third finds nothing more and raises the
    // question about closing the dialog.
    for (int i = 0; i < 3; ++i) dialog->FindNext();
    dialog->reject();
    closed = true;
  });
  // Queued before the dialog opens, because the question comes up inside the handler. No leaves
  // the dialog open, and the handler then closes it with reject.
  prompter.Then(Answer::No);
  window->ShowDeferredDialog(DeferredDialog::Find);
  ASSERT_TRUE(QTest::qWaitFor([&] { return closed && QApplication::activeModalWidget() == nullptr; }, 5000));
  ASSERT_EQ(prompter.Texts(), std::vector<std::string>{"Search String not found.\r\n\r\nClose Dialog?"});
  QApplication::processEvents();
  EXPECT_TRUE(window->Action("mnuFindNext")->isEnabled());
  emit window->Menu("mnuEdit")->aboutToShow();
  EXPECT_TRUE(window->Action("mnuFindNext")->isEnabled()) << "the Edit menu shows it as well";
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->rich()->setFocus();
  std::vector<int64_t> selected;
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(window->rich(), Qt::Key_F3);
    // Records -1 for a press that leaves nothing selected. A search that fails keeps the old
    // selection, so the third press shows as a second 5.
    selected.push_back(window->rich()->SelLength() ? window->rich()->SelStart() : -1);
  }
  EXPECT_EQ(selected, (std::vector<int64_t>{0, 5, 5, 0})) << "top, next, not found, top again";
  EXPECT_EQ(prompter.Texts().back(), "Search String not found.");
}

TEST_F(EditTest, DeleteNeedsASelectionTheDelKeyDoesNot) {
  Start();
  RichEdit* rich = window->rich();
  rich->document().SetText("abc");
  rich->SetSelStart(0);
  // Emitted by hand, as opening the menu would do, so the state checked is the one a user sees
  // there.
  emit window->Menu("mnuEdit")->aboutToShow();
  EXPECT_FALSE(window->Action("mnuDelete")->isEnabled()) << "nothing selected";
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  rich->setFocus();
  QTest::keyClick(rich, Qt::Key_Delete);
  EXPECT_EQ(Text(), "bc") << "the key deletes the next character";
  rich->SetSelStart(0);
  rich->SetSelLength(1);
  emit window->Menu("mnuEdit")->aboutToShow();
  ASSERT_TRUE(window->Action("mnuDelete")->isEnabled());
  window->Action("mnuDelete")->trigger();
  EXPECT_EQ(Text(), "c");
  window->Action("mnuDelete")->trigger();
  EXPECT_EQ(Text(), "c") << "the command removes selected text only";
}
