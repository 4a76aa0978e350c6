// SPDX-License-Identifier: GPL-3.0-or-later
// What a publisher left to run unattended must get right, run as the program itself
// against a real server: every edit is published, nothing private is, no link leads out
// of the site, and an empty base folder does not empty the site.
#include "shared/upload_record.h"
#include "tests/publisher/ftp_test_server.h"
#include "tests/publisher/publish_process.h"
#include "tests/support/temp_home.h"

#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class SafetyTest : public ::testing::Test {
 protected:
  explicit SafetyTest(FtpTestServer::Options options = {}) : server(options) {}
  void SetUp() override {
    ASSERT_TRUE(server.running()) << server.error();
    base = home.path() + "/site";
    home.Write("site/index.htm", "<p>home</p>\r\n");
    home.Write("site/about/team.htm", "<p>team</p>\r\n");
    home.Write("site/img/logo.gif", std::string(3000, 'g'));
    StoreBaseFolder(1, base, server.address(), server.user(), server.password());
  }
  Finished Sync(QStringList more = {}) { return Publish(QStringList{"--sync", QString::fromStdString(base)} + more); }
  std::vector<std::string> Stored() {
    std::vector<std::string> all = server.Commands(), found;
    for (size_t i = seen; i < all.size(); ++i) {
      std::string c = all[i].substr(all[i].find(' ') + 1);
      if (c.compare(0, 5, "RNTO ") == 0) found.push_back(c.substr(5));
    }
    seen = all.size();
    return found;
  }
  FtpTestServer server;
  TempHome home;
  std::string base;
  size_t seen = 0;
};

class ThrottledTest : public SafetyTest {
 protected:
  static FtpTestServer::Options Slow() {
    FtpTestServer::Options o;
    o.throttle = 100000;  // bytes a second
    return o;
  }
  ThrottledTest() : SafetyTest(Slow()) {}
};

// The publish program started and not waited for.
class Running {
 public:
  explicit Running(const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    process_.setProcessEnvironment(env);
    process_.start(TAMBERLY_PUBLISH_EXE, args);
  }
  Finished Wait() {
    Finished r;
    if (!process_.waitForFinished(60000)) {
      process_.kill();
      process_.waitForFinished();
      return r;
    }
    r.exitCode = process_.exitCode();
    r.out = process_.readAllStandardOutput().toStdString();
    r.err = process_.readAllStandardError().toStdString();
    return r;
  }

 private:
  QProcess process_;
};

}  // namespace

// A page saved while the run sends another file counts as changed: its record is the
// page as it was opened for sending, not the time the run noted it.
TEST_F(ThrottledTest, APageSavedWhileTheRunGoesIsSentByTheNextSync) {
  home.Write("site/a-large.gif", std::string(400000, 'x'));  // four seconds at this server's pace
  Running run({"--sync", QString::fromStdString(base), "--parallel", "2"});
  // Once the page is on the server (while the large file is still on its way) it is saved
  // again, to the same size.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!server.Exists("index.htm") && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(server.Exists("index.htm"));
  ASSERT_FALSE(server.Exists("a-large.gif")) << "the large file is still going";
  home.Write("site/index.htm", "<p>HOME</p>\r\n");
  Finished first = run.Wait();
  ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
  EXPECT_EQ(server.Read("index.htm"), "<p>home</p>\n");
  Stored();
  Finished second = Sync();
  EXPECT_EQ(second.exitCode, 0) << second.out << second.err;
  EXPECT_EQ(Stored(), std::vector<std::string>{"/index.htm"}) << second.out;
  EXPECT_EQ(server.Read("index.htm"), "<p>HOME</p>\n");
}

