// SPDX-License-Identifier: GPL-3.0-or-later
// Two real editor processes: the second hands its file to the first and ends.
#include "editor/app/settings.h"
#include "editor/app/startup.h"
#include "platform/single_instance.h"
#include "shared/registry.h"
#include "tests/support/other_user.h"
#include "tests/support/planted_channel.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>

#include <fstream>

namespace {

class Editor {
 public:
  using Adjust = std::function<void(QProcessEnvironment&)>;
  // `display` false runs it with no display at all; output is kept when `folder` is given
  // (the folder it starts in); `adjust` changes its environment last.
  Editor(const TempHome& home, const QStringList& arguments, bool display = true, const std::string& folder = {},
         const Adjust& adjust = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TAMBERLY_HOME", QString::fromStdString(home.path()));
    env.insert("TAMBERLY_PROMPT_LOG", QString::fromStdString(home.File("prompts.log")));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (!display)
      for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
    if (adjust) adjust(env);
    process.setProcessEnvironment(env);
    if (folder.empty()) {
      process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    } else {
      process.setWorkingDirectory(QString::fromStdString(folder));
    }
    process.start(QStringLiteral(TAMBERLY_BIN_DIR "/larkpad"), arguments);
    process.waitForStarted();
  }
  ~Editor() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished();
    }
  }
  // Waits for the process to end by itself; false when it is still running.
  bool Ends(int ms = 15000) { return process.waitForFinished(ms); }
  void Terminate() { process.terminate(); }

  QProcess process;
};

bool WaitUntil(const std::function<bool()>& condition, int ms = 15000) {
  QElapsedTimer timer;
  timer.start();
  // The condition is looked at before the clock, so one that already holds costs no wait. qWait
  // keeps this process's events running between looks, 50 ms apart.
  while (!condition()) {
    if (timer.elapsed() > ms) return false;
    QTest::qWait(50);
  }
  return true;
}

// The editors here run on the offscreen platform.
QString Channel() { return EditorChannel(DisplayScope("offscreen", "", "")); }

// A store of an earlier run: a first run offers its wizard, a dialog that the hand-overs
// would wait behind.
void NotAFirstRun() { RegWriteString(RegRoot::LocalMachine, SettingsKey("editor"), "fontname", "Courier New"); }

std::string LastOpenFile() {
  return RegReadString(RegRoot::LocalMachine, SettingsKey("file"), "LastOpenFile");
}

}  // namespace

TEST(SingleInstance, ASecondCopyHandsItsFileOverAndEnds) {
  TempHome home;
  std::string a = home.Write("a.htm", "<p>a</p>");
  std::string b = home.Write("my pages/b.htm", "<p>b</p>");
  NotAFirstRun();
  Editor first(home, {QString::fromStdString(a)});
  ASSERT_TRUE(WaitUntil([] { return InstanceRunning(Channel()); })) << "the first copy serves its channel";

  Editor second(home, {QString::fromStdString(b)});
  ASSERT_TRUE(second.Ends()) << "the second copy ends by itself";
  EXPECT_EQ(second.process.exitCode(), 0);

  Editor missing(home, {QString::fromStdString(home.File("nowhere.htm"))}, true, home.path());
  ASSERT_TRUE(missing.Ends());
  EXPECT_EQ(missing.process.exitCode(), 3) << "the file was not taken";
  EXPECT_EQ(missing.process.readAllStandardError().toStdString(),
            "larkpad: " + home.File("nowhere.htm") + " was not opened: the file does not exist.\n");
  ASSERT_TRUE(WaitUntil([&] { return ReadBytes(home.File("prompts.log")).find("Could not open") != std::string::npos; }));
  EXPECT_EQ(ReadBytes(home.File("prompts.log")),
            "Tamberly\tCould not open " + home.File("nowhere.htm") + ", the file does not exist.\n");

  Editor activate(home, {});
  ASSERT_TRUE(activate.Ends());

  first.Terminate();
  ASSERT_TRUE(first.Ends());
  EXPECT_EQ(LastOpenFile(), b) << "the first copy had the handed-over file open when it closed";
}

TEST(SingleInstance, SeveralCopiesWhenAllowed) {
  TempHome home;
  RegWriteString(RegRoot::LocalMachine, SettingsKey("window"), "MultipleInstances", "True");
  Editor first(home, {});
  ASSERT_TRUE(WaitUntil([] { return InstanceRunning(Channel()); }));
  Editor second(home, {});
  EXPECT_FALSE(second.Ends(1500)) << "a second full editor runs";
  second.Terminate();
  EXPECT_TRUE(second.Ends());
  first.Terminate();
  EXPECT_TRUE(first.Ends());
}

