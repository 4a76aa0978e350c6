// Two real editor processes: the second hands its file to the first and ends.
#include "editor/app/settings.h"
#include "platform/single_instance.h"
#include "shared/registry.h"
#include "tests/support/temp_home.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace {

class Editor {
 public:
  Editor(const TempHome& home, const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TAMBERLY_HOME", QString::fromStdString(home.path()));
    env.insert("TAMBERLY_PROMPT_LOG", QString::fromStdString(home.File("prompts.log")));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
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
  while (!condition()) {
    if (timer.elapsed() > ms) return false;
    QTest::qWait(50);
  }
  return true;
}

std::string LastOpenFile() {
  return RegReadString(RegRoot::LocalMachine, SettingsKey("file"), "LastOpenFile");
}

}  // namespace

TEST(SingleInstance, ASecondCopyHandsItsFileOverAndEnds) {
  TempHome home;
  std::string a = home.Write("a.htm", "<p>a</p>");
  std::string b = home.Write("my pages/b.htm", "<p>b</p>");
  Editor first(home, {QString::fromStdString(a)});
  ASSERT_TRUE(WaitUntil([] { return InstanceRunning("larkpad"); })) << "the first copy serves its channel";

  Editor second(home, {QString::fromStdString(b)});
  ASSERT_TRUE(second.Ends()) << "the second copy ends by itself";
  EXPECT_EQ(second.process.exitCode(), 0);

  Editor missing(home, {QString::fromStdString(home.File("nowhere.htm"))});
  ASSERT_TRUE(missing.Ends());
  ASSERT_TRUE(WaitUntil([&] { return ReadBytes(home.File("prompts.log")).find("Could not open") != std::string::npos; }));
  // The first copy started on a fresh store, so it offered the base-folder wizard first.
  std::string log = ReadBytes(home.File("prompts.log"));
  std::string offer = log.substr(0, log.find('\n') + 1);
  EXPECT_EQ(offer.rfind("Tamberly\tSince this is your first time running Tamberly", 0), 0u) << log;
  EXPECT_EQ(log.substr(offer.size()),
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
  ASSERT_TRUE(WaitUntil([] { return InstanceRunning("larkpad"); }));
  Editor second(home, {});
  EXPECT_FALSE(second.Ends(1500)) << "a second full editor runs";
  second.Terminate();
  EXPECT_TRUE(second.Ends());
  first.Terminate();
  EXPECT_TRUE(first.Ends());
}

TEST(SingleInstance, ANamedPipeHandedOverFreezesNothing) {
  TempHome home;
  std::string a = home.Write("a.htm", "<p>a</p>");
  std::string b = home.Write("b.htm", "<p>b</p>");
  std::string pipe = home.File("pipe.htm");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  RegWriteString(RegRoot::LocalMachine, SettingsKey("file"), "LastOpenFile", "");
  Editor first(home, {QString::fromStdString(a)});
  ASSERT_TRUE(WaitUntil([] { return InstanceRunning("larkpad"); }));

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
