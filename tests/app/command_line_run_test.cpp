// SPDX-License-Identifier: GPL-3.0-or-later
// The real editor started with editors' command lines: at a line (and column) given as
// +N, --line or FILE:LINE:COLUMN, also when the file is handed to an editor already
// running; with "-", holding standard input's text; and refusing a wrong command line
// before it looks for a display. On an X server of its own (the first free display of
// TAMBERLY_TEST_DISPLAYS) without a window manager; xdotool looks and types.
#include "editor/app/settings.h"
#include "shared/registry.h"
#include "tests/support/desktop_programs.h"
#include "tests/support/temp_home.h"
#include "tests/support/x_server.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class EditorRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QString missing = MissingXTools({"xdotool"}); !missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    xdotool = QStandardPaths::findExecutable("xdotool");
    x = std::make_unique<XServer>();
    ASSERT_FALSE(x->display().isEmpty()) << "no free X display";
    // Not a first run, which would offer its wizard.
    RegWriteString(RegRoot::LocalMachine, SettingsKey("editor"), "fontname", "Courier New");
  }
  void TearDown() override {
    for (auto& editor : editors)
      if (editor->state() != QProcess::NotRunning) {
        editor->kill();
        editor->waitForFinished();
      }
    x.reset();
  }

  QProcess& StartEditor(const QStringList& arguments, const QByteArray& input = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", x->display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("TAMBERLY_HOME", QString::fromStdString(home.path()));
    env.insert("TAMBERLY_PROMPT_LOG", QString::fromStdString(home.File("prompts.log")));
    auto& editor = *editors.emplace_back(std::make_unique<QProcess>());
    editor.setProcessEnvironment(env);
    editor.setWorkingDirectory(QString::fromStdString(home.path()));
    editor.start(QStringLiteral(TAMBERLY_BIN_DIR "/larkpad"), arguments);
    EXPECT_TRUE(editor.waitForStarted());
    editor.write(input);
    editor.closeWriteChannel();
    return editor;
  }

  QStringList Xdo(const QStringList& arguments) {
    return RunOnDisplay(x->display(), xdotool, arguments).split('\n', Qt::SkipEmptyParts);
  }
  // The window titled exactly `title` once there is one; empty when it never comes.
  QString WaitForWindow(const QString& title) {
    QString found;
    QTest::qWaitFor(
        [&] {
          QStringList windows = Xdo({"search", "--onlyvisible", "--name", "^" + QRegularExpression::escape(title) + "$"});
          if (windows.size() == 1) found = windows[0];
          return !found.isEmpty();
        },
        60000);
    return found;
  }
  // Goto Line opened and closed again on `window`: it opens only once the start-up is over
  // and the keys before it have been handled, and closing it gives the editor the keyboard.
  void RoundTrip(const QString& window) {
    auto gotoLine = [&] { return Xdo({"search", "--onlyvisible", "--name", "^Goto Line..$"}); };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          Xdo({"windowfocus", "--sync", window});
          Xdo({"key", "ctrl+g"});
          return QTest::qWaitFor([&] { return !gotoLine().isEmpty(); }, 2000);
        },
        60000));
    Xdo({"key", "Escape"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return gotoLine().isEmpty() && Xdo({"getwindowfocus"}) == QStringList{window}; },
                                20000));
  }
  // Types `text` into the editor of `window` and waits until it has taken it.
  void TypeInto(const QString& window, const QString& text) {
    RoundTrip(window);
    Xdo({"type", text});
    RoundTrip(window);
  }

  TempHome home;
  QString xdotool;
  std::unique_ptr<XServer> x;
  std::vector<std::unique_ptr<QProcess>> editors;
};

}  // namespace

