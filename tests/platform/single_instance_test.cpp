// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/single_instance.h"

#include "platform/instance_folder.h"
#include "tests/support/hang_guard.h"
#include "tests/support/other_user.h"
#include "tests/support/planted_channel.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QtCore/qtestsupport_core.h>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

// The client blocks, so it runs in another process (SingleInstanceClient below, told what
// to do by `variable`): this one keeps its event loop going meanwhile. Empty when the
// client passed, else its output.
std::string RunClient(const char* variable, const QString& value) {
  // Starts this same test program again, limited to the client test. That test carries the
  // DISABLED_ prefix to stay out of normal runs, so the second flag is needed to run it.
  QProcess client;
  client.setProgram(QCoreApplication::applicationFilePath());
  client.setArguments({"--gtest_filter=SingleInstanceClient.*", "--gtest_also_run_disabled_tests"});
  // Starts from this process's environment, so changes made by TempHome or ScopedEnv reach the
  // client too and it looks for the channel under the same settings.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(variable, value);
  client.setProcessEnvironment(env);
  client.start();
  if (!client.waitForStarted()) return "the client did not start";
  QEventLoop loop;
  QObject::connect(&client, &QProcess::finished, &loop, &QEventLoop::quit);
  // The loop ends when the client finishes or after 20 seconds. Meanwhile it lets a server in this
  // process accept and answer; a plain waitForFinished would leave the client waiting.
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  loop.exec();
  // The state is checked first, because after a timeout the client is still running and its exit
  // code says nothing.
  if (client.state() == QProcess::NotRunning && client.exitCode() == 0) return {};
  return "client failed: " + client.readAllStandardOutput().toStdString();
}

}  // namespace

TEST(SingleInstance, OneServerAnswersCommands) {
  TempHome home;
  QStringList received;
  // The reply depends on the command, "1" for activate and "0" for others, so the client can tell
  // that each answer belongs to its own request.
  InstanceServer server("test-channel", [&](const QByteArray& command) {
    received << QString::fromUtf8(command);
    return QByteArray(command == "activate" ? "1" : "0");
  });
  ASSERT_TRUE(server.Listen());
  InstanceServer second("test-channel", [](const QByteArray&) { return QByteArray(); });
  EXPECT_FALSE(second.Listen()) << "the name is taken while the first one lives";

  // The client splits the value at the line break into two commands. The second has a blank and a
  // non-ASCII letter, which must arrive unchanged.
  EXPECT_EQ(RunClient("TAMBERLY_CLIENT_COMMANDS", "activate\n/web/ä b.htm"), "");
  EXPECT_EQ(received, (QStringList{"activate", "/web/ä b.htm"}));
}

TEST(SingleInstance, StaleSocketIsTakenOver) {
  TempHome home;
  // An ordinary file stands in for a socket whose owner is gone: it takes up the name, but nothing
  // accepts connections on it.
  home.Write("stale.socket", "");
  InstanceServer server("stale", [](const QByteArray&) { return QByteArray("ok"); });
  EXPECT_TRUE(server.Listen());
  // With no server on the channel the result is empty, which differs from an answer of zero bytes.
  EXPECT_FALSE(SendInstanceCommand("nobody-here", "activate", 200).has_value());
}

// A peer that takes the connection and answers a byte at a time, never a whole answer,
// must not hold the asker beyond its time limit (the editor asks the publisher so at exit).
TEST(SingleInstance, APeerThatDribblesCostsNoMoreThanTheTimeLimit) {
  HangGuard guard;
  TempHome home;
  QString socket = InstanceSocketPath("dribble");
  QProcess peer;
  // The peer sends one byte every 20 ms, so about 15 arrive within the 300 ms allowed below. A
  // limit counted anew for each read would never run out; it has to cover the whole exchange.
  peer.start("python3", {"-c",
                         "import socket, sys, time\n"
                         "s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(1)\n"
                         "c, _ = s.accept(); c.sendall(b'\\0\\0\\0\\x64')\n"
                         "for _ in range(3000): c.sendall(b'x'); time.sleep(0.02)\n",
                         socket});
  ASSERT_TRUE(peer.waitForStarted());
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, 20000));
  EXPECT_EQ(SendInstanceCommand("dribble", "windows", 300), std::nullopt);
  peer.kill();
  peer.waitForFinished();
}

