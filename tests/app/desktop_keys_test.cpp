// SPDX-License-Identifier: GPL-3.0-or-later
// The keys as the user presses them: the desktop's shortcuts when the setting is on, F6
// between the panes, and the context-menu keys that reach every project-view command.
#include "tests/site/site_fixture.h"

#include "editor/app/options_dialog.h"
#include "editor/find/find_dialogs.h"
#include "editor/tags/custom_tags.h"
#include "tests/support/when_shown.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// A key pressed where the focus is, as the keyboard delivers it (menu keys first).
void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // A failed ASSERT leaves only this function; the calling test goes on.
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, static_cast<Qt::Key>(key), mods);
  QApplication::processEvents();
}

// The entry of a shown popup menu chosen with the arrow keys and Enter.
void ChooseWithKeys(QMenu* menu, QAction* entry) {
  // Counts the entries the arrow keys stop at, up to and including the wanted one. The first Down
  // lands on the first such entry, so with one separator in between, the third action of a menu
  // takes two presses.
  int downs = 0;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator() || !action->isVisible() || !action->isEnabled()) continue;
    ++downs;
    if (action == entry) break;
  }
  for (int i = 0; i < downs; ++i) QTest::keyClick(menu, Qt::Key_Down);
  // Checked before Enter, which would otherwise run whatever entry the count had reached.
  ASSERT_EQ(menu->activeAction(), entry);
  QTest::keyClick(menu, Qt::Key_Return);
  QApplication::processEvents();
}

}  // namespace

// Adds helpers to the project view's fixture that look things up at each call, because the focus,
// the list's active view and the shortcuts change while a test runs.
class DesktopKeys : public SiteTest {
 protected:
  QWidget* Focused() { return QApplication::focusWidget(); }
  QWidget* ListView() { return list().ActiveView(); }
  QString Key(const char* entry) { return window->Action(entry)->shortcut().toString(); }
  // Goes through the options dialog instead of setting the flag, so the menu's shortcuts are
  // redone the way a user's change does it.
  void SwitchDesktopShortcuts(bool on) {
    OptionsDialog options(*window);
    options.SetChecked("DesktopKeys", on);
    options.Apply();
  }
};

TEST_F(DesktopKeys, MenuEntriesShowTheKeysInForce) {
  Start();
  struct Case {
    const char* entry;
    const char* own;
    const char* desktop;
  } cases[] = {
      {"mnuSave", "", "Ctrl+S"},   {"mnuSaveAs", "", "Ctrl+Shift+S"}, {"mnuFind", "", "Ctrl+F"},
      {"mnuReplace", "", "Ctrl+H"}, {"mnuReColor", "Ctrl+S", "F5"},    {"mnuNew", "Ctrl+N", "Ctrl+N"},
  };
  // The last pass switches back, to show that the entries get their own keys again. Ctrl+S cannot
  // serve two entries: with the setting on, Save takes it and ReColor moves to F5, while Ctrl+N is
  // the same in both.
  for (bool on : {false, true, false}) {
    SwitchDesktopShortcuts(on);
    EXPECT_EQ(window->settings.DesktopShortcuts, on);
    for (const auto& c : cases) EXPECT_EQ(Key(c.entry), on ? c.desktop : c.own) << c.entry << " " << on;
  }
}