TEST_F(EditorRun, OpensAtTheLineAskedForAndHandsTheLineOver) {
  std::string a = home.Write("a.htm", "one\r\ntwo\r\nthree\r\nfour\r\n");
  std::string b = home.Write("b.htm", "<p>1</p>\r\n<p>2</p>\r\n");
  QProcess& first = StartEditor({"+3", "a.htm"});
  QString window = WaitForWindow("Tamberly - a.htm");
  ASSERT_FALSE(window.isEmpty());
  TypeInto(window, "Z");

  // A second editor hands b.htm, at line 2, column 4, to the first and ends; the first asks
  // about its changes to a.htm (the logged answer, Yes, saves them) and opens b.htm there.
  QProcess& second = StartEditor({"b.htm:2:4"});
  ASSERT_TRUE(second.waitForFinished(30000));
  EXPECT_EQ(second.exitCode(), 0);
  ASSERT_EQ(WaitForWindow("Tamberly - b.htm"), window);
  TypeInto(window, "Y");
  first.terminate();
  ASSERT_TRUE(first.waitForFinished(30000));
  EXPECT_EQ(ReadBytes(a), "one\r\ntwo\r\nZthree\r\nfour\r\n");
  EXPECT_EQ(ReadBytes(b), "<p>1</p>\r\n<p>Y2</p>\r\n");
  EXPECT_EQ(ReadBytes(home.File("prompts.log")),
            "Save Changes?\tSave Changes to a.htm?\nSave Changes?\tSave Changes to b.htm?\n");
}

// The text of a pipe becomes a new page; F4 shows it in the browser through temp.htm. The
// editor already running gets nothing: the piped one has a window of its own.
TEST_F(EditorRun, StandardInputBecomesANewPage) {
  DesktopPrograms programs;
  programs.Add("tamberly-test-browser", {"x-scheme-handler/http", "x-scheme-handler/https"});
  std::string a = home.Write("a.htm", "<p>a</p>\r\n");
  StartEditor({"a.htm"});
  ASSERT_FALSE(WaitForWindow("Tamberly - a.htm").isEmpty());
  StartEditor({"-"}, "<p>caf\xE9 piped</p>\n");  // legacy 8-bit text
  QString piped = WaitForWindow("Tamberly - New File");
  ASSERT_FALSE(piped.isEmpty()) << "a window of its own";
  RoundTrip(piped);
  Xdo({"key", "F4"});
  ASSERT_FALSE(programs.WaitForStart("tamberly-test-browser").empty());
  EXPECT_EQ(ReadBytes(home.File("temp.htm")), "<p>caf\xC3\xA9 piped</p>\r\n");
  EXPECT_EQ(ReadBytes(a), "<p>a</p>\r\n");
}

// What is wrong is said before a display is looked for; what standard input cannot give
// is said before a window opens.
TEST(EditorCommandLineRun, RefusedWithoutAWindow) {
  TempHome home;
  struct Case {
    QStringList arguments;
    bool display;
    QByteArray input;
    int exitCode;
    const char* said;
  } cases[] = {
      {{"--bogus"}, false, {}, 2, "Unknown option 'bogus'"},
      {{"+3"}, false, {}, 2, "+3 names no file"},
      {{"--line", "x", "a.htm"}, false, {}, 2, "--line takes a number from 1 up"},
      {{"-", "a.htm"}, false, {}, 2, "is the one document"},
      {{"-"}, false, {}, 1, "larkpad needs a display"},
      {{"-"}, true, QByteArray("<p>\0</p>", 8), 1, "standard input holds binary data, not text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TAMBERLY_HOME", QString::fromStdString(home.path()));
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
    if (c.display) env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess editor;
    editor.setProcessEnvironment(env);
    editor.start(QStringLiteral(TAMBERLY_BIN_DIR "/larkpad"), c.arguments);
    ASSERT_TRUE(editor.waitForStarted());
    editor.write(c.input);
    editor.closeWriteChannel();
    ASSERT_TRUE(editor.waitForFinished(30000));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), c.exitCode);
    QByteArray said = editor.readAllStandardError();
    EXPECT_NE(said.indexOf(c.said), -1) << said.toStdString();
  }
}