namespace {

// Gives the permission bits of the path itself: lstat does not follow a link, so a link cannot
// pass with its target's mode. A failed call gives 0, which never equals the 0700 expected.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

// The channels' folder is the user's alone: one that another user made first, a link, or
// one others may enter is never used, and every copy of the programs finds the same one.
TEST(InstanceFolder, OnlyAFolderOfTheUsersOwnWithMode0700) {
  if (!CanBecomeOtherUsers()) GTEST_SKIP() << "needs root to plant another user's folders";
  TempHome scratch(false);
  const std::string uid = std::to_string(::geteuid());
  // One state of the disk before InstanceFolder is asked. plant changes the tmp and runtime
  // folders, which already exist when it runs, and runtimeSet decides whether XDG_RUNTIME_DIR
  // names the second one.
  struct Case {
    const char* name;
    std::function<void(const std::string& tmp, const std::string& runtime)> plant;
    bool runtimeSet;
    const char* expected;  // below tmp: "runtime", "fixed" (tamberly-UID) or "private" (tamberly-UID-XXXXXX)
  } cases[] = {
      {"the runtime folder", [](auto&, auto&) {}, true, "runtime"},
      {"no runtime folder: one of the user's own is made", [](auto&, auto&) {}, false, "fixed"},
      {"a runtime folder others may enter", [](auto&, auto& runtime) { ::chmod(runtime.c_str(), 0755); }, true, "fixed"},
      {"a runtime folder of another user",
       [](auto&, auto& runtime) { (void)!::chown(runtime.c_str(), kOtherUser, kOtherUser); }, true, "fixed"},
      {"the fixed name taken by another user first",
       [&](auto& tmp, auto&) {
         // mkdir's mode is reduced by the umask, so chmod sets it exactly. The owner changes last,
         // which leaves a folder that anyone may enter but that is not the user's.
         std::string fixed = tmp + "/tamberly-" + uid;
         ::mkdir(fixed.c_str(), 0777);
         ::chmod(fixed.c_str(), 0777);
         (void)!::chown(fixed.c_str(), kOtherUser, kOtherUser);
       },
       false, "private"},
      {"the fixed name a link to a folder of the user's own",
       [&](auto& tmp, auto&) {
         // The target would pass by itself, being the user's own with mode 0700, so the link alone
         // is the reason to refuse the name.
         std::string target = tmp + "/mine";
         ::mkdir(target.c_str(), 0700);
         (void)!::symlink(target.c_str(), (tmp + "/tamberly-" + uid).c_str());
       },
       false, "private"},
      {"the fixed name a file", [&](auto& tmp, auto&) { std::ofstream(tmp + "/tamberly-" + uid) << "x"; }, false, "private"},
      {"the user's own, made by an earlier version with mode 0755",
       [&](auto& tmp, auto&) {
         // The user's own folder with too wide a mode is kept and narrowed: the result is still
         // "fixed", and the mode check below wants 0700. A runtime folder with the same 0755 is
         // passed over instead.
         std::string fixed = tmp + "/tamberly-" + uid;
         ::mkdir(fixed.c_str(), 0755);
         ::chmod(fixed.c_str(), 0755);
       },
       false, "fixed"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own pair of folders, such as tmp1 and run1, so nothing planted for one is
    // found by the next.
    std::string tmp = scratch.File("tmp" + std::to_string(++n));
    std::string runtime = scratch.File("run" + std::to_string(n));
    ::mkdir(tmp.c_str(), 01777);
    ::chmod(tmp.c_str(), 01777);
    ::mkdir(runtime.c_str(), 0700);
    c.plant(tmp, runtime);
    // Unset because a private TAMBERLY_HOME would be chosen before the folders under test.
    ScopedEnv noHome("TAMBERLY_HOME", nullptr);
    ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", c.runtimeSet ? runtime.c_str() : nullptr);
    ScopedEnv tmpEnv("TMPDIR", tmp.c_str());
    std::string folder = InstanceFolder();
    std::string expected = c.expected;
    if (expected == "runtime") {
      EXPECT_EQ(folder, runtime);
    } else if (expected == "fixed") {
      EXPECT_EQ(folder, tmp + "/tamberly-" + uid);
    } else {
      // rfind with position 0 tests for a prefix. The six characters at the end differ from run to
      // run, so the total length is checked next: for uid "0" it is tmp plus 17 + 1 characters.
      EXPECT_EQ(folder.rfind(tmp + "/tamberly-" + uid + "-", 0), 0u) << folder;
      EXPECT_EQ(folder.size(), tmp.size() + std::string("/tamberly--XXXXXX").size() + uid.size()) << folder;
    }
    EXPECT_TRUE(IsPrivateFolder(folder)) << folder;
    EXPECT_EQ(ModeOf(folder), 0700u);
    // Matters most for the folder with the random ending: a second call has to find the one
    // already made, or two copies of a program would listen in different places.
    EXPECT_EQ(InstanceFolder(), folder) << "the next copy finds the same folder";
  }

  // TAMBERLY_HOME holds the channels when it is private too (tests, portable set-ups).
  std::string tmp = scratch.File("tmp-home");
  ::mkdir(tmp.c_str(), 01777);
  // With no runtime folder, the fixed name below tmp is the next choice once TAMBERLY_HOME is
  // refused.
  ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", nullptr);
  ScopedEnv tmpEnv("TMPDIR", tmp.c_str());
  std::string home = scratch.File("portable");
  {
    ScopedEnv homeEnv("TAMBERLY_HOME", home.c_str());
    // Nothing has created "portable" yet, so this call has to make it.
    EXPECT_EQ(InstanceFolder(), home) << "made, private, when missing";
    ::chmod(home.c_str(), 0755);
    // Unlike the fixed folder, a TAMBERLY_HOME with mode 0755 is passed over and not narrowed.
    EXPECT_EQ(InstanceFolder(), tmp + "/tamberly-" + uid) << "not once others may enter it";
  }
}

TEST(InstanceFolder, AChannelPlantedByAnotherUserReceivesNothing) {
  if (!CanBecomeOtherUsers()) GTEST_SKIP() << "needs root to become another user";
  TempHome scratch(false);
  ::chmod(scratch.path().c_str(), 0755);  // the other user reaches the shared tmp in it
  std::string tmp = scratch.File("tmp");
  ::mkdir(tmp.c_str(), 01777);
  ::chmod(tmp.c_str(), 01777);
  // This is the fixed name InstanceFolder tries when neither variable is set, so a program that
  // trusted the name alone would connect to the trap.
  std::string planted = tmp + "/tamberly-" + std::to_string(::geteuid());
  PlantedChannel trap(planted, "planted");
  ASSERT_TRUE(trap.Ready());

  ScopedEnv noHome("TAMBERLY_HOME", nullptr);
  ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", nullptr);
  ScopedEnv tmpEnv("TMPDIR", tmp.c_str());
  EXPECT_FALSE(InstanceRunning("planted")) << "the planted server is not taken for a running copy";
  // The reply repeats the command, so the client's check for "got /a.htm" proves that it reached
  // this server and not the planted one.
  InstanceServer server("planted", [](const QByteArray& command) { return "got " + command; });
  ASSERT_TRUE(server.Listen()) << "the channel opens in a private folder instead";
  // The slash is needed: a private folder's name begins with the planted one, as
  // "tamberly-0-XXXXXX" does with "tamberly-0", so without it the right path would look like the
  // wrong one.
  EXPECT_NE(InstanceSocketPath("planted").toStdString().rfind(planted + "/", 0), 0u);
  // The client works out the folder by itself in another process, so this also shows that both
  // sides arrive at the same private folder.
  EXPECT_EQ(RunClient("TAMBERLY_CLIENT_SEND", "planted"), "");
  EXPECT_EQ(trap.Received(), "") << "the other user received nothing";
}

// The crash of a hand-over answered late: the handler lets events run (as a question does)
// while its sender gives up and goes; the socket that goes with it must not be touched.
TEST(SingleInstance, AHandlerThatLetsEventsRunOutlivesItsSender) {
  TempHome home;
  int handled = 0;
  InstanceServer server("late", [&](const QByteArray& command) {
    ++handled;
    EXPECT_EQ(command, "/a.htm");
    // The nested loop runs for 300 ms inside the handler, long enough for the server to process
    // the sender's disconnection before the handler returns its answer.
    QEventLoop nested;
    QTimer::singleShot(300, &nested, &QEventLoop::quit);
    nested.exec();
    return QByteArray("queued");
  });
  ASSERT_TRUE(server.Listen());
  for (int i = 0; i < 3; ++i) {
    // Blocks this thread, so the server sees the request only after the sender has gone.
    EXPECT_EQ(SendInstanceCommand("late", "/a.htm", 100), std::nullopt);
    // Now the server gets to run. The 600 ms cover the handler's 300, so one round is over before
    // the next begins.
    QTest::qWait(600);
  }
  // A request is still handled when its sender has stopped waiting, so a missing answer does not
  // mean the command was ignored.
  EXPECT_EQ(handled, 3);
}

// Two displays must not share a channel, and one display must give the same scope however it is
// written: ":0", ":0.1" and "unix:0" all become "x0".
TEST(SingleInstance, TheChannelIsTheDisplays) {
  // A named platform decides first, then a Wayland display, then the X one. Of "wayland;xcb" the
  // first entry counts, and "xcb:nograb" loses its options. "localhost:10.0" drops the screen
  // number and gives "xlocalhost-10". Slashes and colons are replaced, so the scope can be part of
  // a file name.
  struct Case {
    const char* platform;
    const char* wayland;
    const char* x11;
    const char* scope;
  } cases[] = {
      {"", "", ":0", "x0"},
      {"", "", ":0.1", "x0"},
      {"", "", "unix:0", "x0"},
      {"", "", "localhost:10.0", "xlocalhost-10"},
      {"", "", ":220", "x220"},
      {"xcb", "wayland-0", ":1", "x1"},
      {"", "wayland-0", ":1", "wayland-0"},
      {"wayland", "", ":1", "wayland-0"},
      {"wayland;xcb", "wayland-1", "", "wayland-1"},
      {"", "/run/user/1000/wayland-0", "", "_run_user_1000_wayland-0"},
      {"offscreen", "", ":0", "offscreen"},
      {"xcb:nograb", "", "../../x:5", "x.._.._x-5"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " | " + c.wayland + " | " + c.x11);
    EXPECT_EQ(DisplayScope(c.platform, c.wayland, c.x11), c.scope);
  }
  // Both are unset so that they cannot outrank DISPLAY; ":3" is then the answer whenever the
  // arguments name no display.
  ScopedEnv platform("QT_QPA_PLATFORM", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  ScopedEnv x11("DISPLAY", ":3");
  EXPECT_EQ(CurrentDisplayScope({"larkpad", "a.htm"}), "x3");
  // The command line outranks the environment: a display or platform given there is what the
  // program will really open on.
  EXPECT_EQ(CurrentDisplayScope({"larkpad", "-display", ":7", "a.htm"}), "x7");
  EXPECT_EQ(CurrentDisplayScope({"larkpad", "-platform=offscreen"}), "offscreen");
  EXPECT_EQ(CurrentDisplayScope({"larkpad", "--", "-display", ":7"}), "x3") << "after --, files";
}

// Run by the tests above in a second process.
TEST(SingleInstanceClient, DISABLED_SendsCommands) {
  // The variable set by RunClient picks the part to play. This one sends a single command to the
  // named channel and needs the "got " reply.
  if (QString channel = qEnvironmentVariable("TAMBERLY_CLIENT_SEND"); !channel.isEmpty()) {
    ScopedEnv noRuntime("XDG_RUNTIME_DIR", nullptr);  // which this program's main sets
    // Asserted before sending, so a channel that was not found is reported as such and not as a
    // wrong answer.
    ASSERT_TRUE(InstanceRunning(channel));
    EXPECT_EQ(SendInstanceCommand(channel, "/a.htm"), QByteArray("got /a.htm"));
    return;
  }
  QStringList commands = qEnvironmentVariable("TAMBERLY_CLIENT_COMMANDS").split('\n');
  // Splitting an unset variable gives a list of one empty string, so running this test by hand
  // skips it instead of failing.
  if (commands.size() < 2) GTEST_SKIP();
  ASSERT_TRUE(InstanceRunning("test-channel"));
  // The order matters: the server answers "1" to activate, which RunClient's caller puts first,
  // and "0" to the path after it.
  EXPECT_EQ(SendInstanceCommand("test-channel", commands[0].toUtf8()), QByteArray("1"));
  EXPECT_EQ(SendInstanceCommand("test-channel", commands[1].toUtf8()), QByteArray("0"));
}