namespace {

// The first-run offer comes once start-up has opened the first document.
bool StartedUp(const TempHome& home) {
  return WaitUntil([&] { return ReadBytes(home.File("prompts.log")).find("first time") != std::string::npos; });
}

}  // namespace

// The session ending while the first run's wizard opens: SIGTERM and SIGHUP end the
// editor as its close button would, the settings kept.
TEST(Program, TerminateAndHangUpEndTheEditorWithItsWizardOpen) {
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    // A new home for each signal: the offer StartedUp waits for comes on a first run, and a kept
    // LastOpenFile could hide a lost save.
    TempHome home;
    std::string page = home.Write("a.htm", "<p>a</p>");
    Editor editor(home, {QString::fromStdString(page)});
    ASSERT_TRUE(StartedUp(home));
    ::kill(static_cast<pid_t>(editor.process.processId()), signal);
    ASSERT_TRUE(editor.Ends());
    // An unhandled SIGTERM or SIGHUP would kill the process and be reported as CrashExit.
    EXPECT_EQ(editor.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.process.exitCode(), 0);
    EXPECT_EQ(LastOpenFile(), page);
  }
}

TEST(SingleInstance, EachArgumentIsOnePath) {
  {
    TempHome home;
    std::string first = home.Write("my pages/a b.htm", "<p>a</p>");
    home.Write("my pages/c.htm", "<p>c</p>");
    Editor editor(home, {"a b.htm", "c.htm"}, true, home.File("my pages"));
    ASSERT_TRUE(StartedUp(home));
    editor.Terminate();
    ASSERT_TRUE(editor.Ends());
    EXPECT_EQ(LastOpenFile(), first) << "the first of two files, its blank kept";
  }
  TempHome home;
  std::string handed = home.Write("d.htm", "<p>d</p>");
  NotAFirstRun();
  Editor editor(home, {});
  ASSERT_TRUE(WaitUntil([] { return InstanceRunning(Channel()); }));
  Editor second(home, {"d.htm", "e.htm"}, true, home.path());
  ASSERT_TRUE(second.Ends());
  EXPECT_EQ(second.process.exitCode(), 0);
  EXPECT_NE(second.process.readAllStandardError().indexOf("Only one document is open at a time: 1 more file(s) not opened."),
            -1);
  editor.Terminate();
  ASSERT_TRUE(editor.Ends());
  EXPECT_EQ(LastOpenFile(), handed) << "the relative name was handed over made absolute";
}

TEST(Program, HelpAndVersionNeedNoDisplay) {
  TempHome home;
  struct Case {
    QStringList arguments;
    int exitCode;
    const char* output;
  } cases[] = {
      {{"--help"}, 0, "Usage: larkpad [options] [FILE...]"},
      {{"-style", "Fusion", "--version"}, 0, "larkpad 1.45"},
      {{"page.htm"}, 1, "larkpad needs a display"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    Editor run(home, c.arguments, false, home.path());
    ASSERT_TRUE(run.Ends());
    EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.process.exitCode(), c.exitCode);
    QByteArray output = run.process.readAllStandardOutput() + run.process.readAllStandardError();
    EXPECT_NE(output.indexOf(c.output), -1) << output.toStdString();
  }
  Editor wrong(home, {"--bogus"}, true, home.path());
  ASSERT_TRUE(wrong.Ends());
  EXPECT_EQ(wrong.process.exitCode(), 2);
  EXPECT_NE(wrong.process.readAllStandardError().indexOf("Unknown option 'bogus'"), -1);
}

TEST(SingleInstance, ANamedPipeHandedOverFreezesNothing) {
  TempHome home;
  std::string a = home.Write("a.htm", "<p>a</p>");
  std::string b = home.Write("b.htm", "<p>b</p>");
  std::string pipe = home.File("pipe.htm");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  RegWriteString(RegRoot::LocalMachine, SettingsKey("file"), "LastOpenFile", "");
  NotAFirstRun();
  Editor first(home, {QString::fromStdString(a)});
  ASSERT_TRUE(WaitUntil([] { return InstanceRunning(Channel()); }));

  Editor second(home, {QString::fromStdString(pipe)});
  ASSERT_TRUE(second.Ends()) << "the second copy hands the pipe over and ends";
  ASSERT_TRUE(WaitUntil([&] {
    return ReadBytes(home.File("prompts.log")).find("Could not open " + pipe + ", the file does not exist.") !=
           std::string::npos;
  })) << ReadBytes(home.File("prompts.log"));

  Editor third(home, {QString::fromStdString(b)});
  ASSERT_TRUE(third.Ends());
  first.Terminate();
  ASSERT_TRUE(first.Ends()) << "the first copy still answers";
  EXPECT_EQ(LastOpenFile(), b);
}