// A page removed on the server is sent again where the run lists its folder (here the
// whole tree, for --delete); a restored older copy is sent; a file dated in the future
// goes once.
TEST_F(SafetyTest, WhatTheServerLostAndWhatWasRestoredIsSentAgain) {
  std::string future = home.Write("site/future.htm", "<p>later</p>\r\n");
  fs::last_write_time(future, fs::file_time_type::clock::now() + std::chrono::hours(24 * 400));
  ASSERT_EQ(Sync().exitCode, 0);
  Stored();
  fs::remove(server.root() + "/about/team.htm");
  std::string index = base + "/index.htm";
  fs::last_write_time(index, fs::last_write_time(index) - std::chrono::hours(24 * 30));
  Finished again = Sync({"--delete"});
  EXPECT_EQ(again.exitCode, 0) << again.out << again.err;
  std::vector<std::string> stored = Stored();
  std::sort(stored.begin(), stored.end());
  EXPECT_EQ(stored, (std::vector<std::string>{"/about/team.htm", "/index.htm"})) << again.out;
  EXPECT_TRUE(server.Exists("about/team.htm"));
  Finished quiet = Sync({"--delete"});
  EXPECT_NE(quiet.out.find("0 files to send, 0 files to delete, 4 files unchanged."), std::string::npos) << quiet.out;
}

// The time zone of a run decides nothing: an edit made after a run in one zone is sent by
// a run in another.
TEST_F(SafetyTest, AChangeOfTimeZoneHidesNoEdit) {
  const char* before = std::getenv("TZ");
  std::string kept = before ? before : "";
  ::setenv("TZ", "Pacific/Kiritimati", 1);  // fourteen hours ahead
  Finished first = Sync();
  ASSERT_EQ(first.exitCode, 0) << first.err;
  home.Write("site/about/team.htm", "<p>the new team</p>\r\n");
  ::setenv("TZ", "America/Adak", 1);  // ten hours behind
  Stored();
  Finished second = Sync();
  if (before) ::setenv("TZ", kept.c_str(), 1);
  else ::unsetenv("TZ");
  EXPECT_EQ(second.exitCode, 0) << second.out << second.err;
  EXPECT_EQ(Stored(), std::vector<std::string>{"/about/team.htm"}) << second.out;
}

// Version control, environment files, backups and what the site's .publishignore and
// --exclude name never reach the server; the dry run says what it skips and why.
TEST_F(SafetyTest, NothingPrivateIsSent) {
  home.Write("site/.git/config", "[remote]\r\n\turl = https://token@example.invalid/site\r\n");
  home.Write("site/.env", "API_KEY=12345\r\n");
  home.Write("site/index.htm~", "an editor's backup");
  home.Write("site/art/cover.psd", "layers");
  home.Write("site/drafts/next.htm", "not yet");
  home.Write("site/.publishignore", "*.psd\n/drafts/\n");
  Finished dry = Sync({"--dry-run", "--exclude", "*.gif"});
  EXPECT_EQ(dry.exitCode, 0) << dry.out << dry.err;
  for (const char* line : {"skip .env: left out by the built-in list (.env)\n",
                           "skip .git/: left out by the built-in list (.git)\n",
                           "skip .publishignore: left out by the built-in list (.publishignore)\n",
                           "skip drafts/: left out by .publishignore line 2 (/drafts/)\n",
                           "skip index.htm~: left out by the built-in list (*~)\n",
                           "skip art/cover.psd: left out by .publishignore line 1 (*.psd)\n",
                           "skip img/logo.gif: left out by --exclude (*.gif)\n", "send index.htm\n",
                           "send about/team.htm\n"})
    EXPECT_NE(dry.out.find(line), std::string::npos) << line << dry.out;
  Finished real = Sync();
  EXPECT_EQ(real.exitCode, 0) << real.out << real.err;
  std::vector<std::string> files = server.Files();
  EXPECT_EQ(files, (std::vector<std::string>{"about/team.htm", "img/logo.gif", "index.htm"}));
  // And what is left out is not deleted either: it is not the site's to manage.
  std::ofstream(server.root() + "/.env") << "the server's own";
  EXPECT_EQ(Sync({"--delete"}).exitCode, 0);
  EXPECT_TRUE(server.Exists(".env"));

  // Rules that cannot be read stop the run before anything goes.
  fs::remove(base + "/.publishignore");
  fs::create_directories(base + "/.publishignore");
  Finished unreadable = Sync();
  EXPECT_EQ(unreadable.exitCode, 2);
  EXPECT_NE(unreadable.err.find(".publishignore cannot be read"), std::string::npos) << unreadable.err;
}

