// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/file_system.h"

#include "shared/app_paths.h"
#include "shared/text_file.h"

#include "shared/prompter.h"
#include "tests/support/temp_home.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <gtest/gtest.h>

// Pins down the helpers for folders, file names, sizes and links, together with the seeding of the
// data folder. Tests that touch the disk work inside their own TempHome, while those for sorting,
// names, sizes and links compare fixed inputs with the expected text. Failure comes back as a
// value, such as false, an empty name or a length of 0, and ListSubfolders also reports a missing
// folder through the prompter. The order of calls matters where state is kept: ProfileRead and
// ProfileWrite remember files between calls, and a second SeedDataFolder does not restore what was
// removed.
TEST(FileSystem, DirectoryExists) {
  TempHome home(false);
  home.Write("file.htm", "x");
  EXPECT_TRUE(DirectoryExists(home.path()));
  EXPECT_TRUE(DirectoryExists(home.path() + "/"));
  EXPECT_FALSE(DirectoryExists(home.File("file.htm")));
  EXPECT_FALSE(DirectoryExists(home.File("missing")));
  EXPECT_FALSE(DirectoryExists(""));
}

TEST(FileSystem, ListSubfoldersSortedWithoutHiddenOnes) {
  TempHome home(false);
  for (auto name : {"Zeta", "alpha", "Beta", ".git", "with space", "*star"})
    std::filesystem::create_directory(home.File(name));
  home.Write("file.htm", "x");
  ScriptedPrompter prompter;
  // The leftover entry shows that the result replaces the list instead of being added to it.
  std::vector<std::string> list{"stale"};
  ASSERT_TRUE(ListSubfolders(home.path(), list, prompter));
  // The order ignores case, so alpha comes before Beta. The hidden .git is left out, and so is
  // file.htm, which is no folder.
  EXPECT_EQ(list, (std::vector<std::string>{"*star", "alpha", "Beta", "with space", "Zeta"}));
  // A folder without subfolders also gives false and an empty list, but without a message. The
  // return value alone therefore does not tell it from the missing folder below, which raises the
  // error.
  EXPECT_FALSE(ListSubfolders(home.File("alpha"), list, prompter));
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(prompter.asked.empty());
  EXPECT_FALSE(ListSubfolders(home.File("missing"), list, prompter));
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text, "Disk Not Ready!");
  EXPECT_EQ(prompter.asked[0].title, "Error");
  EXPECT_EQ(prompter.asked[0].icon, Icon::Critical);
}

TEST(FileSystem, SortTexts) {
  std::vector<std::string> list{"Zeta", "", "alpha", "Beta", "beta"};
  SortTexts(list);
  // Of two texts that differ only in case, the lower-case one goes first, although beta came after
  // Beta in the input. The empty text goes last, not first as a plain comparison would have it.
  EXPECT_EQ(list, (std::vector<std::string>{"alpha", "beta", "Beta", "Zeta", ""}));
}

TEST(FileSystem, DisplayNames) {
  // A name all in capitals is put into title case, while one with mixed case, such as Index.HTM,
  // stays as it is. Blanks at the ends go and a run of blanks becomes one: "MY  SITE" is shown as
  // "My Site".
  struct Case {
    const char* name;
    const char* shown;
  } cases[] = {{"INDEX", "Index"}, {"Index.HTM", "Index.HTM"}, {"MY  SITE", "My Site"},
               {"123", "123"},     {"", ""},                   {" LEAD ", "Lead"}};
  for (const auto& c : cases) EXPECT_EQ(DisplayName(c.name), c.shown) << c.name;
  EXPECT_EQ(TitleCaseWords("hello   wide world"), "Hello Wide World");
}

TEST(FileSystem, MakeNewFolderCountsUp) {
  TempHome home(false);
  EXPECT_EQ(MakeNewFolder(home.path()), "New Folder");
  std::filesystem::create_directory(home.File("New Folder 1"));
  // New Folder and New Folder 1 are both taken by now, so the count goes on to 2. The slash at the
  // end of the parent makes no difference.
  EXPECT_EQ(MakeNewFolder(home.path() + "/"), "New Folder 2");
  EXPECT_TRUE(DirectoryExists(home.File("New Folder 2")));
  EXPECT_EQ(MakeNewFolder(home.File("missing")), "") << "stops instead of counting for ever";
}

TEST(FileSystem, NewFileName) {
  TempHome home(false);
  EXPECT_EQ(NewFileName(home.path(), "untitled", "htm"), "untitled.htm");
  EXPECT_FALSE(std::filesystem::exists(home.File("untitled.htm"))) << "nothing created";
  home.Write("untitled.htm", "x");
  // A numbered name is also created on the spot, holding a single line end, whereas the plain name
  // above was only returned. That is why the next call moves on to "untitled 2.htm" by itself. The
  // extension may be given with or without its dot.
  EXPECT_EQ(NewFileName(home.path(), "untitled", ".htm"), "untitled 1.htm");
  EXPECT_EQ(ReadBytes(home.File("untitled 1.htm")), "\r\n");
  EXPECT_EQ(NewFileName(home.path(), "untitled", "htm"), "untitled 2.htm");
  EXPECT_EQ(NewFileName(home.File("missing"), "untitled", "htm"), "");
}