TEST_F(DesktopKeys, DesktopShortcutsDoWhatTheMenuSays) {
  Start();
  window->activateWindow();
  RichEdit* rich = window->rich();
  rich->setFocus();
  SwitchDesktopShortcuts(true);
  rich->document().SetText("<p>new</p>");
  std::string saved = home->File("saved.htm");
  // Queued before the key is pressed, because the file dialog is answered from within the key
  // press.
  prompter.ThenFile(saved);
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(window->Documents().CurrentFile(), saved) << "an untitled document is saved as";
  EXPECT_EQ(ReadBytes(saved), "<p>new</p>\r\n");

  // The File menu disables Save for a clean document while it is open, not afterwards.
  window->Menu("mnuFile")->popup(QPoint(0, 0));
  QApplication::processEvents();
  window->Menu("mnuFile")->hide();
  rich->setFocus();
  rich->document().SetText("<p>changed</p>");
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ReadBytes(saved), "<p>changed</p>\r\n");
  EXPECT_FALSE(window->Documents().DocumentDirty());

  bool replace = false;
  // The hook is set up first: a dialog with an event loop of its own would keep Press from
  // returning until something closes it.
  WhenShown<SearchDialog>([&](SearchDialog* dialog) {
    replace = dialog->windowTitle() == "Replace..";
    dialog->reject();
  });
  Press(Qt::Key_H, Qt::ControlModifier);
  QTest::qWait(100);
  EXPECT_TRUE(replace) << "Ctrl+H reaches the menu, not the editor";
  EXPECT_EQ(Text(), "<p>changed</p>");
}

TEST_F(DesktopKeys, ReColorKeyOnlyWhileColouring) {
  Start();
  RichEdit* rich = window->rich();
  rich->setFocus();
  rich->document().SetText("<b>x</b>");
  window->Colouring().SetColorActive(false);
  // Position 1 is the b of the tag, a character whose style changes once the tag is coloured. The
  // style is kept from before the key, so both halves of the test compare with the same state.
  TextStyle plain = rich->document().StyleAtPosition(1);
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(rich->document().StyleAtPosition(1), plain) << "colouring is off: the key has nothing to do";
  EXPECT_TRUE(prompter.fileDialogs.empty()) << "the editor's own Ctrl+S never saves";
  window->Colouring().SetColorActive(true);
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_NE(rich->document().StyleAtPosition(1), plain) << "the tag name in its colour";
}

TEST_F(DesktopKeys, F6CyclesTheShownPanes) {
  std::string web = Dir("web");
  StoreBaseFolders({Site("Web", web)});
  Start();
  window->activateWindow();
  window->rich()->setFocus();
  // The presses start from the editor. Three of them visit tree, list and editor, and the fourth
  // shows that the cycle wraps round; Shift+F6 then goes backwards from the tree.
  QWidget* order[] = {&tree(), ListView(), window->rich(), &tree()};
  for (QWidget* next : order) {
    Press(Qt::Key_F6);
    EXPECT_EQ(Focused(), next) << (Focused() ? Focused()->objectName().toStdString() : "none");
  }
  Press(Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), window->rich());
  Press(Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), ListView());

  // Hides the tree and the list, which leaves F6 no other pane to go to.
  window->Action("mnuProjectView")->trigger();
  window->rich()->setFocus();
  Press(Qt::Key_F6);
  EXPECT_EQ(Focused(), window->rich()) << "hidden panes are skipped";
  Press(Qt::Key_Tab);
  EXPECT_EQ(Text(), "\t") << "Tab stays a tab";
}

TEST_F(DesktopKeys, ACustomTagOnF6KeepsItInTheEditor) {
  // The custom tags outlive the window, so they are set before Start and emptied by the destructor
  // even when an ASSERT leaves the test; otherwise the next test would inherit the F6 tag.
  struct Tags {
    Tags() { CustomTags() = CustomTagList{{{"Note", "<!-- ", " -->", "F6"}}, true}; }
    ~Tags() { CustomTags() = CustomTagList{}; }
  } tags;
  std::string web = Dir("web");
  StoreBaseFolders({Site("Web", web)});
  Start();
  window->activateWindow();
  window->rich()->setFocus();
  Press(Qt::Key_F6);
  EXPECT_EQ(Text(), "<!--  -->");
  EXPECT_EQ(Focused(), window->rich());
  tree().setFocus();
  Press(Qt::Key_F6);
  EXPECT_EQ(Focused(), ListView()) << "outside the editor F6 still moves on";
}

