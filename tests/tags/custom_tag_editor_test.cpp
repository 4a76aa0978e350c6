// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tags/custom_tag_editor.h"

#include "shared/ini_file.h"
#include "shared/prompter.h"
#include "tests/support/temp_home.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives a real CustomTagEditor through its fields, buttons, keys and clicks, and checks what
// becomes of the shared tag list, the ini file and the count of rebuild calls. Open hands the
// editor the fixture's list and file, so a test fills or changes these before it calls Open.
// Adding, updating and deleting change the list at once; accept then saves it and calls back,
// while reject and closing restore the list as it was.
class CustomTagEditorTest : public ::testing::Test {
 protected:
  // The callback holds the fixture's address, so the editor must end within the test. It is shown
  // because focus, key and visibility checks need a window on the screen.
  std::unique_ptr<CustomTagEditor> Open() {
    auto editor = std::make_unique<CustomTagEditor>(list, file, [this] { ++rebuilt; }, prompter, nullptr);
    editor->show();
    return editor;
  }

  static void Type(CustomTagEditor& editor, const char* name, const char* begin, const char* end, const char* key) {
    // The name goes in first: a name that matches a tag loads that tag into the other fields, and
    // would replace text already put there.
    editor.nameField()->setText(name);
    editor.beginField()->setPlainText(begin);
    editor.endField()->setPlainText(end);
    editor.macroKey()->setCurrentText(key);
  }

  // Must stand before file, whose initial value is made from it; members are initialised in the
  // order they are declared.
  TempHome home;
  std::string file = home.File("ct.dat");
  CustomTagList list;
  int rebuilt = 0;
  ScriptedPrompter prompter;
};

}  // namespace

TEST_F(CustomTagEditorTest, AddedTagsAreSavedWithTheirLineBreaksOnOk) {
  auto editor = Open();
  EXPECT_FALSE(editor->addButton()->isEnabled());
  EXPECT_FALSE(editor->deleteButton()->isEnabled());
  // The 26 letters less S and Z, which are taken, leave 24; with none, three keys from F7 to F9
  // and two more the sum is 1 + 24 + 3 + 2 = 30.
  EXPECT_EQ(editor->macroKey()->count(), 30) << "none, 24 Ctrl+Shift letters, F7 to F9, F11 and F12";
  for (const char* taken : {"Ctrl+Shift+Z", "Ctrl+Shift+S", "F6", "F10"})
    EXPECT_EQ(editor->macroKey()->findText(taken), -1)
        << taken << " is the editor's (Redo, Save As, the panes, the menu bar)";
  EXPECT_EQ(editor->macroKey()->currentText(), "none");
  EXPECT_EQ(editor->beginField()->font().family(), "Courier New");

  Type(*editor, "Table", "<TABLE>\n<TR><TD>", "</TD></TR>\n</TABLE>", "Ctrl+Shift+T");
  EXPECT_TRUE(editor->addButton()->isEnabled());
  // Called directly, without a click on the button, so the button's state is checked separately
  // just before.
  editor->AddOrUpdate();
  EXPECT_TRUE(editor->nameField()->text().isEmpty()) << "the fields are cleared after adding";
  EXPECT_TRUE(editor->beginField()->toPlainText().isEmpty());
  Type(*editor, "Note", "<!-- ", " -->", "none");
  editor->AddOrUpdate();
  ASSERT_EQ(editor->tagList()->count(), 2);
  // A break has three forms on its way: \\n in the field, \\r\\n in the list and %cr% in the file,
  // where a value has to fit on one line.
  EXPECT_EQ(list.tags[0].begin, "<TABLE>\r\n<TR><TD>") << "line breaks as the document has them";

  editor->accept();
  EXPECT_EQ(rebuilt, 1);
  // The file keeps the index of the last tag, not the number of tags: two tags give 1, and an
  // empty list gives -1.
  EXPECT_EQ(IniRead("*", "count", file), "1");
  EXPECT_EQ(IniRead("0", "begin", file), "<TABLE>%cr%<TR><TD>");
  EXPECT_EQ(IniRead("0", "end", file), "</TD></TR>%cr%</TABLE>");
  EXPECT_EQ(IniRead("0", "macro", file), "Ctrl+Shift+T");
  CustomTagList loaded;
  LoadCustomTags(loaded, file);
  // Comparing whole lists shows that loading turns %cr% back into the same line breaks.
  EXPECT_EQ(loaded, list);
}

