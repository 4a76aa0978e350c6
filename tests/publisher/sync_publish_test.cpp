// SPDX-License-Identifier: GPL-3.0-or-later
// "publish --sync" run as the program itself, without a display, against a real server.
#include "shared/string_ops.h"
#include "shared/upload_record.h"
#include "tests/publisher/ftp_test_server.h"
#include "tests/publisher/publish_process.h"
#include "tests/support/temp_home.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class SyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.running()) << server.error();
    base = home.path() + "/site";
    Page("index.htm");
    Page("about/team.htm");
    Page("about/history/1999.htm");
    Binary("img/logo.gif", 3000);
    Binary("img/photos/beach.jpg", 200000);
    Page("css/site.css");
    StoreBaseFolder(1, base, server.address(), server.user(), server.password(), htmlDir);
  }
  void Page(const std::string& relative) {
    home.Write("site/" + relative, "<p>" + relative + "</p>\r\n<p>second line</p>\r\n");
  }
  void Binary(const std::string& relative, size_t size) {
    std::string bytes;
    std::mt19937 random(static_cast<unsigned>(size));
    for (size_t i = 0; i < size; ++i) bytes += static_cast<char>(random());
    home.Write("site/" + relative, bytes);
  }
  Finished Sync(QStringList more = {}) { return Publish(QStringList{"--sync", QString::fromStdString(base)} + more); }
  // A change the record can see: the file's time moves past the time it was sent.
  void Touch(const std::string& relative, const std::string& bytes) {
    std::string path = home.Write("site/" + relative, bytes);
    fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(5));
  }
  std::string Remote(const std::string& relative) const {
    return htmlDir.empty() ? relative : htmlDir + "/" + relative;
  }
  // The server holds exactly the site's files, each as the transfer type leaves it.
  void ExpectTheSameTree() {
    std::vector<std::string> local, remote;
    for (auto it = fs::recursive_directory_iterator(base); it != fs::recursive_directory_iterator(); ++it) {
      if (!it->is_regular_file()) continue;
      std::string relative = fs::relative(it->path(), base).string();
      local.push_back(Remote(relative));
      std::string bytes = ReadBytes(it->path().string());
      bool ascii = relative.size() > 4 && (relative.substr(relative.size() - 4) == ".htm" ||
                                           relative.substr(relative.size() - 4) == ".css");
      if (ascii) ReplaceAll(bytes, "\r\n", "\n");
      EXPECT_TRUE(server.Read(Remote(relative)) == bytes) << relative;
    }
    for (const auto& f : server.Files())
      if (htmlDir.empty() || f.compare(0, htmlDir.size() + 1, htmlDir + "/") == 0) remote.push_back(f);
    std::sort(local.begin(), local.end());
    EXPECT_EQ(remote, local);
  }
  // The commands the server got since the last call.
  std::vector<std::string> NewCommands() {
    std::vector<std::string> all = server.Commands(), found;
    for (size_t i = seen; i < all.size(); ++i) found.push_back(all[i].substr(all[i].find(' ') + 1));
    seen = all.size();
    return found;
  }
  static std::vector<std::string> Only(const std::vector<std::string>& commands, const std::string& command) {
    std::vector<std::string> found;
    for (const auto& c : commands)
      if (c.compare(0, command.size() + 1, command + " ") == 0) found.push_back(c);
    return found;
  }
  FtpTestServer server;
  TempHome home;
  std::string base;
  std::string htmlDir;
  size_t seen = 0;
};

class SyncIntoAFolderTest : public SyncTest {
 protected:
  void SetUp() override {
    htmlDir = "public_html";
    SyncTest::SetUp();
  }
};

}  // namespace

// The first sync sends everything, the second nothing (without even connecting); a
// changed and a deleted file then give exactly one send and one delete, and the server
// holds the site again.
TEST_F(SyncTest, SendsWhatChangedAndDeletesWhatWentAway) {
  Finished first = Sync();
  ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
  EXPECT_NE(first.out.find("6 files to send, 0 files unchanged."), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("Sync complete: 6 files sent."), std::string::npos) << first.out;
  ExpectTheSameTree();
  EXPECT_EQ(Only(NewCommands(), "STOR").size(), 6u);

  // The stamps say it all, binary files too: no connection is made.
  Finished second = Sync();
  EXPECT_EQ(second.exitCode, 0) << second.out << second.err;
  EXPECT_NE(second.out.find("0 files to send, 6 files unchanged."), std::string::npos) << second.out;
  EXPECT_EQ(NewCommands(), std::vector<std::string>{});

  Touch("about/team.htm", "<p>new team</p>\r\n");
  fs::remove(base + "/img/photos/beach.jpg");
  fs::remove(base + "/img/photos");
  Finished third = Sync({"--delete"});
  EXPECT_EQ(third.exitCode, 0) << third.out << third.err;
  std::vector<std::string> changed = NewCommands();
  EXPECT_EQ(Only(changed, "STOR"), std::vector<std::string>{"STOR /about/.team.htm.tamberly-upload"});
  EXPECT_EQ(Only(changed, "DELE"), std::vector<std::string>{"DELE /img/photos/beach.jpg"});
  EXPECT_NE(third.out.find("Deleted: img/photos/beach.jpg"), std::string::npos) << third.out;
  EXPECT_NE(third.out.find("Sync complete: 1 file sent, 1 file deleted."), std::string::npos) << third.out;
  EXPECT_FALSE(server.Exists("img/photos")) << "the emptied folder goes too";
  ExpectTheSameTree();
  auto record = ReadUploadRecord(home.File("files.dat"));
  EXPECT_EQ(record.size(), 6u);
}