TEST(FileSystem, CreateBlankFileAndLength) {
  TempHome home(false);
  std::string path = home.Write("a.txt", "old content");
  CreateBlankFile(path);
  EXPECT_EQ(ReadBytes(path), " \r\n");
  // One blank, CR and LF make three bytes; the old content is gone.
  EXPECT_EQ(FileLength(path), 3);
  // A length of 0 does not tell an empty file from a missing one or a folder.
  EXPECT_EQ(FileLength(home.File("missing")), 0);
  EXPECT_EQ(FileLength(home.path()), 0);
  CreateBlankFile(home.File("missing/x.txt"));  // ignored
}

TEST(FileSystem, FileLengthBeyondTwoGigabytes) {
  TempHome home(false);
  std::string path = home.File("big.bin");
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // A sparse file takes no room on the disk.
  if (::truncate(path.c_str(), 5'000'000'000LL) != 0) GTEST_SKIP() << "no large files here";
  // 5,000,000,000 does not fit in 32 bits, so a narrower type anywhere on the way would give
  // another number.
  EXPECT_EQ(FileLength(path), 5'000'000'000LL);
}

TEST(FileSystem, FormatSize) {
  // Units are steps of 1000, so 999 stays in bytes and 1000 becomes 1 KB. Kilobytes are rounded to
  // whole numbers: 400 gives 0 KB and 1,234,567 gives 1,235 KB. Zero bytes come out with no digit
  // at all, and the unknown unit 3 gives an empty text.
  NumberSeparators english{",", "."}, german{".", ","};
  struct Case {
    int64_t count;
    int unit;
    const NumberSeparators& seps;
    const char* text;
  } cases[] = {
      {999, kSizeAutomatic, english, "999 bytes"},
      {1000, kSizeAutomatic, english, "1 KB"},
      {1'500'000, kSizeAutomatic, english, "1.50 MB"},
      {1'500'000, kSizeAutomatic, german, "1,50 MB"},
      {0, kSizeBytes, english, " bytes"},
      {1234567, kSizeBytes, english, "1,234,567 bytes"},
      {1234567, kSizeBytes, german, "1.234.567 bytes"},
      {400, kSizeKilobytes, english, "0 KB"},
      {1'234'567, kSizeKilobytes, english, "1,235 KB"},
      {5'000'000'000LL, kSizeMegabytes, english, "5,000.00 MB"},
      {123, 3, english, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatSize(c.count, c.unit, c.seps), c.text) << c.count;
}

TEST(FileSystem, ProfileReadAndWriteRememberTheirFiles) {
  TempHome home(false);
  std::string pub = home.File("pub.ini"), other = home.File("other.ini");
  ProfileWrite("Host", "Host", "ftp.example.com", pub);
  // With no file named, this goes to pub.ini, the file of the write before. Reads and writes keep
  // separate memories: the read of other.ini further down moves the one for reading and leaves the
  // one for writing.
  ProfileWrite("Host", "User", "me");
  EXPECT_EQ(ProfileRead("Host", "user", pub), "me");
  ProfileRead("x", "y", other);
  EXPECT_EQ(ProfileRead("Host", "Host"), "") << "reading remembers its own file";
  ProfileWrite("Host", "Dir", "/www");
  EXPECT_EQ(ProfileRead("Host", "Dir", pub), "/www") << "writing still goes to the file it named last";
}

TEST(FileSystem, RelativeLinks) {
  // The link climbs from the folder of the source page to the deepest shared folder and then goes
  // down: from /web/sub/deeper/ to /web/a.gif is two steps up, "../../a.gif". Case counts, so /Web
  // and /web are different folders, and blanks are not encoded.
  struct Case {
    const char* target;
    const char* from;
    const char* link;
  } cases[] = {
      {"/web/img/a.gif", "/web/sub/page.htm", "../img/a.gif"},
      {"/web/sub/b.gif", "/web/sub/page.htm", "b.gif"},
      {"/web/a.gif", "/web/sub/deeper/p.htm", "../../a.gif"},
      {"/web/sub/x/a.gif", "/web/p.htm", "sub/x/a.gif"},
      {"/web/My Pics/a b.gif", "/web/p.htm", "My Pics/a b.gif"},
      {"/Web/a.gif", "/web/p.htm", "../Web/a.gif"},
      {"/web/p.htm", "/web/p.htm", "p.htm"},
  };
  for (const auto& c : cases) EXPECT_EQ(RelativeLink(c.target, c.from), c.link) << c.target << " from " << c.from;
}

TEST(AppPaths, DefaultsAreSeededOnce) {
  TempHome home;
  SeedDataFolder();
  ASSERT_FALSE(InstalledDataFolder().empty());
  EXPECT_TRUE(FileExists(DataFile("autotag.dat")));
  std::filesystem::remove(DataFile("autotag.dat"));
  // The file is missing again at this point, so seeding cannot go by its absence alone.
  SeedDataFolder();
  EXPECT_FALSE(FileExists(DataFile("autotag.dat"))) << "a default the user removed stays removed";
}
