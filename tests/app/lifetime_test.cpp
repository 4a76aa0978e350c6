// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/window_fixture.h"

#include "editor/app/options_dialog.h"
#include "editor/app/settings.h"
#include "shared/app_paths.h"
#include "shared/registry.h"
#include "tests/support/when_shown.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

using LifetimeTest = WindowTest;

namespace {
// Reads the saved store directly instead of window->settings, so the checks see what an exit
// really wrote. A value not yet written comes back as an empty string, which the cancelled-exit
// test relies on.
std::string Stored(const char* group, const char* name) {
  return RegReadString(RegRoot::LocalMachine, SettingsKey(group), name);
}
}  // namespace

TEST_F(LifetimeTest, FirstRunWritesEverythingAtExitAndTheNextStartReopens) {
  std::string page = home->Write("site/page.htm", "<p>hi</p>");
  Start(page);
  EXPECT_TRUE(window->FirstRun);
  EXPECT_FALSE(window->Frame().Busy());
  EXPECT_TRUE(window->Frame().StatusText(1).startsWith("Loaded in ")) << window->Frame().StatusText(1).toStdString();
  EXPECT_TRUE(window->Frame().StatusText(1).endsWith(" seconds"));
  // Put there after Start, so the check after Close can only be met by the exit removing it.
  home->Write("temp.htm", "scratch");
  ASSERT_TRUE(Close());
  EXPECT_EQ(Stored("editor", "fontname"), "Courier New");
  EXPECT_EQ(Stored("file", "LastOpenFile"), page);
  EXPECT_EQ(Stored("window", "PVertical"), "False");
  EXPECT_FALSE(WinIniRead("larkpad", "State").empty()) << "the window placement is kept";
  EXPECT_FALSE(WinIniRead("larkpad", "Pos").empty());
  EXPECT_FALSE(std::filesystem::exists(home->File("temp.htm"))) << "the preview's scratch copy goes";

  // The first window has to be gone before the second start. The home directory stays, so the new
  // window reads the store the old one wrote, and Start gets no path: the page can only come from
  // LastOpenFile.
  window.reset();
  Start();
  EXPECT_FALSE(window->FirstRun);
  EXPECT_EQ(window->Documents().CurrentFile(), page) << "AutoLoad reopens the last file";
  EXPECT_EQ(window->Frame().StatusText(1).left(10), "Loaded in ");
}

// The time the start-up reports is the program's own: a user who takes five seconds to
// answer the first run's question has not waited five seconds for the editor.
TEST_F(LifetimeTest, TheLoadTimeLeavesOutTheTimeAQuestionWaited) {
  std::string page = home->Write("site/page.htm", "<p>hi</p>");
  // Set before Start, because the question comes up during start-up. Comparing rfind at position 0
  // with 0 matches the message by its opening words, so other questions are not delayed.
  prompter.onAsk = [](const Message& m) {
    if (m.text.rfind("Since this is your first time running Tamberly", 0) == 0)
      std::this_thread::sleep_for(std::chrono::seconds(5));
  };
  Start(page);
  // Without a first run the question would not be asked, nothing would sleep, and the limit below
  // would prove nothing.
  ASSERT_TRUE(window->FirstRun);
  QString status = window->Frame().StatusText(1);
  ASSERT_TRUE(status.startsWith("Loaded in ") && status.endsWith(" seconds")) << status.toStdString();
  // "Loaded in " has 10 characters and " seconds" has 8, together 18. For "Loaded in 0.25
  // seconds", 22 long, mid(10, 4) leaves "0.25".
  double seconds = status.mid(10, status.size() - 18).toDouble();
  EXPECT_LT(seconds, 5.0) << status.toStdString();
}

