// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/site_records.h"

#include "shared/registry.h"
#include "shared/string_ops.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

namespace {

// Checks how a list of sites is kept in the store: a Count under the base folders key and one
// numbered subkey for each site. Stored and Store go to the registry directly, where an empty key
// name means the base key itself, so a test can look at what WriteBaseFolders wrote or build a
// state for ReadBaseFolders that a normal write would not produce. The usual path is to build a
// list, write it, look at the raw values and read it again. Passwords get the closest look, as
// each is either scrambled in the store or held by the keyring and then just marked.
std::string Stored(const std::string& key, const char* value) {
  return RegReadString(RegRoot::LocalMachine, BaseFoldersKey() + (key.empty() ? "" : "\\" + key), value);
}

// Writes one raw value and leaves Count and the other subkeys alone, which is what makes gaps,
// wrong counts and old layouts possible.
void Store(const std::string& key, const char* value, const std::string& text) {
  RegWriteString(RegRoot::LocalMachine, BaseFoldersKey() + (key.empty() ? "" : "\\" + key), value, text);
}

// Gives a filled-in site where the name, folder and password vary. Fields not named here keep
// their defaults, so a test sets passive or caFile itself when it needs them.
BaseFolder Site(const std::string& name, const std::string& dir, const std::string& password = "") {
  return {.siteName = name, .baseDir = dir, .ftpAddress = "ftp.example.com", .userId = "joe", .password = password,
          .htmlDir = "public_html"};
}

// Reduces a list to its folders in list order, so one comparison checks both which sites were read
// and how they are numbered.
std::vector<std::string> Dirs(const BaseFolderList& list) {
  std::vector<std::string> dirs;
  for (const auto& f : list.Entries()) dirs.push_back(f.baseDir);
  return dirs;
}

}  // namespace

TEST(SiteRecords, StoreRoundTripWithScrambledPassword) {
  TempHome home;
  BaseFolderList list;
  list.Append(Site("My Site", "/home/joe/Web", "pa55 word"));
  BaseFolder second = Site("Club", "/srv/club");
  // Set on the second site alone, so that reading them back also shows that one site's settings do
  // not spill over into the other.
  second.passive = true;
  second.caFile = "/etc/club.pem";
  list.Append(second);
  WriteBaseFolders(list);

  EXPECT_EQ(Stored("", "Count"), "2");
  EXPECT_EQ(Stored("1", "BaseDir"), "/home/joe/Web");
  EXPECT_EQ(Stored("1", "SiteName"), "My Site");
  EXPECT_EQ(Stored("1", "Remote Address"), "ftp.example.com");
  EXPECT_EQ(Stored("1", "UserID"), "joe");
  EXPECT_EQ(Stored("1", "HTML Dir"), "public_html");
  EXPECT_EQ(Stored("1", "Keyring"), "False");
  std::string scrambled = Stored("1", "Password");
  EXPECT_NE(scrambled, "pa55 word") << "never stored in the clear";
  EXPECT_EQ(scrambled.size(), std::string("pa55 word").size());
  EXPECT_EQ(Stored("2", "Password"), "") << "an empty password is stored empty";
  // Searches the whole file, since the password could also have slipped into some other value.
  EXPECT_EQ(home.Read("settings.store").find("pa55 word"), std::string::npos);

  BaseFolderList read = ReadBaseFolders();
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.At(1).password, "pa55 word");
  EXPECT_EQ(read.At(1).passwordPlace, PasswordPlace::Store);
  EXPECT_EQ(read.At(2).password, "");
  EXPECT_TRUE(read.At(2).passive);
  EXPECT_FALSE(read.At(1).passive);
  EXPECT_EQ(read.At(2).caFile, "/etc/club.pem");
  EXPECT_EQ(read.At(2).baseDir, "/srv/club");

  // After a removal the higher subkey stays behind, unread, and without its password.
  read.Remove(1);
  // Club has moved up to number 1, so Shop becomes 2 and Blog 3, and all three are written before
  // two are taken away again.
  read.Append(Site("Shop", "/srv/shop", "shop pw"));
  read.Append(Site("Blog", "/srv/blog", "blog pw"));
  WriteBaseFolders(read);
  // The highest goes first because a removal renumbers what follows: after Remove(2), Blog would
  // be number 2 and Remove(3) would miss it.
  read.Remove(3);
  read.Remove(2);
  WriteBaseFolders(read);
  EXPECT_EQ(Stored("", "Count"), "1");
  EXPECT_EQ(Stored("1", "SiteName"), "Club");
  EXPECT_EQ(Stored("3", "SiteName"), "Blog");
  EXPECT_EQ(Stored("3", "Password"), "") << "a removed site leaves no password behind";
  // The scrambled form must be gone too, as anyone with the program's own function can turn it
  // back into the password.
  EXPECT_EQ(home.Read("settings.store").find(ScramblePassword("blog pw")), std::string::npos);
  EXPECT_EQ(ReadBaseFolders().Count(), 1);

  read.Clear();
  WriteBaseFolders(read);
  EXPECT_EQ(Stored("", "Count"), "0");
  EXPECT_TRUE(ReadBaseFolders().Empty());
}