TEST_F(DesktopKeys, MenuKeysOpenTheProjectViewsMenusAndReachPublish) {
  std::string web = Dir("web");
  Dir("web/img");
  home->Write("web/index.htm", "<p>i</p>");
  home->Write("web/img/a.gif", "GIF89a");
  StoreBaseFolders({Site("Web", web)});
  Start();
  std::vector<std::vector<std::string>> started;
  // The publisher is replaced by a recorder, so the arguments can be compared without starting a
  // program. Returning true reports a successful start.
  view().startPublisher = [&](const std::vector<std::string>& arguments) {
    started.push_back(arguments);
    return true;
  };
  window->activateWindow();
  window->rich()->setFocus();
  Press(Qt::Key_F6);
  ASSERT_EQ(Focused(), &tree());
  // A current folder is needed first: the menu key opens the menu of the current item, as there is
  // no mouse position to take one from.
  tree().setCurrentItem(tree().topLevelItem(0));
  QApplication::processEvents();

  Press(Qt::Key_Menu);
  ASSERT_TRUE(view().FolderMenu()->isVisible());
  EXPECT_EQ(view().ContextNode(), tree().topLevelItem(0));
  ChooseWithKeys(view().FolderMenu(), view().Action("popPublish"));
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (std::vector<std::string>{"/b", web}));

  // No mouse button took part: moving on with the keys still shows each folder's files.
  tree().setFocus();
  Press(Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(view().FolderMenu()->isVisible());
  QTest::keyClick(view().FolderMenu(), Qt::Key_Escape);
  // Expanded first, so that one Down has web/img to move to; it is the folder just below.
  tree().expandItem(tree().topLevelItem(0));
  Press(Qt::Key_Down);
  EXPECT_EQ(view().ShownFolder(), web + "/img");

  Press(Qt::Key_F6);
  ASSERT_EQ(Focused(), ListView());
  Press(Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(view().FileMenu()->isVisible()) << "the current row's menu";
  // The list shows web/img by now, so row 0 is a.gif.
  EXPECT_EQ(list().SelectedRow(), 0);
  QTest::keyClick(view().FileMenu(), Qt::Key_Escape);
  list().Clear();
  Press(Qt::Key_Menu);
  EXPECT_TRUE(view().ListMenu()->isVisible()) << "no row: the list's own menu";
  QTest::keyClick(view().ListMenu(), Qt::Key_Escape);
}

TEST_F(DesktopKeys, F5StaysTheProjectViewsRefresh) {
  std::string web = Dir("web");
  StoreBaseFolders({Site("Web", web)});
  Start();
  window->activateWindow();
  SwitchDesktopShortcuts(true);
  // Made after Start, so the tree learns of it only by reading the disk again. F5 is also
  // ReColor's key while the desktop shortcuts are on, and the focused pane has to get it before
  // the menu does.
  Dir("web/later");
  tree().setFocus();
  tree().setCurrentItem(tree().topLevelItem(0));
  Press(Qt::Key_F5);
  EXPECT_EQ(Children(tree().topLevelItem(0)), std::vector<std::string>{"later"}) << "the folders were read again";
  home->Write("web/new.htm", "x");
  Click(tree().topLevelItem(0));
  ListView()->setFocus();
  Press(Qt::Key_F5);
  EXPECT_NE(Row("new.htm"), -1) << "and the files";
}

TEST_F(DesktopKeys, ADesktopKeyOverACustomTagsKeyIsTheMenus) {
  struct Tags {
    Tags() { CustomTags() = CustomTagList{{{"Span", "<SPAN>", "</SPAN>", "Ctrl+Shift+S"}}, true}; }
    ~Tags() { CustomTags() = CustomTagList{}; }
  } tags;
  Start();
  window->activateWindow();
  RichEdit* rich = window->rich();
  rich->setFocus();
  // The same key is pressed twice in this test: with the setting off it inserts the tag, with it
  // on Save As asks for a name and the text stays as the first press left it.
  Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Text(), "<SPAN></SPAN>") << "the editor's own keys leave it to the tag";
  SwitchDesktopShortcuts(true);
  EXPECT_EQ(window->Frame().StatusText(1).toStdString(),
            "Ctrl+Shift+S is \"Save As\" now; the custom tag \"Span\" keeps its menu entry.");
  prompter.ThenFile("");
  Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Text(), "<SPAN></SPAN>");
  ASSERT_EQ(prompter.fileDialogs.size(), 1u) << "Save As asked for a name";
  EXPECT_EQ(prompter.fileDialogs[0].request.title, "Save As");
}

