// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/hand_off.h"

#include "editor/site/base_folders.h"
#include "editor/site/publish_handoff.h"
#include "shared/registry.h"
#include "shared/string_ops.h"
#include "tests/support/temp_home.h"

#include <sys/stat.h>

#include <tuple>

#include <gtest/gtest.h>

namespace {
int ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}
}  // namespace

TEST(HandOff, PublishWritesTheFourKeysPrivately) {
  TempHome home;
  PublishSite site{home.path() + "/web", "ftp.example.com", "joe", "pa55word", "", false, false};
  EXPECT_TRUE(PublishInfoIncomplete({site.baseDir, "", "joe", "x", "", false, false}));
  EXPECT_TRUE(PublishInfoIncomplete({site.baseDir, "h", "joe", "", "", false, false}));
  EXPECT_FALSE(PublishInfoIncomplete({site.baseDir, " SFTP://h", "joe", "", "", false, false})) << "the key logs in";
  EXPECT_TRUE(PublishInfoIncomplete({site.baseDir, "sftp://h", "", "", "", false, false}));
  EXPECT_FALSE(PublishInfoIncomplete(site));
  ASSERT_TRUE(WritePublishHandOff(site));
  std::string path = PublishHandOffPath();
  EXPECT_EQ(path, home.File("pub.ini"));
  EXPECT_EQ(ReadBytes(path), "[*]\r\nHost=ftp.example.com\r\nUser=joe\r\nPass=" + ScramblePassword("pa55word") +
                                 "\r\nAltDir=\r\n");
  EXPECT_EQ(ModeOf(path), 0600);
  EXPECT_EQ(ReadBytes(path).find("pa55word"), std::string::npos) << "never in the clear";
  HandOff read = ReadHandOff(path);
  EXPECT_EQ(read.pass, "pa55word");
  EXPECT_EQ(read.altDir, "");
  EXPECT_TRUE(read.files.empty());
}

TEST(HandOff, QuickPublishUpdatesAnUnreadFileKeyByKey) {
  TempHome home;
  std::string path = home.Write("pub.ini", "[Files]\r\n1=/old/1\r\n2=/old/2\r\n3=/old/3\r\nCount=3\r\n");
  ::chmod(path.c_str(), 0644);
  PublishSite site{"/home/u/Web", "127.0.0.1:2121", "joe", "pw", "public_html", true, false};
  ASSERT_TRUE(WriteQuickPublishHandOff(site, {"/home/u/Web/Index.htm", "/home/u/Web/img/a b.gif"}));
  EXPECT_EQ(ModeOf(path), 0600);
  std::string text = ReadBytes(path);
  EXPECT_NE(text.find("3=/old/3"), std::string::npos) << "numbered keys above Count stay";
  HandOff read = ReadHandOff(path);
  EXPECT_EQ(read.host, "127.0.0.1:2121");
  EXPECT_EQ(read.baseDir, "/home/u/Web");
  EXPECT_EQ(read.altDir, "public_html");
  EXPECT_TRUE(read.passive);
  EXPECT_FALSE(read.tls);
  EXPECT_EQ(read.files, (std::vector<std::string>{"/home/u/Web/Index.htm", "/home/u/Web/img/a b.gif"}));

  // No selected row: Count=0.
  ASSERT_TRUE(WriteQuickPublishHandOff({"/w", "h", "u", "p", "", false, false}, {}));
  EXPECT_TRUE(ReadHandOff(path).files.empty());
  EXPECT_FALSE(ReadHandOff(path).passive) << "a stale option is reset";
  RemoveHandOff(path);
  EXPECT_EQ(ModeOf(path), -1);
}

// Folders and files whose names begin or end with a blank, and values in quotes, reach
// the publisher as they are.
TEST(HandOff, NamesWithBlanksAtTheirEndsArriveAsTheyAre) {
  TempHome home;
  PublishSite site{"/home/u/my site ", " ftp.example.com", "\"joe\"", " pw ", "www ", false, true};
  std::vector<std::string> files{"/home/u/my site /a.htm ", "/home/u/my site / b.htm", "/home/u/my site /'c'"};
  ASSERT_TRUE(WriteQuickPublishHandOff(site, files));
  HandOff read = ReadHandOff(PublishHandOffPath());
  EXPECT_EQ(read.baseDir, site.baseDir);
  EXPECT_EQ(read.host, site.host);
  EXPECT_EQ(read.user, site.user);
  EXPECT_EQ(read.pass, site.password);
  EXPECT_EQ(read.altDir, site.htmlDir);
  EXPECT_TRUE(read.tls);
  EXPECT_EQ(read.files, files);
}

// The publisher finds a site's connection wherever the editor lists the site, whatever
// the record's count holds: the two programs read one record by one rule.
TEST(HandOff, ThePublisherFindsEverySiteTheEditorLists) {
  const char* const counts[] = {"2", "40000", "x", " 2 ", "99999999999"};
  for (const char* count : counts) {
    TempHome home;
    BaseFolderList list;
    list.Append({"One", "/home/u/one", "ftp.one.example", "joe", "pw1", "www", true, false});
    list.Append({"Two", "/home/u/two/", "sftp://two.example:2222", "ann", "pw2", "", false, true});
    WriteBaseFolders(list);
    RegWriteString(RegRoot::LocalMachine, BaseFoldersKey() + "\\2", "CAFile", "/etc/ca.pem");
    RegWriteString(RegRoot::LocalMachine, BaseFoldersKey(), "Count", count);
    BaseFolderList read = ReadBaseFolders();
    ASSERT_EQ(read.Count(), 2) << count;
    for (const BaseFolder& folder : read.Entries()) {
      PublishProfile profile;
      profile.SetBaseDir(folder.baseDir);
      ASSERT_TRUE(ConnectionFromBaseFolders(profile)) << count << " " << folder.baseDir;
      EXPECT_TRUE(std::tie(profile.host, profile.user, profile.pass, profile.altDir, profile.passive, profile.tls) ==
                  std::tie(folder.ftpAddress, folder.userId, folder.password, folder.htmlDir, folder.passive, folder.tls))
          << count << " " << folder.baseDir;
      EXPECT_EQ(profile.caFile, folder.siteName == "Two" ? "/etc/ca.pem" : "");
    }
  }
}
