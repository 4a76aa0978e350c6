// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history through the real window: commands that change no character keep it
// whole, Replace All is one step, the dirty flag follows the undo position, and Redo brings
// back what Undo took.
#include "tests/app/window_fixture.h"

#include "editor/app/options_dialog.h"
#include "editor/colour/color_scheme.h"
#include "tests/support/send_key.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTest>

#include <functional>

namespace {

class UndoHistoryTest : public WindowTest {
 protected:
  // Sends one key event per character, with the character as the event's text and no key code.
  // Letters typed in a row can be taken back together: "abc" below needs a single Undo().
  void Type(const QString& text) {
    for (QChar c : text) SendKey(window->rich(), 0, Qt::NoModifier, QString(c));
  }
  void Undo() { SendKey(window->rich(), Qt::Key_Z, Qt::ControlModifier); }
};

// The dialog is built and rejected without being shown, so nothing waits for a user. What a test
// wants done in it goes into `work`; the default is an empty function, which would throw if
// called, hence the check.
void CloseDialog(MainWindow& window, bool replacing, const std::function<void(SearchDialog&)>& work = {}) {
  SearchDialog dialog(window.Find(), replacing, &window);
  if (work) work(dialog);
  dialog.reject();
}

}  // namespace

// Each command below changes no character; typed text is still undone afterwards, back to
// the page as it was opened, which is then clean again.
TEST_F(UndoHistoryTest, CommandsThatChangeNoCharacterKeepTheHistory) {
  struct Case {
    const char* what;
    std::function<void(MainWindow&)> command;
  } cases[] = {
      {"Find opened and closed", [](MainWindow& w) { CloseDialog(w, false); }},
      {"Replace opened and closed", [](MainWindow& w) { CloseDialog(w, true); }},
      {"Syntax Re-Color", [](MainWindow& w) { w.Action("mnuReColor")->trigger(); }},
      {"Syntax Re-Color by its key", [](MainWindow& w) { SendKey(w.rich(), Qt::Key_S, Qt::ControlModifier); }},
      {"Options OK without a change", [](MainWindow& w) { OptionsDialog(w).accept(); }},
      {"colours switched off and on again", [](MainWindow& w) {
         // Each change goes through a dialog of its own that is accepted, as a user would do it in
         // two visits. The last round leaves the colours on.
         for (bool on : {false, true}) {
           OptionsDialog dialog(w);
           dialog.SetColorCodes(on);
           dialog.accept();
         }
       }},
  };
  const std::string page = "<b>bold</b>\r\n<i>x</i>\r\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = home->Write("page.htm", page);
    Start(path);
    // Position 3 is just behind "<b>", so the letters land before "bold".
    window->rich()->SetSelStart(3);
    Type("abc");
    // Moving the caret ends the run of typing, so "abc" and "d" are two undo steps. The command
    // under test has to leave both in place, and the two Undo() calls below take back "d" first,
    // then "abc".
    SendKey(window->rich(), Qt::Key_End);
    Type("d");
    ASSERT_TRUE(window->Documents().DocumentDirty());
    c.command(*window);
    EXPECT_EQ(Text(), "<b>abcbold</b>d\r\n<i>x</i>\r\n") << "no character changed";
    EXPECT_TRUE(window->Documents().DocumentDirty());
    ASSERT_TRUE(window->rich()->document().CanUndo()) << "the history is still there";
    Undo();
    Undo();
    EXPECT_EQ(Text(), page);
    EXPECT_FALSE(window->Documents().DocumentDirty()) << "undone to the page as it was read";
    EXPECT_TRUE(Close());
    // The prompter serves all the rounds and its record is not cleared between them, so a question
    // from an earlier round would fail here too.
    EXPECT_TRUE(prompter.asked.empty()) << "nothing to save";
    // Start() builds the new window before its assignment lets go of the old one. Without this
    // reset two windows would exist at once.
    window.reset();
  }
}

TEST_F(UndoHistoryTest, ReplaceAllIsOneStepAndSaysHowMany) {
  std::string path = home->Write("page.htm", "<td>a</td><td>b</td>\r\n<td>c</td>\r\n");
  Start(path);
  window->rich()->SetSelStart(0);
  // A step made before the replacement shows where its undo stops: the first Undo() must leave
  // this "x" standing, and the page is still dirty because of it.
  Type("x");
  CloseDialog(*window, true, [](SearchDialog& dialog) {
    dialog.findWhat()->setEditText("td");
    dialog.replaceWith()->setEditText("th");
    dialog.ReplaceAllText();
  });
  EXPECT_EQ(Text(), "x<th>a</th><th>b</th>\r\n<th>c</th>\r\n");
  // Three cells with an opening and a closing tag each make 2 + 2 + 2 = 6.
  EXPECT_EQ(window->Frame().StatusText(1), "6 replaced");
  Undo();
  EXPECT_EQ(Text(), "x<td>a</td><td>b</td>\r\n<td>c</td>\r\n") << "one undo takes every replacement back";
  EXPECT_TRUE(window->Documents().DocumentDirty());
  Undo();
  EXPECT_EQ(Text(), "<td>a</td><td>b</td>\r\n<td>c</td>\r\n");
  EXPECT_FALSE(window->Documents().DocumentDirty());
}

