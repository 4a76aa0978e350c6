// SPDX-License-Identifier: GPL-3.0-or-later
// Without a window manager nothing activates the editor's window, and under one a window
// started minimised is neither activated nor painted: the start-up waits for neither.
#include "tests/app/x_editor_fixture.h"

#include "shared/settings_store.h"
#include "tests/support/x_client.h"

#include <signal.h>

namespace {

using BareX = XEditorTest;

TEST_F(BareX, TheFileLoadsTheWindowIsMaximisedAndTypingWorks) {
  std::string page = home.Write("a.htm", "<p>bare</p>\r\n");
  StoreLastRun("2");
  StartEditor({QString::fromStdString(page)});

  QString window = WaitForWindow("Tamberly - a.htm");
  ASSERT_FALSE(window.isEmpty()) << "the file loaded, the title as written";
  EXPECT_TRUE(WaitFor([&] { return Xdo({"search", "--onlyvisible", "--class", "larkpad"}) == QStringList{window}; }))
      << "the splash has closed";
  EXPECT_TRUE(Xdo({"getwindowgeometry", window}).contains("  Geometry: 1280x1024")) << "maximised without a manager";

  ASSERT_TRUE(OpenGotoLine(window)) << "a dialog's title as written too";
  Xdo({"key", "Escape"});
  EXPECT_TRUE(WaitFor([&] { return Windows("Goto Line..").isEmpty(); }));
  // Nobody else gives the keyboard back once the dialog has gone.
  EXPECT_TRUE(WaitFor([&] { return Xdo({"getwindowfocus"}) == QStringList{window}; }));
  Xdo({"type", "Z"});

  // Ending the session asks about the typed change; the logged answer is Yes, which saves.
  editor.terminate();
  ASSERT_TRUE(editor.waitForFinished(30000));
  EXPECT_EQ(ReadBytes(home.File("prompts.log")), "Save Changes?\tSave Changes to a.htm?\n");
  EXPECT_EQ(ReadBytes(page).rfind("Z<p>bare</p>", 0), 0u) << ReadBytes(page);
  SettingsStore kept(home.File("settings.store"));  // as the editor left it
  EXPECT_EQ(kept.Read("WIN.INI\\larkpad", "State").value_or(""), "2") << "still maximised";
  EXPECT_EQ(kept.Read("WIN.INI\\larkpad", "Pos").value_or(""), "1500,1500,9600,6000") << "its normal place kept";
}

// The session ending (SIGTERM, SIGHUP) while a message box or a dialog is open: each closes
// as its Cancel would, then the window closes as its close button does and asks about the
// unsaved page in a box of its own.
TEST_F(BareX, EndingTheSessionClosesTheOpenDialogsAndAsksAboutUnsavedWork) {
  std::string page = home.Write("a.htm", "<p>bare</p>\r\n");
  StartEditor({QString::fromStdString(page)}, false);
  ASSERT_TRUE(WaitFor([&] { return Windows("Tamberly").size() == 1; })) << "a first run offers its wizard";
  editor.terminate();
  ASSERT_TRUE(editor.waitForFinished(30000)) << "the offer does not keep the editor";
  EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(editor.exitCode(), 0);
  EXPECT_EQ(RegReadString(RegRoot::LocalMachine, SettingsKey("file"), "LastOpenFile"), page) << "the settings kept";

  StartEditor({QString::fromStdString(page)}, false);
  QString window = WaitForWindow("Tamberly - a.htm");
  ASSERT_FALSE(window.isEmpty());
  ASSERT_TRUE(OpenGotoLine(window));
  Xdo({"key", "Escape"});
  ASSERT_TRUE(WaitFor([&] { return Windows("Goto Line..").isEmpty() && Xdo({"getwindowfocus"}) == QStringList{window}; }));
  Xdo({"type", "Z"});
  Xdo({"key", "ctrl+g"});
  ASSERT_TRUE(WaitFor([&] { return Windows("Goto Line..").size() == 1; }));
  ::kill(static_cast<pid_t>(editor.processId()), SIGHUP);
  QString question = WaitForWindow("Save Changes?");
  ASSERT_FALSE(question.isEmpty()) << "the unsaved page is asked about";
  EXPECT_TRUE(Windows("Goto Line..").isEmpty()) << "the dialog closed first";
  Xdo({"windowfocus", "--sync", question});
  Xdo({"key", "n"});
  ASSERT_TRUE(editor.waitForFinished(30000));
  EXPECT_EQ(editor.exitCode(), 0);
  EXPECT_EQ(ReadBytes(page), "<p>bare</p>\r\n") << "No leaves the file as it was";
}

// A window manager shows a window started minimised only when the user restores it; the
// start-up must not wait for that either.
TEST_F(BareX, AWindowStartedMinimisedLoadsAtOnceUnderAWindowManager) {
  if (!StartWindowManager()) GTEST_SKIP() << "needs openbox (scripts/setup-deps installs it)";
  std::string page = home.Write("a.htm", "<p>minimised</p>\r\n");
  StoreLastRun("1");
  StartEditor({QString::fromStdString(page)});
  auto loaded = [&] { return Xdo({"search", "--name", "^Tamberly - a\\.htm$"}); };
  QString window = WaitForOne(loaded);
  ASSERT_FALSE(window.isEmpty()) << "the file loaded while minimised";
  EXPECT_TRUE(WaitFor([&] { return Xdo({"search", "--onlyvisible", "--class", "larkpad"}).isEmpty(); }))
      << "the splash has closed; the window is minimised";
  Xdo({"windowactivate", "--sync", window});
  EXPECT_TRUE(WaitFor([&] { return Windows("Tamberly - a.htm").size() == 1; }));
}

using KeyboardX = XEditorBothWays;

// Nobody else gives a new window the keyboard without a window manager: the editor takes
// it, so that its shortcuts and menu keys work without a click first.
TEST_P(KeyboardX, TheWindowHasTheKeyboardOnceItShows) {
  std::string page = home.Write("a.htm", "<p>keys</p>\r\n");
  StoreLastRun("2");
  StartEditor({QString::fromStdString(page)});
  QString window = WaitForWindow("Tamberly - a.htm");
  ASSERT_FALSE(window.isEmpty());
  // Pressed again while the start-up still holds the keys back; never a click or a focus.
  EXPECT_TRUE(WaitFor([&] {
    Xdo({"key", "ctrl+g"});
    return QTest::qWaitFor([&] { return Windows("Goto Line..").size() == 1; }, 1000);
  })) << "a Ctrl shortcut works";
  Xdo({"key", "Escape"});
  ASSERT_TRUE(WaitFor([&] { return Windows("Goto Line..").isEmpty(); }));
  ASSERT_TRUE(WaitFor([&] { return Xdo({"getwindowfocus"}) == QStringList{window}; }));
  Xdo({"key", "alt+f"});
  EXPECT_TRUE(WaitFor([&] { return Xdo({"search", "--onlyvisible", "--class", "larkpad"}).size() == 2; }))
      << "Alt+F opens the File menu";
  Xdo({"key", "Escape"});
  ASSERT_TRUE(Terminated());
  EXPECT_EQ(ReadBytes(home.File("prompts.log")), "") << "no key reached the page: nothing to ask about";
  EXPECT_EQ(ReadBytes(page), "<p>keys</p>\r\n");
}

// After a page opens the keys go to it, not to the folder tree as type-ahead: after a
// hand-over, and after the first run's wizard.
TEST_P(KeyboardX, ThePageHasTheKeyboardAfterItOpens) {
  std::string a = home.Write("a.htm", "<p>a</p>\r\n");
  std::string b = home.Write("b.htm", "<p>b</p>\r\n");
  StoreLastRun("2");
  QString window = StartWithKeyboard(a);
  ASSERT_FALSE(window.isEmpty());
  EXPECT_EQ(HandOver({QString::fromStdString(b)}).first, 0);
  ASSERT_FALSE(WaitForWindow("Tamberly - b.htm").isEmpty()) << "the file handed over is open";
  ASSERT_TRUE(WaitFor([&] { return Xdo({"getwindowfocus"}) == QStringList{window}; }));
  Xdo({"type", "Z"});
  ASSERT_TRUE(Terminated());
  EXPECT_EQ(ReadBytes(home.File("prompts.log")), "Save Changes?\tSave Changes to b.htm?\n") << "the page was typed in";
  EXPECT_EQ(ReadBytes(b), "Z<p>b</p>\r\n");
}

TEST_P(KeyboardX, ThePageHasTheKeyboardAfterTheFirstRunsWizard) {
  std::string a = home.Write("a.htm", "<p>a</p>\r\n");
  StartEditor({QString::fromStdString(a)});  // a first run: the offer is answered Yes, its default
  QString wizard = WaitForWindow("Add Base Folder");
  ASSERT_FALSE(wizard.isEmpty());
  Xdo({"windowfocus", "--sync", wizard});
  Xdo({"key", "Escape"});
  ASSERT_TRUE(WaitFor([&] { return Windows("Add Base Folder").isEmpty(); }));
  QString window = WaitForWindow("Tamberly - a.htm");
  ASSERT_TRUE(WaitFor([&] { return Xdo({"getwindowfocus"}) == QStringList{window}; }));
  Xdo({"type", "Z"});
  ASSERT_TRUE(Terminated());
  std::string log = ReadBytes(home.File("prompts.log"));
  EXPECT_NE(log.find("Save Changes?\tSave Changes to a.htm?\n"), std::string::npos) << log;
  EXPECT_EQ(ReadBytes(a), "Z<p>a</p>\r\n");
}

// A hand-over while a dialog is open brings the window forward with its dialog still above
// it and holding the keyboard; the file opens once the dialog has closed.
TEST_P(KeyboardX, AHandOverKeepsAnOpenDialogAboveItsWindow) {
  std::string a = home.Write("a.htm", "<p>a</p>\r\n");
  std::string b = home.Write("b.htm", "<p>b</p>\r\n");
  StoreLastRun("2");
  StartEditor({QString::fromStdString(a)});
  QString window = WaitForWindow("Tamberly - a.htm");
  ASSERT_FALSE(window.isEmpty());
  ASSERT_TRUE(OpenGotoLine(window));
  QString dialog = WaitForWindow("Goto Line..");
  XClient client(x->display().toStdString());
  ASSERT_TRUE(client.Connected());
  EXPECT_EQ(HandOver({QString::fromStdString(b)}).first, 0);
  QTest::qWait(1000);  // what the hand-over does to the windows is done by then
  EXPECT_GT(client.StackingIndex(dialog.toUInt()), client.StackingIndex(window.toUInt())) << "the dialog is above";
  EXPECT_EQ(Xdo({"getwindowfocus"}), QStringList{dialog}) << "and has the keyboard";
  EXPECT_FALSE(Windows("Tamberly - a.htm").isEmpty()) << "nothing opens under the dialog";
  Xdo({"key", "Escape"});
  EXPECT_FALSE(WaitForWindow("Tamberly - b.htm").isEmpty()) << "the file opens once the dialog has closed";
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, KeyboardX, ::testing::Bool(), WindowManagerName);

}  // namespace
