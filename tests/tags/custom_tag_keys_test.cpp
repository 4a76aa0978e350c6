// SPDX-License-Identifier: GPL-3.0-or-later
// The custom tags' keys in the real editor: every key the Custom Tag Editor offers reaches
// its tag and nothing else, so the offered list and the editor's own keys cannot drift
// apart; and a key the editor uses stays the editor's when ct.dat gives it to a tag.
#include "tests/app/window_fixture.h"

#include "editor/tags/custom_tag_editor.h"
#include "editor/tags/custom_tags.h"
#include "shared/ini_file.h"
#include "tests/support/when_shown.h"

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QTest>

namespace {

class CustomTagKeys : public WindowTest {
 protected:
  void TearDown() override {
    if (window) window->SetDocumentDirty(false);
    WindowTest::TearDown();
    CustomTags() = CustomTagList{};
  }
  // The editor holding the keyboard, and every entry a key could run watched.
  void Ready() {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }));
    window->rich()->setFocus();
    for (QAction* action : window->findChildren<QAction*>())
      QObject::connect(action, &QAction::triggered, window.get(),
                       [this, action] { triggered.push_back(action->objectName().toStdString()); });
  }
  // A key pressed in the editor as the keyboard delivers it (menu keys first).
  void Press(const std::string& keyName) {
    QKeyCombination key = QKeySequence(QString::fromStdString(keyName))[0];
    QTest::keyClick(window->rich(), key.key(), key.keyboardModifiers());
    QApplication::processEvents();
  }
  std::vector<std::string> triggered;
};

}  // namespace

TEST_F(CustomTagKeys, EveryOfferedKeyReachesItsTagAndNothingElse) {
  CustomTagList& list = CustomTags();
  list.hasTags = true;
  list.tags.clear();
  for (const std::string& key : OfferedMacroKeyNames())
    if (key != "none") list.tags.push_back({"Tag " + key, "<" + key + ">", "</" + key + ">", key});
  ASSERT_EQ(list.tags.size(), 30u);
  Start(home->Write("a.htm", ""));
  Ready();
  for (const CustomTag& tag : list.tags) {
    SCOPED_TRACE(tag.macro);
    window->rich()->document().SetText("");
    Press(tag.macro);
    EXPECT_EQ(Text(), tag.begin + tag.end);
    EXPECT_EQ(triggered, std::vector<std::string>{}) << "no menu entry took the key";
    EXPECT_EQ(QApplication::focusWidget(), window->rich());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    triggered.clear();
  }
}

TEST_F(CustomTagKeys, RedoKeepsItsKeyOverATagFromTheFile) {
  CustomTagList stored;
  stored.hasTags = true;
  stored.tags = {{"Swap", "<s>", "</s>", "Ctrl+Shift+Z"},
                 {"Row", "<tr>", "</tr>", "Ctrl+Shift+R"},
                 {"Next", "<n>", "</n>", "F6"}};
  ASSERT_TRUE(SaveCustomTags(stored, CustomTagsFile()));
  LoadCustomTags(CustomTags());  // as the start-up reads it
  Start(home->Write("a.htm", "<p>a</p>"));
  Ready();
  QTest::keyClicks(window->rich(), "x");
  ASSERT_EQ(Text(), "x<p>a</p>");
  Press("Ctrl+Z");
  ASSERT_EQ(Text(), "<p>a</p>");
  Press("Ctrl+Shift+Z");
  EXPECT_EQ(Text(), "x<p>a</p>") << "Redo, not the tag";
  Press("Ctrl+Shift+R");
  EXPECT_EQ(Text(), "x<tr></tr><p>a</p>") << "the other tag keeps its key";
  EXPECT_EQ(window->Action("mnuCustomTag")->text(), "Swap") << "in the menu without a key";
  // F6 leaves the page for the project view: Tab is a character there, so F6 is the way out.
  Press("F6");
  EXPECT_EQ(Text(), "x<tr></tr><p>a</p>");
  EXPECT_NE(QApplication::focusWidget(), window->rich());

  // The Custom Tag Editor tells once which tag lost its key, and shows it without one.
  for (int opening = 0; opening < 2; ++opening) {
    bool done = false;
    QString key;
    WhenShown<CustomTagEditor>([&](CustomTagEditor* editor) {
      key = editor->macroKey()->currentText();
      editor->accept();
      done = true;
    });
    window->ShowDeferredDialog(DeferredDialog::CustomTagEditor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }));
    EXPECT_EQ(key, "none") << "Swap, the first tag, is shown as the editor opens";
  }
  std::vector<std::string> told;
  for (const Message& m : prompter.asked)
    if (m.title == "Custom Tags") told.push_back(m.text);
  EXPECT_EQ(told, std::vector<std::string>{
                      "These keys are the editor's own, so the custom tags that had them keep their places in the "
                      "Custom menu without a key:\r\n\r\nCtrl+Shift+Z (Redo): Swap\r\nF6 (Next Pane): Next\r\n\r\nGive "
                      "them other keys in the Custom Tag Editor."});
  EXPECT_EQ(IniRead("0", "macro", CustomTagsFile()), "none");
  EXPECT_EQ(IniRead("0", "begin", CustomTagsFile()), "<s>");
  EXPECT_EQ(IniRead("1", "macro", CustomTagsFile()), "Ctrl+Shift+R");
  EXPECT_EQ(IniRead("2", "macro", CustomTagsFile()), "none");
}