TEST_F(CustomTagEditorTest, TypingAKnownNameSwitchesToUpdate) {
  list.hasTags = true;
  list.tags = {{"Table", "<TABLE>", "</TABLE>", "F7"}, {"Note", "<!--", "-->", "none"}};
  auto editor = Open();
  editor->nameField()->clear();  // the first tag is shown at first
  // Typed key by key in two parts, to see the editor before and after the match: TAB is no tag's
  // name, TABLE is the first one's.
  QTest::keyClicks(editor->nameField(), "TAB");
  EXPECT_EQ(editor->addButton()->text(), "&Add");
  QTest::keyClicks(editor->nameField(), "LE");
  EXPECT_EQ(editor->addButton()->text(), "&Update") << "names match ignoring case";
  EXPECT_EQ(editor->tagList()->currentRow(), 0);
  EXPECT_EQ(editor->beginField()->toPlainText(), "<TABLE>");
  EXPECT_EQ(editor->macroKey()->currentText(), "F7");
  EXPECT_TRUE(editor->deleteButton()->isEnabled());

  editor->endField()->setPlainText("</TABLE>\n");
  editor->AddOrUpdate();
  EXPECT_EQ(list.tags[0].end, "</TABLE>\r\n");
  // An update replaces the tag in its place; a second entry named Table would make three.
  EXPECT_EQ(list.tags.size(), 2u);

  // Counts on the update having cleared the name, since keyClicks adds to the text already there.
  QTest::keyClicks(editor->nameField(), "Note");
  EXPECT_EQ(editor->addButton()->text(), "&Update");
  // Notes matches no tag, so what was loaded for Note must go, or it would end up in the new tag.
  QTest::keyClicks(editor->nameField(), "s");
  EXPECT_EQ(editor->addButton()->text(), "&Add") << "a new name again";
  EXPECT_TRUE(editor->beginField()->toPlainText().isEmpty());
  EXPECT_EQ(editor->tagList()->currentRow(), -1);
  EXPECT_FALSE(editor->deleteButton()->isEnabled());
  editor->nameField()->clear();
  EXPECT_FALSE(editor->addButton()->isEnabled());
}

TEST_F(CustomTagEditorTest, DeletingEveryTagLeavesNone) {
  list.hasTags = true;
  list.tags = {{"A", "<a>", "</a>", "none"}, {"B", "<b>", "</b>", "none"}, {"C", "<c>", "</c>", "none"}};
  auto editor = Open();
  editor->tagList()->setCurrentRow(1);
  editor->DeleteTag();
  ASSERT_EQ(list.tags.size(), 2u);
  // Deleting B at index 1 moves C from index 2 to 1.
  EXPECT_EQ(list.tags[1].name, "C") << "the following tags move up";
  EXPECT_FALSE(editor->deleteButton()->isEnabled());
  editor->DeleteTag();  // nothing selected: nothing happens
  EXPECT_EQ(list.tags.size(), 2u);
  // Row 0 both times: after A is gone, C has moved up into it.
  for (int i = 0; i < 2; ++i) {
    editor->tagList()->setCurrentRow(0);
    editor->DeleteTag();
  }
  EXPECT_FALSE(list.hasTags);
  // One entry stays in the vector even without tags, so its size does not tell whether there are
  // some; hasTags does.
  EXPECT_EQ(list.tags.size(), 1u);
  EXPECT_EQ(editor->tagList()->count(), 0);
  editor->accept();
  EXPECT_EQ(IniRead("*", "count", file), "-1");
}

TEST_F(CustomTagEditorTest, CancelAndTheCloseBoxPutEverythingBack) {
  list.hasTags = true;
  list.tags = {{"A", "<a>", "</a>", "none"}};
  SaveCustomTags(list, file);
  std::string before = ReadBytes(file);
  // A copy, because the editor works on list itself and the comparison needs the state from
  // before.
  CustomTagList original = list;
  // Both ways out run on the same list and file, so the second round also depends on the first
  // having restored them.
  for (bool closeBox : {false, true}) {
    auto editor = Open();
    Type(*editor, "New", "<n>", "</n>", "F7");
    editor->AddOrUpdate();
    editor->tagList()->setCurrentRow(0);
    editor->DeleteTag();
    // Makes sure that there is something to undo; without a real change the checks below would
    // pass for nothing.
    ASSERT_NE(list, original);
    if (closeBox) editor->close();
    else editor->reject();
    EXPECT_EQ(list, original);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(rebuilt, 0);
  }
}

TEST_F(CustomTagEditorTest, AFileThatCannotBeWrittenIsReported) {
  // File joins the path without making the folder, so opening the file for writing fails. It is
  // set before Open, which passes it to the editor.
  file = home.File("no such folder/ct.dat");
  auto editor = Open();
  Type(*editor, "Row", "<TR>", "</TR>", "none");
  editor->AddOrUpdate();
  editor->accept();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"The custom tags could not be saved to " + file + "."});
  EXPECT_EQ(list.tags[0].name, "Row") << "the tags stay in use";
  // The callback runs although saving failed, since the tags are in use for this session.
  EXPECT_EQ(rebuilt, 1);
}