TEST_F(DesktopKeys, FindNextKeyAfterTheEditMenuShowedItDisabled) {
  Start();
  window->activateWindow();
  RichEdit* rich = window->rich();
  rich->document().SetText("one two one");
  window->Menu("mnuEdit")->popup(QPoint(0, 0));
  QApplication::processEvents();
  EXPECT_FALSE(window->Action("mnuFindNext")->isEnabled()) << "nothing searched yet";
  window->Menu("mnuEdit")->hide();
  // Set directly, without opening the Edit menu again, so F3 has to work although the menu last
  // left the entry disabled.
  window->Find().Search() = SearchState{1, "one", false, false};  // what a search for "one" leaves
  rich->setFocus();
  Press(Qt::Key_F3);
  // The match at 0 is passed over for the second one: "one two " is eight characters long.
  EXPECT_EQ(rich->SelStart(), 8);
  EXPECT_EQ(rich->SelText(), "one");
}

TEST_F(DesktopKeys, MenuKeysInTheEditorOpenItsMenuAtTheCaret) {
  Start();
  window->activateWindow();
  RichEdit* rich = window->rich();
  rich->document().SetText("<p>one</p>\r\n<p>two</p>");
  // The caret goes to the second line, so a menu opened at the editor's corner instead would be
  // noticed.
  rich->SetSelStart(14);
  rich->setFocus();
  QPoint caret = rich->viewport()->mapToGlobal(rich->cursorRect().bottomLeft());
  for (int key : {Qt::Key_F10, Qt::Key_Menu}) {
    SCOPED_TRACE(key == Qt::Key_Menu ? "Menu" : "Shift+F10");
    // The keyboard comes back to the editor once the last menu has closed.
    auto keyboardBack = [&] { return QTest::qWaitFor([&] { return QApplication::focusWidget() == rich; }); };
    bool back = keyboardBack();
    auto* closedMenu = qobject_cast<QMenu*>(QApplication::activeWindow());
    if (!back && closedMenu && !closedMenu->isVisible()) {
      // On a busy machine the offscreen platform may activate the menu after it closed,
      // which no window system does; the window is given the keyboard as X would.
      window->activateWindow();
    }
    ASSERT_TRUE(keyboardBack());
    QPoint shownAt(-1, -1);
    // Placed before the key press: a menu with a loop of its own blocks inside Press, and then
    // this hook is what closes it.
    WhenShown<QMenu>([&](QMenu* menu) {
      shownAt = menu->pos();
      menu->close();
    });
    Press(key, key == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier);
    // A menu opened without a loop of its own is seen at the hook's next tick.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownAt != QPoint(-1, -1); })) << "a menu opened";
    // A few pixels are allowed, as a popup need not sit exactly on the caret's corner.
    EXPECT_LT((shownAt - caret).manhattanLength(), 8) << shownAt.x() << "," << shownAt.y();
    EXPECT_EQ(Text(), "<p>one</p>\r\n<p>two</p>");
  }
}

// F10 opens the menu bar at its first menu, as on every desktop; Escape closes it again.
TEST_F(DesktopKeys, F10OpensTheMenuBar) {
  Start();
  window->activateWindow();
  window->rich()->setFocus();
  Press(Qt::Key_F10);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() != nullptr; }, 2000));
  EXPECT_EQ(QApplication::activePopupWidget(), window->Menu("mnuFile"));
  // The first Escape closes the File menu, the second takes the keyboard away from the menu bar
  // itself.
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  QTest::keyClick(window->menuBar(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(Text(), "") << "F10 typed nothing";
}
