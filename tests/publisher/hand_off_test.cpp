// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/hand_off.h"

#include "editor/site/base_folders.h"
#include "editor/site/publish_handoff.h"
#include "platform/secret_store.h"
#include "shared/registry.h"
#include "shared/string_ops.h"
#include "tests/support/temp_home.h"

#include <sys/stat.h>

#include <tuple>

#include <gtest/gtest.h>

namespace {
// Sends sites through the hand-off file and back: the tests write with WritePublishHandOff or
// WriteQuickPublishHandOff, read with ReadHandOff, and compare raw text, file mode and parsed
// fields. One test goes through the registry instead, storing base folders and having
// ConnectionFromBaseFolders find each one again by its folder. Every test makes its TempHome
// first, because PublishHandOffPath resolves to pub.ini inside it. Site fills the connection
// fields alone; tests that need another tls or passwordPlace set it on the result.
BaseFolder Site(const std::string& dir, const std::string& host, const std::string& user, const std::string& password,
               const std::string& htmlDir = "", bool passive = false) {
  BaseFolder site;
  site.baseDir = dir;
  site.ftpAddress = host;
  site.userId = user;
  site.password = password;
  site.htmlDir = htmlDir;
  site.passive = passive;
  return site;
}

// The mask drops the file type bits, so the result compares directly with 0600. A result of -1
// means stat failed, which is how a test sees that the file is gone.
int ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}
}  // namespace

TEST(HandOff, PublishWritesTheFourKeysPrivately) {
  TempHome home;
  BaseFolder site = Site(home.path() + "/web", "ftp.example.com", "joe", "pa55word");
  EXPECT_TRUE(PublishInfoIncomplete(Site(site.baseDir, "", "joe", "x")));
  EXPECT_TRUE(PublishInfoIncomplete(Site(site.baseDir, "h", "joe", "")));
  // The leading blank and the upper-case scheme must not hide that this is SFTP, where a password
  // may be missing. The next line shows that a user is still required.
  EXPECT_FALSE(PublishInfoIncomplete(Site(site.baseDir, " SFTP://h", "joe", ""))) << "the key logs in";
  EXPECT_TRUE(PublishInfoIncomplete(Site(site.baseDir, "sftp://h", "", "")));
  BaseFolder inKeyring = Site(site.baseDir, "h", "joe", "");
  inKeyring.passwordPlace = PasswordPlace::KeyringUnread;
  EXPECT_FALSE(PublishInfoIncomplete(inKeyring)) << "the keyring holds it, read or not";
  EXPECT_FALSE(PublishInfoIncomplete(site));
  ASSERT_TRUE(WritePublishHandOff(site));
  std::string path = PublishHandOffPath();
  EXPECT_EQ(path, home.File("pub.ini"));
  // Comparing the whole file pins the key order, the CRLF line ends and that AltDir is written
  // even when it is empty.
  EXPECT_EQ(ReadBytes(path), "[*]\r\nHost=ftp.example.com\r\nUser=joe\r\nPass=" + ScramblePassword("pa55word") +
                                 "\r\nAltDir=\r\n");
  EXPECT_EQ(ModeOf(path), 0600);
  EXPECT_EQ(ReadBytes(path).find("pa55word"), std::string::npos) << "never in the clear";
  HandOff read = ReadHandOff(path);
  EXPECT_EQ(read.site.password, "pa55word");
  EXPECT_EQ(read.site.htmlDir, "");
  EXPECT_TRUE(read.files.empty());
}

TEST(HandOff, QuickPublishUpdatesAnUnreadFileKeyByKey) {
  TempHome home;
  // The old file lists three files and is readable by others. The write below lists two, so it
  // must cope with a leftover third entry and tighten the mode of a file that already exists.
  std::string path = home.Write("pub.ini", "[Files]\r\n1=/old/1\r\n2=/old/2\r\n3=/old/3\r\nCount=3\r\n");
  ::chmod(path.c_str(), 0644);
  BaseFolder site = Site("/home/u/Web", "127.0.0.1:2121", "joe", "pw", "public_html", true);
  ASSERT_TRUE(WriteQuickPublishHandOff(site, {"/home/u/Web/Index.htm", "/home/u/Web/img/a b.gif"}));
  EXPECT_EQ(ModeOf(path), 0600);
  std::string text = ReadBytes(path);
  EXPECT_NE(text.find("3=/old/3"), std::string::npos) << "numbered keys above Count stay";
  HandOff read = ReadHandOff(path);
  EXPECT_EQ(read.site.ftpAddress, "127.0.0.1:2121");
  EXPECT_EQ(read.baseDir, "/home/u/Web");
  EXPECT_EQ(read.site.htmlDir, "public_html");
  EXPECT_TRUE(read.site.passive);
  EXPECT_FALSE(read.site.tls);
  // The text still holds 3=/old/3, yet two paths come back: Count, now 2, bounds the list, not the
  // numbered keys.
  EXPECT_EQ(read.files, (std::vector<std::string>{"/home/u/Web/Index.htm", "/home/u/Web/img/a b.gif"}));

  // No selected row: Count=0.
  ASSERT_TRUE(WriteQuickPublishHandOff(Site("/w", "h", "u", "p"), {}));
  // Count=0 has to win over the numbered keys that earlier writes left in the file.
  EXPECT_TRUE(ReadHandOff(path).files.empty());
  EXPECT_FALSE(ReadHandOff(path).site.passive) << "a stale option is reset";
  RemoveHandOff(path);
  EXPECT_EQ(ModeOf(path), -1);
}

