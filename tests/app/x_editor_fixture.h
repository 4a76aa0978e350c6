// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real editor on an X server of its own, without a window manager or under openbox.
// The X server runs on the first free display of TAMBERLY_TEST_DISPLAYS ("160-169" unless
// set); xdotool looks and types, as a person would.
#include "editor/app/settings.h"
#include "editor/app/startup.h"
#include "platform/single_instance.h"
#include "shared/registry.h"
#include "tests/support/temp_home.h"
#include "tests/support/x_server.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class XEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    xdotool = QStandardPaths::findExecutable("xdotool");
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || xdotool.isEmpty())
      GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup-deps installs them)";
    x = std::make_unique<XServer>();
    ASSERT_FALSE(x->display().isEmpty()) << "no free X display";
  }
  void TearDown() override {
    for (QProcess* process : {&editor, &windowManager}) {
      if (process->state() == QProcess::NotRunning) continue;
      process->kill();
      process->waitForFinished();
    }
    x.reset();
  }

  QProcessEnvironment OnTheDisplay(const QString& display = {}) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display.isEmpty() ? x->display() : display);
    env.remove("WAYLAND_DISPLAY");
    return env;
  }
  // The environment of a larkpad on the display.
  QProcessEnvironment EditorEnvironment(bool logPrompts, const QString& display = {}) const {
    QProcessEnvironment env = OnTheDisplay(display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("TAMBERLY_HOME", QString::fromStdString(home.path()));
    if (logPrompts) env.insert("TAMBERLY_PROMPT_LOG", QString::fromStdString(home.File("prompts.log")));
    return env;
  }

  // With `logPrompts` false the editor shows its message boxes, for xdotool to answer.
  void StartEditor(const QStringList& arguments, bool logPrompts = true) {
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    StartLarkpad(editor, arguments, EditorEnvironment(logPrompts));
  }
  void StartLarkpad(QProcess& process, const QStringList& arguments, const QProcessEnvironment& env) {
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TAMBERLY_BIN_DIR "/larkpad"), arguments);
    ASSERT_TRUE(process.waitForStarted());
  }
  // A second larkpad on the display, run to its end: its exit code, its error output.
  std::pair<int, std::string> HandOver(const QStringList& arguments, const QString& startupId = {},
                                       const QString& display = {}) {
    QProcess second;
    QProcessEnvironment env = EditorEnvironment(false, display);
    if (!startupId.isEmpty()) env.insert("DESKTOP_STARTUP_ID", startupId);
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(TAMBERLY_BIN_DIR "/larkpad"), arguments);
    if (!second.waitForStarted() || !second.waitForFinished(60000)) return {-1, "it did not end"};
    return {second.exitCode(), second.readAllStandardError().toStdString()};
  }
  // The channel of an editor on this display, as the test process reaches it.
  QString Channel() const { return EditorChannel(DisplayScope("xcb", "", x->display().toStdString())); }

  // Openbox on the display, once it has taken over; false when it is not installed.
  bool StartWindowManager() {
    QString openbox = QStandardPaths::findExecutable("openbox");
    if (openbox.isEmpty()) return false;
    std::string ready = home.File("wm-ready");
    windowManager.setProcessEnvironment(OnTheDisplay());
    EndWithTheTest(windowManager);
    windowManager.start(openbox, {"--startup", QString::fromStdString("touch '" + ready + "'")});
    return windowManager.waitForStarted() && WaitFor([&] { return QFileInfo::exists(QString::fromStdString(ready)); });
  }

  // xdotool's output, one entry per line; empty when it found nothing.
  QStringList Xdo(const QStringList& arguments, const QString& display = {}) {
    QProcess tool;
    tool.setProcessEnvironment(OnTheDisplay(display));
    tool.start(xdotool, arguments);
    tool.waitForFinished(20000);
    return QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  }
  // The visible windows of the editor titled exactly `title`.
  QStringList Windows(const QString& title, const QString& display = {}) {
    return Xdo({"search", "--onlyvisible", "--name", "^" + QRegularExpression::escape(title) + "$"}, display);
  }
  // Long enough for a start-up on a machine busy with other tests.
  bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 60000); }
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
  QString WaitForWindow(const QString& title, const QString& display = {}) {
    return WaitForOne([&] { return Windows(title, display); });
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
  // The editor started on `page`, its window found and holding the keyboard, as after a
  // click on it (Goto Line opened and closed again); the window, empty when that failed.
  QString StartWithKeyboard(const std::string& page, bool logPrompts = true) {
    StartEditor({QString::fromStdString(page)}, logPrompts);
    QString window = WaitForWindow("Tamberly - " + QFileInfo(QString::fromStdString(page)).fileName());
    if (window.isEmpty() || !OpenGotoLine(window)) return {};
    Xdo({"key", "Escape"});
    bool ready = WaitFor([&] { return Windows("Goto Line..").isEmpty() && Xdo({"getwindowfocus"}) == QStringList{window}; });
    return ready ? window : QString();
  }
  // Ends the editor as the session's end does; false when it did not end.
  bool Terminated() {
    editor.terminate();
    return editor.waitForFinished(30000);
  }
  // Answers the message box titled `title` with the key of one of its buttons.
  bool Answer(const QString& title, const QString& key) {
    QString box = WaitForWindow(title);
    if (box.isEmpty()) return false;
    Xdo({"windowfocus", "--sync", box});
    Xdo({"key", key});
    return WaitFor([&] { return Windows(title).isEmpty(); });
  }

  TempHome home;
  QString xdotool;
  std::unique_ptr<XServer> x;
  QProcess editor;
  QProcess windowManager;
};

// The same tests without a window manager and under openbox.
class XEditorBothWays : public XEditorTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    XEditorTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (GetParam() && !StartWindowManager()) GTEST_SKIP() << "needs openbox (scripts/setup-deps installs it)";
  }
};

inline std::string WindowManagerName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Openbox" : "Bare";
}

// Not a first run (which would offer its wizard); the window's state last time.
inline void StoreLastRun(const char* state) {
  RegWriteString(RegRoot::LocalMachine, SettingsKey("editor"), "fontname", "Courier New");
  WinIniWrite("larkpad", "State", state);
  WinIniWrite("larkpad", "Pos", "1500,1500,9600,6000");
}