// A dry run says what a sync would do, one line each, and changes nothing anywhere.
TEST_F(SyncTest, ADryRunChangesNothing) {
  ASSERT_EQ(Sync().exitCode, 0);
  Touch("index.htm", "<p>changed</p>\r\n");
  Page("news.htm");
  fs::remove_all(base + "/css");
  std::ofstream(server.root() + "/.stale.htm.tamberly-upload") << "a broken send";
  std::string record = home.Read("files.dat");
  std::vector<std::string> before = server.Files();
  NewCommands();
  Finished dry = Sync({"--dry-run", "--delete"});
  EXPECT_EQ(dry.exitCode, 0) << dry.out << dry.err;
  for (const char* line : {"send index.htm\n", "send news.htm\n", "delete .stale.htm.tamberly-upload\n",
                           "delete css/site.css\n", "delete css/\n",
                           "2 files to send, 2 files to delete, 4 files unchanged; a dry run, nothing was changed.\n"})
    EXPECT_NE(dry.out.find(line), std::string::npos) << line << "\n" << dry.out;
  EXPECT_EQ(server.Files(), before);
  EXPECT_EQ(home.Read("files.dat"), record);
  std::vector<std::string> commands = NewCommands();
  for (const char* changing : {"STOR", "DELE", "RMD", "MKD", "RNFR"}) EXPECT_TRUE(Only(commands, changing).empty()) << changing;
}

// A binary file of another size on the server (changed there, or broken by an earlier
// version, whose sends went straight to the real name) is sent again where the run looks
// at the server anyway: with --delete, and for a record of the time alone, which an
// earlier version wrote, until the file is sent once more. A page is not, since ASCII
// transfers change line ends. A changed binary file goes without any listing.
TEST_F(SyncTest, ABinaryFileOfAnotherSizeIsSentAgainWhereTheServerIsListed) {
  ASSERT_EQ(Sync().exitCode, 0);
  fs::resize_file(server.root() + "/img/photos/beach.jpg", 1000);
  std::ofstream(server.root() + "/index.htm", std::ios::app) << "edited on the server";
  NewCommands();
  Finished stamped = Sync();
  EXPECT_EQ(stamped.exitCode, 0) << stamped.out << stamped.err;
  EXPECT_EQ(NewCommands(), std::vector<std::string>{}) << "the stamps need no listing";

  Finished listed = Sync({"--delete"});
  EXPECT_EQ(listed.exitCode, 0) << listed.out << listed.err;
  EXPECT_EQ(Only(NewCommands(), "STOR"), std::vector<std::string>{"STOR /img/photos/.beach.jpg.tamberly-upload"});
  EXPECT_EQ(server.Read("img/photos/beach.jpg").size(), 200000u);

  // The record as an earlier version left it: times alone, of files older than a day.
  fs::resize_file(server.root() + "/img/photos/beach.jpg", 1000);
  for (auto it = fs::recursive_directory_iterator(base); it != fs::recursive_directory_iterator(); ++it)
    if (it->is_regular_file()) fs::last_write_time(it->path(), fs::file_time_type::clock::now() - std::chrono::hours(72));
  ASSERT_FALSE(fs::exists(home.File("files.dat.journal")) && fs::file_size(home.File("files.dat.journal")) > 0);
  std::string record = home.Read("files.dat");
  ASSERT_NE(record.find("[stamps]"), std::string::npos);
  home.Write("files.dat", record.substr(0, record.find("[stamps]")));
  NewCommands();
  Finished older = Sync();
  EXPECT_EQ(older.exitCode, 0) << older.out << older.err;
  std::vector<std::string> commands = NewCommands();
  EXPECT_EQ(Only(commands, "STOR"), std::vector<std::string>{"STOR /img/photos/.beach.jpg.tamberly-upload"});
  std::vector<std::string> looked = Only(commands, "MLSD");
  // (Listed side by side, in whatever order the connections get there.)
  std::sort(looked.begin(), looked.end());
  EXPECT_EQ(looked, (std::vector<std::string>{"MLSD /img", "MLSD /img/photos"}));
  EXPECT_EQ(server.Read("img/photos/beach.jpg").size(), 200000u);

  Touch("img/logo.gif", "GIF89a, another picture");
  Finished changed = Sync();
  EXPECT_EQ(changed.exitCode, 0) << changed.out << changed.err;
  commands = NewCommands();
  EXPECT_EQ(Only(commands, "STOR"), std::vector<std::string>{"STOR /img/.logo.gif.tamberly-upload"});
  EXPECT_EQ(Only(commands, "MLSD"), std::vector<std::string>{});
  EXPECT_EQ(server.Read("img/logo.gif"), "GIF89a, another picture");
}