// Folders and files whose names begin or end with a blank, and values in quotes, reach
// the publisher as they are.
TEST(HandOff, NamesWithBlanksAtTheirEndsArriveAsTheyAre) {
  TempHome home;
  // Each value carries another hazard: a blank at the end, at the start, at both ends, or a pair
  // of quotes. A reader that trims values or strips quotes would change at least one of them.
  BaseFolder site = Site("/home/u/my site ", " ftp.example.com", "\"joe\"", " pw ", "www ");
  site.tls = true;
  std::vector<std::string> files{"/home/u/my site /a.htm ", "/home/u/my site / b.htm", "/home/u/my site /'c'"};
  ASSERT_TRUE(WriteQuickPublishHandOff(site, files));
  HandOff read = ReadHandOff(PublishHandOffPath());
  EXPECT_EQ(read.baseDir, site.baseDir);
  EXPECT_EQ(read.site.ftpAddress, site.ftpAddress);
  EXPECT_EQ(read.site.userId, site.userId);
  EXPECT_EQ(read.site.password, site.password);
  EXPECT_EQ(read.site.htmlDir, site.htmlDir);
  EXPECT_TRUE(read.site.tls);
  EXPECT_EQ(read.files, files);
}

// The publisher finds a site's connection wherever the editor lists the site, whatever
// the record's count holds: the two programs read one record by one rule.
TEST(HandOff, ThePublisherFindsEverySiteTheEditorLists) {
  // The counts are the right one, one far too high, a word, a padded number and one beyond 32
  // bits. Two sites are stored each time, so two must be found each time.
  const char* const counts[] = {"2", "40000", "x", " 2 ", "99999999999"};
  for (const char* count : counts) {
    TempHome home;
    BaseFolderList list;
    // The two records differ in every field, so a connection taken from the wrong one cannot pass.
    list.Append({"One", "/home/u/one", "ftp.one.example", "joe", "pw1", "www", true, false});
    list.Append({"Two", "/home/u/two/", "sftp://two.example:2222", "ann", "pw2", "", false, true});
    WriteBaseFolders(list);
    RegWriteString(RegRoot::LocalMachine, BaseFoldersKey() + "\\2", "CAFile", "/etc/ca.pem");
    // Written after WriteBaseFolders, so that this value is the one both readers meet.
    RegWriteString(RegRoot::LocalMachine, BaseFoldersKey(), "Count", count);
    BaseFolderList read = ReadBaseFolders();
    // Asserted before the loop, which would check nothing if the list came back empty.
    ASSERT_EQ(read.Count(), 2) << count;
    for (const BaseFolder& folder : read.Entries()) {
      PublishProfile profile;
      // Site Two was stored with a trailing "/"; the lookup must match it after SetBaseDir as
      // well.
      profile.SetBaseDir(folder.baseDir);
      std::string problem;
      ASSERT_EQ(ConnectionFromBaseFolders(profile, DesktopKeyring(), false, problem), SiteConnection::Found)
          << count << " " << folder.baseDir;
      // The six fields are compared in one go: a failure names the count and the folder, but not
      // the field that differs.
      EXPECT_TRUE(std::tie(profile.host, profile.user, profile.pass, profile.altDir, profile.passive, profile.tls) ==
                  std::tie(folder.ftpAddress, folder.userId, folder.password, folder.htmlDir, folder.passive, folder.tls))
          << count << " " << folder.baseDir;
      EXPECT_EQ(profile.caFile, folder.siteName == "Two" ? "/etc/ca.pem" : "");
    }
  }
}

TEST(HandOff, APasswordOfTheKeyringStaysThere) {
  TempHome home;
  // One pass has the password loaded, the other has it empty and unread. Both must give the same
  // file: an empty Pass and a mark that the keyring holds the password.
  for (PasswordPlace place : {PasswordPlace::Keyring, PasswordPlace::KeyringUnread}) {
    BaseFolder site = Site(home.path() + "/web", "ftp.example.com", "joe", place == PasswordPlace::Keyring ? "pa55word" : "");
    site.passwordPlace = place;
    ASSERT_TRUE(WritePublishHandOff(site));
    std::string text = ReadBytes(PublishHandOffPath());
    EXPECT_NE(text.find("Pass=\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find(ScramblePassword("pa55word")), std::string::npos) << "the file never holds it";
    HandOff read = ReadHandOff(PublishHandOffPath());
    // Even a password that was loaded when written reads back as unread, since the file carries
    // the mark and not the password.
    EXPECT_EQ(read.site.passwordPlace, PasswordPlace::KeyringUnread);
    EXPECT_EQ(read.site.password, "");
  }
  // The next site keeps its password in the store: the mark of the last one goes.
  ASSERT_TRUE(WriteQuickPublishHandOff(Site("/w", "h", "u", "p"), {}));
  HandOff read = ReadHandOff(PublishHandOffPath());
  EXPECT_EQ(read.site.passwordPlace, PasswordPlace::Store);
  EXPECT_EQ(read.site.password, "p");
}