// An exit saves everything; when nothing changed since the last one it rewrites no file
// (each write waits for the disk, which made closing slow on a busy one).
TEST_F(LifetimeTest, AnExitAfterNoChangeRewritesNothing) {
  std::string page = home->Write("site/page.htm", "<p>hi</p>");
  // This first session creates the files; the second one, with the same page and no edits, is the
  // one under test.
  Start(page);
  ASSERT_TRUE(Close());
  window.reset();
  // A file replaced by a new one under the same name gets another inode number, so equal numbers
  // show it was not replaced. A failed stat gives 0.
  auto inode = [](const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  const std::string files[] = {StorePath(), DataFile("ct.dat")};
  std::vector<ino_t> before;
  for (const std::string& file : files) before.push_back(inode(file));
  Start(page);
  ASSERT_TRUE(Close());
  for (size_t i = 0; i < std::size(files); ++i) {
    // A file missing before and after would compare 0 with 0 and look untouched, so its existence
    // is checked first.
    EXPECT_NE(before[i], 0u) << files[i];
    EXPECT_EQ(inode(files[i]), before[i]) << files[i] << " was rewritten";
  }
}

TEST_F(LifetimeTest, AutoLoadOfADeletedFileFallsBackToTheTemplate) {
  std::string page = home->Write("gone.htm", "x");
  home->Write("autotag.dat", "<html/>");
  Start(page);
  ASSERT_TRUE(Close());
  // Removed after Close, when its path is already stored as the last file. The next start then
  // meets a stored path with nothing behind it and has to show the text of autotag.dat as an
  // unnamed document.
  std::filesystem::remove(page);
  window.reset();
  Start();
  EXPECT_EQ(window->Documents().CurrentFile(), "");
  EXPECT_EQ(Text(), "<html/>");
}

TEST_F(LifetimeTest, CancelInTheSaveQuestionKeepsTheEditorResponsive) {
  std::string page = home->Write("page.htm", "x");
  Start(page);
  window->rich()->document().SetText("changed");
  // Answers are queued ahead of the question: Close asks whether to save the changed text and
  // takes this one.
  prompter.Then(Answer::Cancel);
  EXPECT_FALSE(Close());
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->Frame().Busy());
  // This home has seen no completed exit, so any path found here would come from the refused one.
  // Settings may be written only after the save question has let the close go on.
  EXPECT_EQ(Stored("file", "LastOpenFile"), "") << "nothing saved while closing was refused";
  prompter.Then(Answer::No);
  EXPECT_TRUE(Close());
  EXPECT_EQ(ReadBytes(page), "x");
}

// The result tells whether the request was dealt with, not whether a file was opened: "activate"
// and a missing file both give true, and a cancelled save question gives false. The space in "b
// b.htm" shows that the text is taken whole as one path.
TEST_F(LifetimeTest, HandOverExecutes) {
  std::string a = home->Write("a.htm", "A");
  std::string b = home->Write("b b.htm", "B");
  Start(a);
  EXPECT_TRUE(window->Handover().HandleExecute("activate"));
  EXPECT_EQ(window->Documents().CurrentFile(), a);
  EXPECT_TRUE(window->Handover().HandleExecute(b));
  EXPECT_EQ(window->Documents().CurrentFile(), b);
  EXPECT_TRUE(window->Handover().HandleExecute(home->File("missing.htm")));
  EXPECT_EQ(prompter.Texts().back(), "Could not open " + home->File("missing.htm") + ", the file does not exist.");
  EXPECT_EQ(window->Documents().CurrentFile(), b) << "the current document stays";
  window->rich()->document().SetText("dirty");
  prompter.Then(Answer::Cancel);
  EXPECT_FALSE(window->Handover().HandleExecute(a)) << "refused when the user cancels the save question";
  EXPECT_EQ(Text(), "dirty");
}

// A terminate request right after start-up closes the window while the first-run wizard
// is still waiting on its timer: the wizard must not open in a window that has unloaded,
// where it would keep the program alive.
TEST_F(LifetimeTest, NoDeferredDialogOnceClosing) {
  Start();
  bool opened = false;
  // Registered before the dialog is requested, so it cannot be missed. Rejecting it lets a dialog
  // that does open end at once, and the test then fails on the flag instead of waiting for a user.
  WhenShown<OptionsDialog>([&](OptionsDialog* dialog) {
    opened = true;
    dialog->reject();
  });
  window->ShowDeferredDialog(DeferredDialog::Options);
  // sleep_for runs no event loop, so the timer falls due without firing and is still pending when
  // Close starts. The qWait after Close does run events and gives a late timer its chance to fire.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the timer is due when closing begins
  EXPECT_TRUE(Close());
  QTest::qWait(60);
  EXPECT_FALSE(opened);
}

TEST_F(LifetimeTest, HandOverKeepsTheWindowsState) {
  std::string a = home->Write("a.htm", "A");
  Start();
  // A hand-over has to bring the window into view without changing its size: the minimized flag is
  // dropped and the maximized flag kept. Maximized and minimized together therefore become
  // maximized, and minimized alone becomes normal.
  struct Case {
    Qt::WindowStates before;
    Qt::WindowStates after;
  } cases[] = {
      {Qt::WindowMaximized, Qt::WindowMaximized},
      {Qt::WindowMaximized | Qt::WindowMinimized, Qt::WindowMaximized},
      {Qt::WindowMinimized, Qt::WindowNoState},
      {Qt::WindowNoState, Qt::WindowNoState},
  };
  for (const auto& c : cases) {
    // Back to normal first, so that no case inherits a flag from the one before it. The events are
    // processed so that each state has taken effect before the next step.
    window->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    window->setWindowState(c.before);
    QApplication::processEvents();
    EXPECT_TRUE(window->Handover().HandleExecute(a));
    // WindowActive is masked out because it depends on which window has the focus, not on the
    // state being compared.
    EXPECT_EQ(window->windowState() & ~Qt::WindowActive, c.after) << c.before;
    EXPECT_TRUE(window->isVisible());
  }
  EXPECT_EQ(window->Documents().CurrentFile(), a);
}