// Deletes stay inside the site's remote folder, keep a folder that still holds something
// the site does not count as its own, and leave the editor's half-made saves alone.
TEST_F(SyncIntoAFolderTest, DeletesNeverLeaveTheSitesFolder) {
  Finished missing = Sync();
  EXPECT_EQ(missing.exitCode, 1) << "the remote folder is made only with --create-dirs";
  EXPECT_NE(missing.err.find("Answered: No"), std::string::npos) << missing.err;
  EXPECT_FALSE(server.Exists("public_html"));
  ASSERT_EQ(Sync({"--create-dirs"}).exitCode, 0);
  ExpectTheSameTree();
  std::ofstream(server.root() + "/outside.htm") << "not the site's";
  fs::create_directories(server.root() + "/public_html/attic/deeper");
  std::ofstream(server.root() + "/public_html/attic/deeper/old.htm") << "old";
  fs::create_directories(server.root() + "/public_html/kept");
  std::ofstream(server.root() + "/public_html/kept/.page.htm.a1B2c3.tamberly-tmp") << "an editor's half-made save";
  Finished removed = Sync({"--delete"});
  EXPECT_EQ(removed.exitCode, 0) << removed.out << removed.err;
  EXPECT_TRUE(server.Exists("outside.htm"));
  EXPECT_FALSE(server.Exists("public_html/attic"));
  EXPECT_TRUE(server.Exists("public_html/kept/.page.htm.a1B2c3.tamberly-tmp"));
  EXPECT_NE(removed.out.find("1 file deleted, 1 folder kept as something is left in it"), std::string::npos)
      << removed.out;
}

TEST_F(SyncTest, AFolderThatIsNoneIsABadRequest) {
  Finished r = Publish({"--sync", QString::fromStdString(home.File("nowhere"))});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("does not exist"), std::string::npos) << r.err;
  std::string unknown = home.path() + "/unknown";
  fs::create_directories(unknown);
  Finished none = Publish({"--sync", QString::fromStdString(unknown)});
  EXPECT_EQ(none.exitCode, 2) << none.err;
  EXPECT_NE(none.err.find("no publish information was handed over"), std::string::npos) << none.err;
}

// A site of pages only needs no listing: an unchanged one is done without a connection.
TEST(SyncPages, AnUnchangedSiteAsksNothingOfTheServer) {
  FtpTestServer server;
  ASSERT_TRUE(server.running()) << server.error();
  TempHome home;
  std::string base = home.path() + "/pages";
  for (const char* page : {"index.htm", "a/one.htm", "a/b/two.html"}) home.Write(std::string("pages/") + page, "<p>");
  StoreBaseFolder(1, base, server.address(), server.user(), server.password());
  ASSERT_EQ(Publish({"--sync", QString::fromStdString(base)}).exitCode, 0);
  size_t before = server.Commands().size();
  Finished again = Publish({"--sync", QString::fromStdString(base)});
  EXPECT_EQ(again.exitCode, 0) << again.out << again.err;
  EXPECT_NE(again.out.find("0 files to send, 3 files unchanged."), std::string::npos) << again.out;
  EXPECT_EQ(server.Commands().size(), before) << "no connection was made";
}

// A remote tree deeper than any site (as a server that lists a folder inside itself
// shows one) is walked only so far, with a message, and nothing is changed.
TEST_F(SyncTest, TheWalkOfTheRemoteTreeIsBounded) {
  std::string deep = server.root();
  for (int i = 0; i < 120; ++i) deep += "/d";
  fs::create_directories(deep);
  std::ofstream(deep + "/bottom.htm") << "b";
  Finished r = Sync({"--delete"});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.err.find("go deeper than 100 levels below the site's folder"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(deep + "/bottom.htm"));
  EXPECT_FALSE(server.Exists("index.htm")) << "nothing was sent";
}