// Every damaged state of the store by the one rule: the count admits the numbered sites
// that are there, a count that is no number admits them all, and the next write puts
// them back as 1, 2 ... with their true count.
TEST(SiteRecords, DamagedStoresReadByOneRuleAndWriteBackCorrect) {
  struct Case {
    const char* what;
    const char* count;  // nullptr: no "Count" at all
    std::vector<std::string> subkeys;  // each holds BaseDir "/site" + its name
    std::vector<std::string> expected;
  };
  // An absent, empty or zero count gives no sites, while a count that is not a plain number, such
  // as "abc", "-1" or "2x", lets in all that are there. Zeros in front and spaces around are still
  // a number: "002" reads as 2. Subkeys count by their exact plain number, so "01" and "+2" are
  // passed over.
  const Case cases[] = {
      {"no count (a first run)", nullptr, {"1", "2"}, {}},
      {"an empty count", "", {"1"}, {}},
      {"zero", "0", {"1", "2"}, {}},
      {"a count below what is there", "2", {"1", "2", "3"}, {"/site1", "/site2"}},
      {"not a number", "abc", {"1", "2", "3"}, {"/site1", "/site2", "/site3"}},
      {"negative", "-1", {"1", "2"}, {"/site1", "/site2"}},
      {"a number and more", "2x", {"1", "2", "3"}, {"/site1", "/site2", "/site3"}},
      {"larger than present", "5", {"1", "2"}, {"/site1", "/site2"}},
      {"far larger than an int", "99999999999999999999", {"1", "2"}, {"/site1", "/site2"}},
      {"leading zeros", "002", {"1", "2", "3"}, {"/site1", "/site2"}},
      {"spaces around", " 2 ", {"1", "2", "3"}, {"/site1", "/site2"}},
      {"a gap", "3", {"1", "3"}, {"/site1", "/site3"}},
      {"a gap, not a number", "x", {"1", "4", "7"}, {"/site1", "/site4", "/site7"}},
      {"names that are no numbers", "abc", {"01", "1", "+2", "two", "-3", "3"}, {"/site1", "/site3"}},
      {"a count and nothing there", "3", {}, {}},
  };
  for (const Case& c : cases) {
    TempHome home;
    // Writing BaseDir is what makes the subkey exist. The folder carries the subkey's name, so
    // /site4 shows which one an entry was read from.
    for (const auto& name : c.subkeys) Store(name, "BaseDir", "/site" + name);
    if (c.count) Store("", "Count", c.count);
    BaseFolderList list = ReadBaseFolders();
    EXPECT_EQ(Dirs(list), c.expected) << c.what;
    WriteBaseFolders(list);
    EXPECT_EQ(Stored("", "Count"), std::to_string(c.expected.size())) << c.what;
    // After the write the gaps are closed: sites read from 1, 4 and 7 now stand under 1, 2 and 3,
    // still holding /site1, /site4 and /site7.
    for (size_t n = 1; n <= c.expected.size(); ++n) EXPECT_EQ(Stored(std::to_string(n), "BaseDir"), c.expected[n - 1]) << c.what;
    EXPECT_EQ(Dirs(ReadBaseFolders()), c.expected) << c.what << ": read again";
  }
}

