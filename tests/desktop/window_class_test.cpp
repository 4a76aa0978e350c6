// SPDX-License-Identifier: GPL-3.0-or-later
// The real programs' windows on an X server of their own carry the class their desktop
// entries name (StartupWMClass), so that the desktop ties each window to its entry: its
// icon and name in the task list, the end of the start-up notification. xprop reads it.
#include "tests/support/temp_home.h"
#include "tests/support/x_server.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

// The value of `key` in a desktop entry of the source tree.
std::string EntryValue(const std::string& entry, const std::string& key) {
  std::ifstream in(std::string(TAMBERLY_SOURCE_DIR "/desktop/") + entry);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return {};
}

}  // namespace

TEST(WindowClass, EachWindowCarriesItsEntrysClass) {
  if (QString missing = MissingXTools({"xdotool", "xprop"}); !missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  QString xdotool = QStandardPaths::findExecutable("xdotool"), xprop = QStandardPaths::findExecutable("xprop");
  XServer x;
  ASSERT_FALSE(x.display().isEmpty()) << "no free X display";
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", x.display());
  auto run = [&](const QString& program, const QStringList& arguments) { return RunOnDisplay(x.display(), program, arguments); };

  struct Case {
    const char* entry;
    QString program;  // publish goes on in publish-window for its window
    QStringList arguments;
    const char* title;
  } cases[] = {
      {"org.example.tamberly.publish.desktop", "publish", {"/b", "FOLDER"}, "Publisher"},
      {"org.example.tamberly.larkpad.desktop", "larkpad", {}, "Tamberly - New File"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    TempHome home(false);
    QProcessEnvironment programEnv = env;
    programEnv.insert("QT_QPA_PLATFORM", "xcb");
    programEnv.insert("TAMBERLY_HOME", QString::fromStdString(home.path()));
    programEnv.insert("TAMBERLY_PROMPT_LOG", QString::fromStdString(home.File("prompts.log")));
    QStringList arguments = c.arguments;
    arguments.replaceInStrings("FOLDER", QString::fromStdString(home.path()));
    QProcess program;
    program.setProcessEnvironment(programEnv);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(TAMBERLY_BIN_DIR "/") + c.program, arguments);
    ASSERT_TRUE(program.waitForStarted());
    QString window;
    QTest::qWaitFor(
        [&] {
          window = run(xdotool, {"search", "--onlyvisible", "--name", "^" + QRegularExpression::escape(c.title) + "$"})
                       .section('\n', 0, 0);
          return !window.isEmpty();
        },
        60000);
    ASSERT_FALSE(window.isEmpty()) << "no window titled " << c.title;
    QString wmClass = run(xprop, {"-id", window, "WM_CLASS"});
    std::string wanted = EntryValue(c.entry, "StartupWMClass");
    ASSERT_FALSE(wanted.empty());
    EXPECT_EQ(wmClass.toStdString(), "WM_CLASS(STRING) = \"" + wanted + "\", \"" + wanted + "\"");
    program.kill();
    program.waitForFinished();
  }
}