// The page is dirty exactly while its text differs from the saved one by the history.
TEST_F(UndoHistoryTest, TheDirtyFlagFollowsTheUndoPosition) {
  std::string path = home->Write("page.htm", "ab\r\n");
  Start(path);
  window->rich()->SetSelStart(2);
  Type("c");
  EXPECT_TRUE(window->Documents().DocumentDirty());
  Undo();
  EXPECT_FALSE(window->Documents().DocumentDirty()) << "typing a character and undoing it leaves the page clean";
  Type("c");
  // Saving moves the clean point from "ab" to "abc". From here an undo that goes past "abc" makes
  // the page dirty again, although it leads back to the text first opened.
  ASSERT_TRUE(window->Documents().SaveDocument());
  Type("d");
  EXPECT_TRUE(window->Documents().DocumentDirty());
  // Takes back only "d", though it was typed right after "c": the save between them keeps the two
  // from becoming one step.
  Undo();
  EXPECT_FALSE(window->Documents().DocumentDirty()) << "back at the saved text";
  Undo();
  EXPECT_EQ(Text(), "ab\r\n");
  EXPECT_TRUE(window->Documents().DocumentDirty()) << "the file holds abc now";
  // Queued first, as QuerySaveChanges asks at once. No lets the caller go on without saving, so
  // the result is true.
  prompter.Then(Answer::No);
  EXPECT_TRUE(window->Documents().QuerySaveChanges());
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Save Changes to page.htm?"});
}

// Redo stands after Undo in the Edit menu with Ctrl+Y shown; that key, Ctrl+Shift+Z and the
// entry each bring back what Undo took, coloured as it was.
TEST_F(UndoHistoryTest, RedoBringsBackWhatUndoTook) {
  Start();
  QList<QAction*> entries = window->Menu("mnuEdit")->actions();
  qsizetype undo = entries.indexOf(window->Action("mnuUndo"));
  // indexOf gives -1 for a missing entry. This and the next check keep entries[undo + 1] within
  // the list.
  ASSERT_GE(undo, 0);
  ASSERT_LT(undo + 1, entries.size());
  EXPECT_EQ(entries[undo + 1], window->Action("mnuRedo"));
  EXPECT_EQ(window->Action("mnuRedo")->shortcut(), QKeySequence("Ctrl+Y"));

  const uint32_t tag = static_cast<uint32_t>(DefaultColorScheme().Class(ColorClassId::Tag).color);
  struct Case {
    const char* what;
    std::function<void(MainWindow&)> redo;
  } cases[] = {
      {"the menu entry", [](MainWindow& w) { w.Action("mnuRedo")->trigger(); }},
      {"Ctrl+Y", [](MainWindow& w) { QTest::keyClick(w.rich(), Qt::Key_Y, Qt::ControlModifier); }},
      {"Ctrl+Shift+Z", [](MainWindow& w) {
         QTest::keyClick(w.rich(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
       }},
  };
  // Ctrl+Y is the shortcut of a menu action, and by default Qt matches such a key only in the
  // active window.
  window->activateWindow();
  window->rich()->setFocus();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One window serves all three cases, so each starts again from an empty page. The insertion is
    // a single step, and one Undo() empties the page.
    window->rich()->document().SetText("");
    window->Edits().InsertText("<b>a</b>\r\n<i>b</i>");
    Undo();
    ASSERT_EQ(Text(), "");
    // Brings the entries' enabled state up to date after the undo. The shortcut of a disabled
    // action does not fire, so this has to come before the redo.
    window->Edits().UpdateEditMenu(false);
    EXPECT_TRUE(window->Action("mnuRedo")->isEnabled());
    c.redo(*window);
    QApplication::processEvents();
    EXPECT_EQ(Text(), "<b>a</b>\r\n<i>b</i>");
    // Position 0 is the "<" of "<b>", so its colour must be that of a tag again.
    EXPECT_EQ(window->rich()->document().StyleAtPosition(0).color, tag);
    window->Edits().UpdateEditMenu(false);
    EXPECT_FALSE(window->Action("mnuRedo")->isEnabled()) << "nothing more to redo";
  }
}