// A link to /etc/passwd inside the site is never published: not by a profile that lists
// it, not by a sync.
TEST_F(SafetyTest, ALinkOutOfTheSiteIsNeverPublished) {
  ASSERT_EQ(::symlink("/etc/passwd", (base + "/passwd.htm").c_str()), 0);
  home.Write("outside/secret.txt", "s");
  ASSERT_EQ(::symlink((home.path() + "/outside").c_str(), (base + "/home").c_str()), 0);
  std::string profile = home.Write("site.ppl", "[settings]\r\nversion=1.0\r\nbase=" + base + "\r\ntotal=3\r\n[files]\r\n1=" +
                                                   base + "/index.htm\r\n2=" + base + "/passwd.htm\r\n3=" + base +
                                                   "/home/secret.txt\r\n");
  Finished upload = Publish({"/u", QString::fromStdString(profile)});
  EXPECT_EQ(upload.exitCode, 1) << "not everything listed went: " << upload.out << upload.err;
  EXPECT_NE(upload.err.find(base + "/passwd.htm: a link that leads out of the site's folder"), std::string::npos)
      << upload.err;
  EXPECT_NE(upload.err.find(base + "/home/secret.txt: a link that leads out"), std::string::npos) << upload.err;
  EXPECT_EQ(server.Read("index.htm"), "<p>home</p>\n");
  EXPECT_FALSE(server.Exists("passwd.htm"));
  EXPECT_FALSE(server.Exists("home"));

  Finished sync = Sync({"--dry-run"});
  EXPECT_NE(sync.out.find("skip passwd.htm: a link that leads out of the site's folder"), std::string::npos) << sync.out;
  EXPECT_NE(sync.out.find("skip home: a link that leads out of the site's folder"), std::string::npos) << sync.out;
  EXPECT_EQ(Sync().exitCode, 0);
  EXPECT_FALSE(server.Exists("passwd.htm"));
  EXPECT_FALSE(server.Exists("home"));
}

// Over FTP a name with a line break or a backslash is skipped and named, and the run
// goes on with the others.
TEST_F(SafetyTest, NamesFtpCannotCarryAreSkippedAndNamed) {
  home.Write("site/two\nlines.htm", "x");
  home.Write("site/back\\slash.htm", "x");
  Finished dry = Sync({"--dry-run"});
  EXPECT_NE(dry.out.find("skip two\\nlines.htm: its name holds a line break"), std::string::npos) << dry.out;
  EXPECT_NE(dry.out.find("skip back\\slash.htm: its name holds a backslash"), std::string::npos) << dry.out;
  Finished real = Sync();
  EXPECT_EQ(real.exitCode, 0) << real.out << real.err;
  EXPECT_TRUE(server.Exists("index.htm"));
  EXPECT_NE(real.out.find("3 files to send, 0 files unchanged, 2 skipped."), std::string::npos) << real.out;
}

// An empty base folder (a disk that is not mounted) would delete the whole site: the
// delete is refused unless --max-delete allows it; so is one of more than half of it.
TEST_F(SafetyTest, ADeleteThatWouldEmptyTheSiteIsRefused) {
  ASSERT_EQ(Sync().exitCode, 0);
  fs::remove_all(base);
  fs::create_directories(base);
  Finished refused = Sync({"--delete"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("The sync would delete every file of the site on the server (3 files)"), std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("--max-delete 3"), std::string::npos) << refused.err;
  EXPECT_EQ(server.Files().size(), 3u) << "nothing was deleted";
  EXPECT_EQ(Sync({"--delete", "--dry-run"}).exitCode, 2) << "a dry run says the same";

  home.Write("site/index.htm", "<p>home</p>\r\n");
  Finished half = Sync({"--delete"});
  EXPECT_EQ(half.exitCode, 2);
  EXPECT_NE(half.err.find("would delete 2 of the site's 3 files on the server, more than half"), std::string::npos)
      << half.err;
  Finished tooFew = Sync({"--delete", "--max-delete", "1"});
  EXPECT_EQ(tooFew.exitCode, 2);
  EXPECT_NE(tooFew.err.find("more than --max-delete 1 allows"), std::string::npos) << tooFew.err;
  Finished allowed = Sync({"--delete", "--max-delete", "2"});
  EXPECT_EQ(allowed.exitCode, 0) << allowed.out << allowed.err;
  EXPECT_EQ(server.Files(), std::vector<std::string>{"index.htm"});
}