// With tags the editor opens at the first one, shown, and the arrows walk the tags; with
// none it opens in the name, ready for the first. Entering the list by a click chooses
// only what was clicked.
TEST_F(CustomTagEditorTest, OpensWhereTheUserStarts) {
  {
    auto editor = Open();
    editor->activateWindow();
    // A widget has the focus only in the active window, so the focus checks below would fail
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    EXPECT_TRUE(editor->nameField()->hasFocus()) << "no tags: the name of a new one";
    // The keys go to whatever widget has the focus, as a user's would, not to the name field by
    // choice of the test.
    QTest::keyClicks(QApplication::focusWidget(), "Row");
    EXPECT_EQ(editor->nameField()->text(), "Row");
    EXPECT_TRUE(editor->addButton()->isEnabled());
    // This editor is ended by the block before the list gets its tags, so that the second one
    // opens on a filled list.
    editor->reject();
  }
  list.hasTags = true;
  list.tags = {{"Table", "<TABLE>", "</TABLE>", "F7"}, {"Note", "<!--", "-->", "none"}};
  auto editor = Open();
  editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
  EXPECT_TRUE(editor->tagList()->hasFocus());
  EXPECT_EQ(editor->tagList()->currentRow(), 0);
  EXPECT_EQ(editor->nameField()->text(), "Table") << "the first tag is shown";
  EXPECT_EQ(editor->beginField()->toPlainText(), "<TABLE>");
  EXPECT_EQ(editor->addButton()->text(), "&Update");
  EXPECT_TRUE(editor->deleteButton()->isEnabled());
  QTest::keyClick(editor->tagList(), Qt::Key_Down);
  EXPECT_EQ(editor->nameField()->text(), "Note") << "the arrows walk the tags";
  EXPECT_EQ(editor->macroKey()->currentText(), "none");

  QTest::keyClick(editor->tagList(), Qt::Key_Tab);
  ASSERT_TRUE(editor->nameField()->hasFocus());
  QTest::keyClicks(editor->nameField(), "Row");
  EXPECT_EQ(editor->nameField()->text(), "Row") << "Tab selects the name, so typing starts a new tag";
  EXPECT_EQ(editor->addButton()->text(), "&Add");
  EXPECT_TRUE(editor->beginField()->toPlainText().isEmpty());
  // With no row selected at this point, the selection after the click below can come from the
  // click alone.
  EXPECT_TRUE(editor->tagList()->selectedItems().isEmpty());

  // Item views take mouse events on their viewport, and visualItemRect gives its coordinates
  // there. Row 1 is clicked, so falling back to the first tag would show as Table.
  QTest::mouseClick(editor->tagList()->viewport(), Qt::LeftButton, {},
                    editor->tagList()->visualItemRect(editor->tagList()->item(1)).center());
  EXPECT_EQ(editor->nameField()->text(), "Note") << "a click chooses the tag";
  EXPECT_TRUE(editor->deleteButton()->isEnabled());
  editor->reject();
  EXPECT_EQ(list.tags.size(), 2u) << "looking changed nothing";
}

// Enter in the name has three outcomes, tried in turn on one editor: with a name it adds the tag,
// with text but no name it does nothing, and with all fields empty it accepts.
TEST_F(CustomTagEditorTest, EnterInTheNameKeepsWhatWasTyped) {
  auto editor = Open();
  editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
  editor->beginField()->setPlainText("<TR>");
  editor->endField()->setPlainText("</TR>");
  editor->nameField()->setFocus();
  QTest::keyClicks(editor->nameField(), "Row");
  QTest::keyClick(editor->nameField(), Qt::Key_Return);
  EXPECT_TRUE(editor->isVisible()) << "Enter adds the tag rather than closing the editor";
  ASSERT_EQ(editor->tagList()->count(), 1);
  // The macro key was not touched, so the tag gets the initial choice, none.
  EXPECT_EQ(list.tags[0], (CustomTag{"Row", "<TR>", "</TR>", "none"}));

  // The name is empty again after adding, so this leaves text in a field without a name.
  editor->beginField()->setPlainText("<TD>");
  QTest::keyClick(editor->nameField(), Qt::Key_Return);
  EXPECT_TRUE(editor->isVisible()) << "typed text in the fields, but no name: nothing would be kept";
  EXPECT_EQ(editor->tagList()->count(), 1);

  editor->beginField()->clear();
  QTest::keyClick(editor->nameField(), Qt::Key_Return);
  EXPECT_FALSE(editor->isVisible()) << "nothing typed: Enter is OK";
  // One call in all: adding the tag did not rebuild anything, closing with OK did.
  EXPECT_EQ(rebuilt, 1);
  EXPECT_EQ(IniRead("0", "name", file), "Row");
}
