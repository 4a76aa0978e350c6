// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/base_folders.h"

#include "shared/registry.h"
#include "shared/string_ops.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

namespace {

std::string Stored(const std::string& key, const char* value) {
  return RegReadString(RegRoot::LocalMachine, BaseFoldersKey() + (key.empty() ? "" : "\\" + key), value);
}

void Store(const std::string& key, const char* value, const std::string& text) {
  RegWriteString(RegRoot::LocalMachine, BaseFoldersKey() + (key.empty() ? "" : "\\" + key), value, text);
}

BaseFolder Site(const std::string& name, const std::string& dir, const std::string& password = "") {
  return {name, dir, "ftp.example.com", "joe", password, "public_html", false, false};
}

}  // namespace

TEST(BaseFolders, StoreRoundTripWithScrambledPassword) {
  TempHome home;
  BaseFolderList list;
  list.Append(Site("My Site", "/home/joe/Web", "pa55 word"));
  BaseFolder second = Site("Club", "/srv/club");
  second.passive = true;
  list.Append(second);
  WriteBaseFolders(list);

  EXPECT_EQ(Stored("", "Count"), "2");
  EXPECT_EQ(Stored("1", "BaseDir"), "/home/joe/Web");
  EXPECT_EQ(Stored("1", "SiteName"), "My Site");
  EXPECT_EQ(Stored("1", "Remote Address"), "ftp.example.com");
  EXPECT_EQ(Stored("1", "UserID"), "joe");
  EXPECT_EQ(Stored("1", "HTML Dir"), "public_html");
  std::string scrambled = Stored("1", "Password");
  EXPECT_NE(scrambled, "pa55 word") << "never stored in the clear";
  EXPECT_EQ(scrambled.size(), std::string("pa55 word").size());
  EXPECT_EQ(Stored("2", "Password"), "") << "an empty password is stored empty";
  EXPECT_EQ(home.Read("settings.store").find("pa55 word"), std::string::npos);

  BaseFolderList read = ReadBaseFolders();
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.At(1).password, "pa55 word");
  EXPECT_EQ(read.At(2).password, "");
  EXPECT_TRUE(read.At(2).passive);
  EXPECT_FALSE(read.At(1).passive);
  EXPECT_EQ(read.At(2).baseDir, "/srv/club");

  // After a removal the higher subkey stays behind, unread.
  read.Remove(1);
  WriteBaseFolders(read);
  EXPECT_EQ(Stored("", "Count"), "1");
  EXPECT_EQ(Stored("1", "SiteName"), "Club");
  EXPECT_EQ(Stored("2", "SiteName"), "Club");
  EXPECT_EQ(ReadBaseFolders().Count(), 1);

  read.Clear();
  WriteBaseFolders(read);
  EXPECT_EQ(Stored("", "Count"), "0");
  EXPECT_TRUE(ReadBaseFolders().Empty());
}

TEST(BaseFolders, DamagedCountsReadWhatIsThere) {
  struct Case {
    const char* count;
    int subkeys;  // "1" ... subkeys exist
    int expected;
  };
  const Case cases[] = {
      {"", 3, 0},       // no count: none, as on a first run
      {"0", 3, 0},      // none
      {"2", 3, 2},      // the third is ignored
      {"abc", 3, 3},    // not a number: the numbered subkeys that follow each other
      {"-1", 2, 2},
      {"99999", 2, 2},  // far above what is stored
      {"3", 0, 0},
  };
  for (const Case& c : cases) {
    TempHome home;
    for (int n = 1; n <= c.subkeys; ++n) Store(std::to_string(n), "BaseDir", "/site" + std::to_string(n));
    Store("", "Count", c.count);
    EXPECT_EQ(ReadBaseFolders().Count(), c.expected) << "Count=" << c.count;
  }
}

TEST(BaseFolders, ShowInfo) {
  TempHome home;
  EXPECT_FALSE(ReadShowInfo());
  WriteShowInfo(true);
  EXPECT_EQ(Stored("", "Show Info"), "1");
  EXPECT_TRUE(ReadShowInfo());
  WriteShowInfo(false);
  EXPECT_EQ(Stored("", "Show Info"), "0");
}

TEST(BaseFolders, ListNumbersEntriesFromOne) {
  BaseFolderList list;
  for (const char* name : {"a", "b", "c"}) list.Append(Site(name, std::string("/") + name));
  list.Remove(1);
  EXPECT_EQ(list.At(1).siteName, "b");
  EXPECT_EQ(list.At(2).siteName, "c");
  EXPECT_FALSE(list.Valid(3));
  EXPECT_EQ(list.At(3).siteName, "") << "a number outside the list reads as an empty entry";
  list.Remove(7);
  EXPECT_EQ(list.Count(), 2);
}

TEST(NodeKeys, PiecesOfAKey) {
  struct Case {
    std::string key, path;
    int number;
    std::string suffix;
  };
  const Case cases[] = {
      {"/home/joe/Web*2", "/home/joe/Web", 2, "*2"},
      {"/home/joe/a*b/c d*12", "/home/joe/a*b/c d", 12, "*12"},  // "*" is a legal name character here
      {"/*1", "/", 1, "*1"},                                    // the file system's root keeps its slash
      {"/no/star", "/no/star", 0, ""},
      {"/x*", "/x", 0, "*"},
      {"/x*y", "/x", 0, "*y"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NodePath(c.key), c.path) << c.key;
    EXPECT_EQ(NodeBaseNumber(c.key), c.number) << c.key;
    EXPECT_EQ(NodeKeySuffix(c.key), c.suffix) << c.key;
  }
  EXPECT_EQ(MakeNodeKey("/web", 3), "/web*3");
  EXPECT_EQ(ChildKey("/web*3", "img"), "/web/img*3");
  EXPECT_EQ(ChildKey("/*1", "tmp"), "/tmp*1");
  EXPECT_EQ(RenumberedKey("/web/img*3", 1), "/web/img*2");
  EXPECT_EQ(RenumberedKey("/web/img*3", 3), "/web/img*3");
  EXPECT_EQ(RenumberedKey("/a*b*1", 2), "/a*b*1");
}

TEST(NodeKeys, PathsWithinAndRebased) {
  EXPECT_TRUE(PathWithin("/web", "/web"));
  EXPECT_TRUE(PathWithin("/web/img", "/web"));
  EXPECT_TRUE(PathWithin("/web/img", "/web/"));
  EXPECT_FALSE(PathWithin("/website", "/web"));
  EXPECT_FALSE(PathWithin("/Web/img", "/web")) << "letter case names another folder here";
  EXPECT_TRUE(PathWithin("/anything", "/"));
  EXPECT_EQ(RebasedKey("/web/old/img*2", "/web/old", "/web/new"), "/web/new/img*2");
  EXPECT_EQ(RebasedKey("/web/old*2", "/web/old", "/web/new"), "/web/new*2");
  EXPECT_EQ(RebasedKey("/web/older*2", "/web/old", "/web/new"), "/web/older*2");
}