TEST_F(LifetimeTest, WordWrapSettingAppliesOnceAtStart) {
  // Saved before Start, since the window reads the store while starting. The setting, the menu's
  // check mark and the editor must then agree; a toggle applied twice would leave them off or at
  // odds.
  Settings s = DefaultSettings({});
  s.WordWrap = true;
  SaveSettings(s, "");
  Start();
  EXPECT_TRUE(window->settings.WordWrap);
  EXPECT_TRUE(window->Action("mnuWordWrap")->isChecked());
  EXPECT_TRUE(window->rich()->WordWrap());
}

TEST_F(LifetimeTest, AFirstRunsProjectViewShowsASite) {
  Start();
  ASSERT_TRUE(window->FirstRun);
  QApplication::processEvents();
  // The limits follow the screen the test runs on: an available area of 1920 by 1080 asks for a
  // project view at least 480 wide and 360 high.
  QRect area = window->screen()->availableGeometry();
  EXPECT_TRUE(window->isMaximized());
  EXPECT_GE(window->Views().panes().project->height(), area.height() / 3) << "rows enough for a site's folders";
  EXPECT_GE(window->Views().panes().project->width(), area.width() / 4);
  EXPECT_GT(window->rich()->height(), window->Views().panes().project->height()) << "the document keeps the larger part";
}

TEST_F(LifetimeTest, ViewTogglesAndPlacement) {
  Start();
  window->resize(900, 600);
  QApplication::processEvents();
  QWidget* tags = window->Views().panes().toolHold[1];
  int saved = window->settings.t2pos;
  // A saved position of 0 would make the move to the left edge, and the way back, impossible to
  // see.
  ASSERT_GT(saved, 0);
  window->Action("mnuFileToolbar")->trigger();
  EXPECT_TRUE(window->Views().panes().toolHold[0]->isHidden());
  EXPECT_EQ(tags->x(), 0) << "alone, the tag toolbar moves to the left edge";
  window->Action("mnuFileToolbar")->trigger();
  EXPECT_EQ(tags->x(), saved) << "and goes back when the file toolbar returns";

  window->Action("mnuProjectView")->trigger();
  EXPECT_TRUE(window->Views().panes().project->isHidden());
  // The editor's box reaches one pixel past the central widget on both sides: it starts at -1, as
  // checked below, so a width of 900 gives a box of 902.
  EXPECT_EQ(window->Views().PaneBox(window->rich()).width, window->centralWidget()->width() + 2);
  window->Action("mnuProjectView")->trigger();
  EXPECT_FALSE(window->Views().panes().project->isHidden());

  window->Action("mnuVertical")->trigger();
  EXPECT_TRUE(window->settings.PVertical);
  // Side by side, the editor starts two pixels past the project view's width; stacked, it goes
  // back to -1 at the left edge.
  EXPECT_EQ(window->Views().PaneBox(window->rich()).left, window->Views().panes().project->width() + 2);
  window->Action("mnuHorizontal")->trigger();
  EXPECT_FALSE(window->settings.PVertical);
  EXPECT_EQ(window->Views().PaneBox(window->rich()).left, -1);

  EXPECT_FALSE(window->Action("mnuKeepOnTop")->isChecked()) << "Keep On Top is off after every start";
  window->Action("mnuKeepOnTop")->trigger();
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(LifetimeTest, SizerDragsResizeThePanes) {
  Start();
  window->resize(900, 600);
  QApplication::processEvents();
  // The sizer takes two pixels between the panes: a project view 260 wide puts the list beside it
  // at 262.
  window->Views().DragSizerTo(260);
  EXPECT_EQ(window->Views().panes().project->width(), 260);
  EXPECT_EQ(window->Views().panes().plist->x(), 262);
  int treeTop = window->Views().panes().project->y();
  // The position is counted from the same origin as the project view's y, so treeTop is added to
  // get a height of 120. The editor's box then starts one pixel below that, at treeTop + 121.
  window->Views().DragSizer2To(treeTop + 120);
  EXPECT_EQ(window->Views().panes().project->height(), 120);
  EXPECT_EQ(window->Views().PaneBox(window->rich()).top, treeTop + 121);
}

TEST_F(LifetimeTest, EditorContextMenuHoldsTheMainSubmenus) {
  Start();
  QMenu* context = window->Edits().ContextMenu();
  ASSERT_NE(context, nullptr);
  auto actions = context->actions();
  // Fatal on purpose: the checks below index the list up to 4.
  ASSERT_EQ(actions.size(), 5);
  EXPECT_EQ(actions[0]->menu(), window->Menu("mnuEdit")) << "the very same submenu, not a copy";
  EXPECT_EQ(actions[1]->menu(), window->Menu("mnuHTML"));
  EXPECT_EQ(actions[2]->menu(), window->Menu("mnuCustom"));
  EXPECT_TRUE(actions[3]->isSeparator());
  EXPECT_EQ(actions[4]->text(), "C&ancel");
}
