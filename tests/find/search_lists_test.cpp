#include "editor/find/search_lists.h"

#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

TEST(SearchLists, LoadTrimsAndSkipsBlankLines) {
  TempHome home(false);
  std::string path = home.Write("find.mru", "  table  \r\n\r\n   \r\n<td>\r\nlast");
  EXPECT_EQ(LoadTextList(path), (std::vector<std::string>{"table", "<td>", "last"}));
  EXPECT_TRUE(LoadTextList(home.File("missing.mru")).empty());
  EXPECT_TRUE(LoadTextList(home.Write("bin.mru", std::string("a\0b", 3))).empty());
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
