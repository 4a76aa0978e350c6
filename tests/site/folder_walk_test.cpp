// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/folder_walk.h"

#include "tests/support/temp_home.h"

#include <unistd.h>

#include <filesystem>
#include <gtest/gtest.h>

namespace {
// Tests the folder listing and the size count that reads one folder per step, on real files in a
// temporary home. The formatter stands in for the caller's own: it marks unit 1 with "b" and any
// other unit with "a", so the expected size text shows which unit was asked for first.
std::string Format(int64_t count, int unit) { return std::to_string(count) + (unit == 1 ? "b" : "a"); }
}  // namespace

TEST(FolderWalk, FolderNamesSortedWithoutHiddenOnes) {
  TempHome home(false);
  for (const char* name : {"Zeta/x", "alpha/x", "BETA/x", ".git/x", "file.htm"}) home.Write(name, "");
  // Case is ignored in the order: by bytes "BETA" and "Zeta" would come before "alpha".
  EXPECT_EQ(*ListFolderNames(home.path()), (std::vector<std::string>{"alpha", "BETA", "Zeta"}));
  EXPECT_FALSE(ListFolderNames(home.File("missing")));
  EXPECT_TRUE(FolderReadable(home.path()));
  EXPECT_FALSE(FolderReadable(home.File("file.htm")));
}

TEST(FolderWalk, SizeCountOneFolderPerStep) {
  TempHome home(false);
  std::filesystem::create_directories(home.File("empty"));
  FolderSizeCount count;
  count.Start(home.File("empty"));
  EXPECT_TRUE(count.Step());
  // False means that no folder was left to read, so even an empty folder takes one true step.
  EXPECT_FALSE(count.Step());
  EXPECT_EQ(count.ContainsText(), "0 Files, 0 Folders");

  home.Write("site/index.htm", std::string(1500, 'x'));
  home.Write("site/.htaccess", "12345");
  home.Write("site/img/a.gif", std::string(500, 'g'));
  home.Write("site/img/deep/b.gif", "b");
  std::filesystem::create_directories(home.File("site/docs"));
  ASSERT_EQ(::symlink(home.File("site").c_str(), home.File("site/img/loop").c_str()), 0);
  count.Start(home.File("site"));
  int steps = 0, files = 0;
  while (count.Step([&] { ++files; })) ++steps;
  EXPECT_EQ(steps, 4) << "site, docs, img, img/deep; the link back up is not followed";
  EXPECT_EQ(count.files(), 5) << "the link counts as a file";
  EXPECT_EQ(files, 5);
  EXPECT_EQ(count.folders(), 4);
  // The start folder is in folders() but not in the text, hence 4 against 3.
  EXPECT_EQ(count.ContainsText(), "5 Files, 3 Folders");
  EXPECT_EQ(count.bytes(), 1500 + 5 + 500 + 1);
  EXPECT_EQ(count.SizeText(Format), std::to_string(count.bytes()) + "a (" + std::to_string(count.bytes()) + "b)");

  count.Start(home.File("missing"));
  EXPECT_TRUE(count.Step());
  EXPECT_EQ(count.ContainsText(), "0 Files, 0 Folders") << "a folder that cannot be read counts with nothing in it";
}
