// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find/search_lists.h"

#include "tests/support/hang_guard.h"
#include "tests/support/temp_home.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

// Runs the loading, saving and adding of text lists on files in a temporary folder. Loading trims
// blanks, drops blank lines and stops at a NUL byte, keeping the lines completed before it; a
// missing file gives an empty list. Saving ends each entry with CR LF and refuses a file that
// could not be read to its end. Adding works on the vector alone and skips an empty string or an
// entry that differs only in letter case.
TEST(SearchLists, LoadTrimsAndSkipsBlankLines) {
  TempHome home(false);
  std::string path = home.Write("find.mru", "  table  \r\n\r\n   \r\n<td>\r\nlast");
  EXPECT_EQ(LoadTextList(path), (std::vector<std::string>{"table", "<td>", "last"}));
  EXPECT_TRUE(LoadTextList(home.File("missing.mru")).empty());
}

TEST(SearchLists, WhatStopsTheReadingKeepsTheLinesBeforeItAndTheFile) {
  HangGuard guard;
  TempHome home(false);
  // The explicit length carries the bytes after the NUL into the file. The 30 bytes are the 29
  // written characters and the literal's own closing NUL.
  std::string withNul = home.Write("find.mru", std::string("table\r\n<td>\r\nbro\0ken\r\nafter\r\n", 30));
  EXPECT_EQ(LoadTextList(withNul), (std::vector<std::string>{"table", "<td>"}));
  EXPECT_FALSE(SaveTextList(withNul, {"table", "<td>", "new"})) << "a file not read to its end is not rewritten";
  EXPECT_EQ(ReadBytes(withNul).size(), 30u);

  std::string pipe = home.File("replace.mru");
  // Opening a FIFO for reading normally blocks until a writer comes, and none does here.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_TRUE(LoadTextList(pipe).empty());
  EXPECT_FALSE(SaveTextList(pipe, {"x"}));
}

TEST(SearchLists, EntriesAreCutToASaneLength) {
  TempHome home(false);
  std::string wide;
  // Each é is two bytes, so the entry is 2000 characters in 4000 bytes, and a cut counted in bytes
  // would come out half as long.
  for (int i = 0; i < 2000; ++i) wide += "\xC3\xA9";
  std::string path = home.Write("find.mru", std::string(50'000'000, 'x') + "\r\nshort\r\n" + wide + "\r\n");
  auto list = LoadTextList(path);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], std::string(kMaxListEntry, 'x'));
  EXPECT_EQ(list[1], "short");
  EXPECT_EQ(list[2].size(), kMaxListEntry * 2) << "characters, not bytes";
}

TEST(SearchLists, SaveWritesOneEntryALineAndAClearedListStaysCleared) {
  TempHome home(false);
  std::string path = home.File("replace.mru");
  ASSERT_TRUE(SaveTextList(path, {"one", "two"}));
  EXPECT_EQ(ReadBytes(path), "one\r\ntwo\r\n");
  ASSERT_TRUE(SaveTextList(path, {}));
  EXPECT_EQ(ReadBytes(path), "");
  EXPECT_TRUE(LoadTextList(path).empty());
}

TEST(SearchLists, AddIgnoresLetterCase) {
  std::vector<std::string> list{"table"};
  AddToTextList(list, "Table");
  AddToTextList(list, "");
  AddToTextList(list, "td");
  EXPECT_EQ(list, (std::vector<std::string>{"table", "td"}));
}
