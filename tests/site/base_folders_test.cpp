// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/base_folders.h"

#include "shared/registry.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

namespace {

// Checks the "Show Info" setting and the functions that build and take apart node keys. A key is a
// folder path, a "*" and a base folder number. The settings test writes through WriteShowInfo,
// then compares the raw registry text from Stored with what ReadShowInfo makes of it.
std::string Stored(const std::string& key, const char* value) {
  return RegReadString(RegRoot::LocalMachine, BaseFoldersKey() + (key.empty() ? "" : "\\" + key), value);
}

}  // namespace

TEST(BaseFolders, ShowInfo) {
  TempHome home;
  EXPECT_FALSE(ReadShowInfo());
  WriteShowInfo(true);
  EXPECT_EQ(Stored("", "Show Info"), "1");
  EXPECT_TRUE(ReadShowInfo());
  WriteShowInfo(false);
  EXPECT_EQ(Stored("", "Show Info"), "0");
}

TEST(NodeKeys, PiecesOfAKey) {
  struct Case {
    std::string key, path;
    int number;
    std::string suffix;
  };
  // The last "*" splits a key, so "/home/joe/a*b/c d*12" gives the path "/home/joe/a*b/c d" and
  // 12. Text that is no number counts as 0, but stays in the suffix.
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
  // Numbers above the given one drop by one: 3 becomes 2 for 1, but stays for 3.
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
  // "older" merely starts with "old", so the key comes back unchanged.
  EXPECT_EQ(RebasedKey("/web/older*2", "/web/old", "/web/new"), "/web/older*2");
}