// A running editor that takes the connection and never answers (stopped, or stuck in long
// work): the second copy waits its time, then ends non-zero and says so.
TEST(SingleInstance, ASecondCopyEndsNonZeroWhenTheEditorDoesNotAnswer) {
  TempHome home;
  std::string page = home.Write("a.htm", "<p>a</p>");
  QProcess stuck;
  stuck.start("python3", {"-c",
                          "import socket, sys, time\n"
                          "s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(8)\n"
                          "held = []\n"
                          "while True: held.append(s.accept())\n",
                          InstanceSocketPath(Channel())});
  ASSERT_TRUE(stuck.waitForStarted());
  ASSERT_TRUE(WaitUntil([] { return InstanceRunning(Channel()); }));
  Editor second(home, {QString::fromStdString(page)}, true, home.path());
  ASSERT_TRUE(second.Ends(60000));
  EXPECT_EQ(second.process.exitCode(), 3);
  EXPECT_EQ(second.process.readAllStandardError().toStdString(),
            "larkpad: " + page + " was not opened: the running editor did not answer within 10 seconds; it may still "
            "open the file once it does.\n");
  stuck.kill();
  stuck.waitForFinished();
}

// With no runtime folder, another local user who made the channels' usual folder first
// (mode 0777, a server of theirs in it) neither keeps the editor from starting nor
// receives the files handed to it.
TEST(SingleInstance, AChannelFolderPlantedByAnotherUserIsNotUsed) {
  if (!CanBecomeOtherUsers()) GTEST_SKIP() << "needs root to become another user";
  TempHome home;
  ::chmod(home.path().c_str(), 0755);  // the other user reaches the shared tmp in it
  std::string tmp = home.File("tmp");
  ::mkdir(tmp.c_str(), 01777);
  ::chmod(tmp.c_str(), 01777);
  PlantedChannel trap(tmp + "/tamberly-" + std::to_string(::geteuid()), Channel().toStdString());
  ASSERT_TRUE(trap.Ready());
  // And the folder the toolkit falls back on without a runtime folder, so that it has none.
  std::string qtFallback = tmp + "/runtime-" + ::getpwuid(::geteuid())->pw_name;
  ASSERT_EQ(RunAsUser(kOtherUser, kOtherUser, [&] { return ::mkdir(qtFallback.c_str(), 0777) == 0 ? 0 : 1; }), 0);
  std::string a = home.Write("a.htm", "<p>a</p>");
  std::string b = home.Write("b.htm", "<p>b</p>");
  // A user's ordinary set-up: the store in the home folder, no runtime folder.
  auto ordinaryUser = [&](QProcessEnvironment& env) {
    env.remove("TAMBERLY_HOME");
    env.remove("XDG_RUNTIME_DIR");
    env.insert("TMPDIR", QString::fromStdString(tmp));
    env.insert("HOME", QString::fromStdString(home.File("user")));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(home.File("user/.config")));
    env.insert("XDG_DATA_HOME", QString::fromStdString(home.File("user/.local/share")));
  };
  const std::string store = home.File("user/.config/tamberly");
  {
    ScopedEnv storeHere("TAMBERLY_HOME", store.c_str());  // the store the editor reads and writes
    NotAFirstRun();
  }
  // The looks below see the channels as the editor does.
  ScopedEnv tmpEnv("TMPDIR", tmp.c_str());
  ScopedEnv noRuntime("XDG_RUNTIME_DIR", nullptr);
  ScopedEnv noHome("TAMBERLY_HOME", nullptr);
  Editor first(home, {QString::fromStdString(a)}, true, {}, ordinaryUser);
  ASSERT_TRUE(WaitUntil([] { return InstanceRunning(Channel()); })) << "the editor started";
  EXPECT_EQ(InstanceSocketPath(Channel()).toStdString().rfind(tmp + "/tamberly-" + std::to_string(::geteuid()) + "-", 0),
            0u)
      << "in a private folder of its own";
  Editor second(home, {QString::fromStdString(b)}, true, home.path(), ordinaryUser);
  ASSERT_TRUE(second.Ends());
  EXPECT_EQ(second.process.exitCode(), 0) << second.process.readAllStandardError().toStdString();
  EXPECT_FALSE(first.Ends(500)) << "the first editor took the file and runs on";
  first.Terminate();
  ASSERT_TRUE(first.Ends());
  EXPECT_EQ(trap.Received(), "") << "the other user received nothing";
  ScopedEnv storeHere("TAMBERLY_HOME", store.c_str());
  EXPECT_EQ(LastOpenFile(), b) << "the file handed over was open at the end";
}