TEST(SiteRecords, DuplicatesAreBothSitesAndTheFolderFindsTheFirst) {
  TempHome home;
  BaseFolderList list;
  list.Append(Site("Live", "/srv/web"));
  list.Append(Site("Other", "/srv/other"));
  // The same folder as the first site, written with a slash at the end. Both stay in the list, and
  // the lookup gives both numbers, lowest first.
  list.Append(Site("Test copy", "/srv/web/"));
  list.Append(Site("No folder", ""));
  WriteBaseFolders(list);
  BaseFolderList read = ReadBaseFolders();
  EXPECT_EQ(read.Count(), 4);
  EXPECT_EQ(BaseFoldersOf(read, "/srv/web"), (std::vector<int>{1, 3}));
  EXPECT_EQ(BaseFoldersOf(read, "/srv/./other/"), (std::vector<int>{2}));
  // The dots are worked out before comparing, so /srv/web/../other finds /srv/other. The test
  // makes none of these folders, so a match cannot depend on their being there.
  EXPECT_EQ(BaseFoldersOf(read, "/srv/web/../other"), (std::vector<int>{2}));
  EXPECT_TRUE(BaseFoldersOf(read, "/srv/Web").empty()) << "letter case names another folder here";
  EXPECT_TRUE(BaseFoldersOf(read, "/srv").empty());
  EXPECT_TRUE(BaseFoldersOf(read, "").empty()) << "a site without a folder is not the root's";

  BaseFolderList root;
  root.Append(Site("Everything", "/"));
  // An empty path stands for the root here, yet in the list above it found nothing. The site's own
  // folder must be "/" to match; an empty one matches no path.
  EXPECT_EQ(BaseFoldersOf(root, ""), (std::vector<int>{1})) << "the root, as the publisher holds it";
  EXPECT_EQ(BaseFoldersOf(root, "/"), (std::vector<int>{1}));
}

// Stores of older versions read the same, and what this one writes is what they read.
TEST(SiteRecords, OlderStoresAndTheKeyringMark) {
  TempHome home;
  Store("", "Count", "2");
  Store("1", "BaseDir", "/old");
  Store("1", "Password", ScramblePassword("old pw"));
  Store("2", "BaseDir", "/moved");
  // An empty value together with the mark means that the password is in the keyring and has not
  // been fetched, which is different from having no password. Site 1 has no Keyring value at all,
  // and its password is taken from the store.
  Store("2", "Password", "");
  Store("2", "Keyring", "True");
  BaseFolderList list = ReadBaseFolders();
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.At(1).password, "old pw");
  EXPECT_EQ(list.At(1).passwordPlace, PasswordPlace::Store);
  EXPECT_TRUE(list.At(1).HasPassword());
  EXPECT_EQ(list.At(2).passwordPlace, PasswordPlace::KeyringUnread);
  EXPECT_TRUE(list.At(2).HasPassword()) << "the keyring holds it";

  // An older version saved a password typed there: the store's value is the newer one.
  Store("2", "Password", ScramblePassword("typed later"));
  // The mark from before is still "True", so this shows that a password in the store wins over it.
  list = ReadBaseFolders();
  EXPECT_EQ(list.At(2).password, "typed later");
  EXPECT_EQ(list.At(2).passwordPlace, PasswordPlace::Store);

  // Written without a keyring, an unread keyring password keeps its mark and no value.
  list.Find(2)->password.clear();
  list.Find(2)->passwordPlace = PasswordPlace::KeyringUnread;
  // Find gives a pointer into the list, so this changes the entry itself. Its password is still
  // "old pw" in memory, and the write has to go by the place and leave the text out.
  list.Find(1)->passwordPlace = PasswordPlace::Keyring;
  WriteBaseFolders(list);
  EXPECT_EQ(Stored("1", "Password"), "") << "the keyring's password is never copied into the store";
  EXPECT_EQ(Stored("1", "Keyring"), "True");
  EXPECT_EQ(Stored("2", "Password"), "");
  EXPECT_EQ(Stored("2", "Keyring"), "True");
  EXPECT_EQ(home.Read("settings.store").find(ScramblePassword("old pw")), std::string::npos);
}

TEST(SiteRecords, ListNumbersEntriesFromOne) {
  BaseFolderList list;
  for (const char* name : {"a", "b", "c"}) list.Append(Site(name, std::string("/") + name));
  // The entries after the removed one move down: b becomes 1 and c becomes 2, which leaves 3
  // outside the list.
  list.Remove(1);
  EXPECT_EQ(list.At(1).siteName, "b");
  EXPECT_EQ(list.At(2).siteName, "c");
  EXPECT_FALSE(list.Valid(3));
  EXPECT_EQ(list.At(3).siteName, "") << "a number outside the list reads as an empty entry";
  EXPECT_EQ(list.Find(3), nullptr);
  // Removing a number outside the list does nothing, so the count stays at 2.
  list.Remove(7);
  EXPECT_EQ(list.Count(), 2);
}
