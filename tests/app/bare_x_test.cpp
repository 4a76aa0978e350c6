// SPDX-License-Identifier: GPL-3.0-or-later
// The real editor on an X server of its own. Without a window manager nothing activates
// its window, and under one a window started minimised is neither activated nor painted:
// the start-up waits for neither. The X server runs on the first free display of
// TAMBERLY_TEST_DISPLAYS ("160-169" unless set); xdotool looks and types.
#include "editor/app/settings.h"
#include "shared/registry.h"
#include "shared/settings_store.h"
#include "tests/support/temp_home.h"
#include "tests/support/x_desktop.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>

#include <functional>
#include <memory>

namespace {

class BareX : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!desktop.Start(why)) GTEST_SKIP() << why;
  }
  void TearDown() override {
    for (QProcess* process : {&editor, &windowManager}) {
      if (process->state() == QProcess::NotRunning) continue;
      process->kill();
      process->waitForFinished();
    }
    desktop.Stop();
  }

  QProcessEnvironment OnTheDisplay() const { return desktop.Environment(); }

  // With `logPrompts` false the editor shows its message boxes, for xdotool to answer.
  void StartEditor(const QStringList& arguments, bool logPrompts = true) {
    QProcessEnvironment env = OnTheDisplay();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("TAMBERLY_HOME", QString::fromStdString(home.path()));
    if (logPrompts) env.insert("TAMBERLY_PROMPT_LOG", QString::fromStdString(home.File("prompts.log")));
    editor.setProcessEnvironment(env);
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    editor.start(QStringLiteral(TAMBERLY_BIN_DIR "/larkpad"), arguments);
    ASSERT_TRUE(editor.waitForStarted());
  }

  // Openbox on the display, once it has taken over; false when it is not installed.
  bool StartWindowManager() {
    QString openbox = QStandardPaths::findExecutable("openbox");
    if (openbox.isEmpty()) return false;
    std::string ready = home.File("wm-ready");
    windowManager.setProcessEnvironment(OnTheDisplay());
    windowManager.start(openbox, {"--startup", QString::fromStdString("touch '" + ready + "'")});
    return windowManager.waitForStarted() && WaitFor([&] { return QFileInfo::exists(QString::fromStdString(ready)); });
  }

  QStringList Xdo(const QStringList& arguments) { return desktop.Xdo(arguments); }
  QStringList Windows(const QString& title) { return desktop.Windows(title); }
  bool WaitFor(const std::function<bool()>& condition) { return XDesktop::WaitFor(condition); }
  // The one window a search finds once it finds exactly one; empty when it never does. The
  // window is kept from the search that found it, since a later search on a loaded machine
  // may come back empty.
  QString WaitForOne(const std::function<QStringList()>& search) {
    QString found;
    WaitFor([&] {
      QStringList windows = search();
      if (windows.size() == 1) found = windows[0];
      return !found.isEmpty();
    });
    return found;
  }
  QString WaitForWindow(const QString& title) {
    return WaitForOne([&] { return Windows(title); });
  }
  // Ctrl+G on `window` until Goto Line shows: the window takes no keys while its start-up
  // runs, and the splash closing may take the keyboard's focus along.
  bool OpenGotoLine(const QString& window) {
    return WaitFor([&] {
      Xdo({"windowfocus", "--sync", window});
      Xdo({"key", "ctrl+g"});
      return QTest::qWaitFor([&] { return Windows("Goto Line..").size() == 1; }, 2000);
    });
  }

  TempHome home;
  XDesktop desktop;
  QProcess editor;
  QProcess windowManager;
};

// Not a first run (which would offer its wizard); the window's state last time.
void StoreLastRun(const char* state) {
  RegWriteString(RegRoot::LocalMachine, SettingsKey("editor"), "fontname", "Courier New");
  WinIniWrite("larkpad", "State", state);
  WinIniWrite("larkpad", "Pos", "1500,1500,9600,6000");
}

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

}  // namespace
