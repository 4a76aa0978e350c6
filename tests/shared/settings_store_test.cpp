// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/settings_store.h"

#include "shared/app_paths.h"
#include "shared/registry.h"
#include "tests/support/other_user.h"
#include "tests/support/temp_home.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {
// Exercises the settings store at two levels: through the registry-style calls, which work on the
// store at StorePath(), and through SettingsStore objects opened on that same path. TempHome gives
// a test its own place for the file, so a test builds its state from nothing, often by writing a
// damaged or hand-made store before the first read. Going to the file with ReadBytes, stat or a
// second SettingsStore shows what really reached the disk and not just what one object holds in
// memory. ParseStore and SerializeStore are also tried on plain text, without any file.
const std::string kEditor = std::string(kProductKey) + "\\editor";
}

TEST(Registry, WritesCreateKeysAndReadBack) {
  TempHome home;
  EXPECT_TRUE(RegWriteString(RegRoot::LocalMachine, kEditor + "\\deep\\new", "Flag", "True"));
  EXPECT_EQ(RegReadString(RegRoot::LocalMachine, kEditor + "\\deep\\new", "Flag"), "True");
  EXPECT_EQ(RegReadString(RegRoot::LocalMachine, "SOFTWARE\\emberfold\\TAMBERLY\\Editor\\Deep\\New", "flag"), "True")
      << "key paths and value names ignore letter case";
  EXPECT_EQ(RegReadString(RegRoot::LocalMachine, kEditor + "\\deep\\new", "Other"), "");
  EXPECT_EQ(RegReadString(RegRoot::CurrentUser, kEditor + "\\deep\\new", "Flag"), "") << "roots are apart";
  // The empty value name is a name like any other: it holds the key's default value, and the key
  // can have named values beside it.
  EXPECT_TRUE(RegWriteString(RegRoot::LocalMachine, kEditor, "", "mcd"));
  EXPECT_EQ(RegReadString(RegRoot::LocalMachine, kEditor, ""), "mcd");
}

TEST(Registry, ValuesAreTrimmedAndCutAtNul) {
  TempHome home;
  RegWriteString(RegRoot::LocalMachine, kEditor, "fontname", "  Courier New  ");
  // The length 3 is given because a plain literal would end at the NUL before the store ever saw
  // it. The read then gives "a", the part in front of the NUL.
  RegWriteString(RegRoot::LocalMachine, kEditor, "odd", std::string("a\0b", 3));
  RegWriteString(RegRoot::LocalMachine, kEditor, "lines", "one\r\ntwo \"quoted\" \\ back");
  EXPECT_EQ(RegReadString(RegRoot::LocalMachine, kEditor, "fontname"), "Courier New");
  EXPECT_EQ(RegReadString(RegRoot::LocalMachine, kEditor, "odd"), "a");
  EXPECT_EQ(RegReadString(RegRoot::LocalMachine, kEditor, "lines"), "one\r\ntwo \"quoted\" \\ back");
}

TEST(Registry, ListSubkeys) {
  TempHome home;
  std::string base = std::string(kProductKey) + "\\Base Folders";
  // Starts with an entry of its own so that a failed listing can be seen to leave the caller's
  // vector as it was, not cleared.
  std::vector<std::string> names{"untouched"};
  EXPECT_FALSE(RegListSubkeys(RegRoot::LocalMachine, base, names));
  RegWriteString(RegRoot::LocalMachine, base, "Count", "0");
  EXPECT_FALSE(RegListSubkeys(RegRoot::LocalMachine, base, names)) << "a key without subkeys";
  EXPECT_EQ(names, std::vector<std::string>{"untouched"});
  RegWriteString(RegRoot::LocalMachine, base + "\\2", "Name", "b");
  RegWriteString(RegRoot::LocalMachine, base + "\\1", "Name", "a");
  // An empty value under the empty name is still a write, so it makes the key and the key is
  // listed.
  RegWriteString(RegRoot::LocalMachine, base + "\\Empty", "", "");
  ASSERT_TRUE(RegListSubkeys(RegRoot::LocalMachine, base, names));
  // Key 2 was written before key 1, so the list comes in order of name and not in order of
  // writing.
  EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "Empty"}));
  EXPECT_TRUE(RegDeleteKey(RegRoot::LocalMachine, base + "\\2"));
  ASSERT_TRUE(RegListSubkeys(RegRoot::LocalMachine, base, names));
  EXPECT_EQ(names, (std::vector<std::string>{"1", "Empty"}));
}

TEST(SettingsStoreFile, IsPrivateAndSurvivesReopening) {
  TempHome home;
  RegWriteString(RegRoot::LocalMachine, kEditor, "fontsize", "10");
  WinIniWrite("larkpad", "Pos", "1200,800,9000,6000");
  struct stat st {};
  ASSERT_EQ(::stat(StorePath().c_str(), &st), 0);
  // The settings can hold passwords, so only the owner may read or write the file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A fresh object has nothing in memory and must load the file, which proves that both writes
  // above were on disk at once. It also shows the full key form: the root's name, in either letter
  // case, goes in front of the key.
  SettingsStore other(StorePath());
  EXPECT_EQ(other.Read("hkey_local_machine\\" + kEditor, "FONTSIZE"), "10");
  EXPECT_EQ(WinIniRead("LARKPAD", "pos"), "1200,800,9000,6000");
}

TEST(SettingsStoreFile, TwoWritersLoseNothing) {
  TempHome home;
  // Both are opened before there is a file, so each starts with an empty picture. The publisher's
  // write must take in a\x, and the editor's second write must take in b\y. If either wrote out
  // just what it knew, the other's value would be gone.
  SettingsStore editor(StorePath()), publisher(StorePath());
  editor.Write("HKEY_LOCAL_MACHINE\\a", "x", "1");
  publisher.Write("HKEY_LOCAL_MACHINE\\b", "y", "2");
  editor.Write("HKEY_LOCAL_MACHINE\\a", "z", "3");
  SettingsStore reader(StorePath());
  EXPECT_EQ(reader.Read("HKEY_LOCAL_MACHINE\\a", "x"), "1");
  EXPECT_EQ(reader.Read("HKEY_LOCAL_MACHINE\\b", "y"), "2");
  EXPECT_EQ(reader.Read("HKEY_LOCAL_MACHINE\\a", "z"), "3");
}

TEST(SettingsStoreFile, BatchWritesOnceAndReadsItsOwnChanges) {
  TempHome home;
  SettingsStore store(StorePath());
  store.BeginBatch();
  store.Write("HKEY_LOCAL_MACHINE\\k", "a", "1");
  // Inside the batch the change lives in this object alone: its own reads see it, while the file
  // is not even created until EndBatch.
  EXPECT_EQ(store.Read("HKEY_LOCAL_MACHINE\\k", "a"), "1");
  EXPECT_FALSE(std::filesystem::exists(StorePath())) << "nothing written inside the batch";
  store.Write("HKEY_LOCAL_MACHINE\\k", "b", "2");
  ASSERT_TRUE(store.EndBatch());
  SettingsStore reader(StorePath());
  EXPECT_EQ(reader.Read("HKEY_LOCAL_MACHINE\\k", "b"), "2");
}

// The store is written at every exit: one that would come out the same is left alone (no
// write, no wait for the disk), and a changed one is written whole.
TEST(SettingsStoreFile, AWriteThatChangesNothingLeavesTheFileAlone) {
  TempHome home;
  RegWriteString(RegRoot::LocalMachine, kEditor, "fontsize", "10");
  // The inode number tells a file that was replaced from one left in place. A changed store
  // arrives as a new file, so the number differs after the write of 12 and stays the same after
  // the second write of 10.
  struct stat before {}, after {};
  ASSERT_EQ(::stat(StorePath().c_str(), &before), 0);
  // Finding nothing to change counts as success, so the call still returns true.
  EXPECT_TRUE(RegWriteString(RegRoot::LocalMachine, kEditor, "fontsize", "10"));
  ASSERT_EQ(::stat(StorePath().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "not replaced";
  EXPECT_TRUE(RegWriteString(RegRoot::LocalMachine, kEditor, "fontsize", "12"));
  ASSERT_EQ(::stat(StorePath().c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(SettingsStore(StorePath()).Read("HKEY_LOCAL_MACHINE\\" + kEditor, "fontsize"), "12");
}

// On a new account ~/.config may not exist yet; the settings must still be kept.
TEST(SettingsStoreFile, MissingParentFoldersAreMade) {
  TempHome folder(false);
  // Environment variables belong to the whole process, so both are saved here and put back at the
  // end for the tests that follow. The checks in between use EXPECT because a failed ASSERT would
  // return before the restore.
  const char* variables[] = {"TAMBERLY_HOME", "XDG_CONFIG_HOME"};
  std::string kept[2];
  // Kept apart from the text, since a variable that was unset must be unset again and not come
  // back as an empty one.
  bool had[2];
  for (int i = 0; i < 2; ++i)
    if ((had[i] = std::getenv(variables[i]) != nullptr)) kept[i] = std::getenv(variables[i]);
  ::unsetenv("TAMBERLY_HOME");
  ::setenv("XDG_CONFIG_HOME", folder.File("new account/.config").c_str(), 1);
  EXPECT_TRUE(RegWriteString(RegRoot::LocalMachine, kEditor, "fontsize", "10"));
  EXPECT_EQ(StorePath(), folder.File("new account/.config/tamberly/settings.store"));
  EXPECT_EQ(SettingsStore(StorePath()).Read("HKEY_LOCAL_MACHINE\\" + kEditor, "fontsize"), "10");
  struct stat st {};
  ::stat(folder.File("new account/.config/tamberly").c_str(), &st);
  // The folder the store makes for itself is closed to other users, like the file in it.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  for (int i = 0; i < 2; ++i) had[i] ? ::setenv(variables[i], kept[i].c_str(), 1) : ::unsetenv(variables[i]);
}

TEST(SettingsStoreFile, DamagedFileIsSetAsideAndWhatCouldBeReadIsKept) {
  // Has the first line and a key but no "; end" line. That closing line is how a whole store is
  // told from one cut off, so even a text whose lines are all good counts as damaged without it.
  const std::string head = "; Tamberly settings store 1\n[HKEY_LOCAL_MACHINE\\k]\n";
  struct Case {
    const char* why;
    std::string content;
    std::string a, b;  // what values "a" and "b" of key k read afterwards
  } cases[] = {
      {"garbage", "\x01\x02 not a store at all", "", ""},
      {"cut off", head + "\"a\"=\"1\"\n", "1", ""},
      {"cut inside a value", head + "\"a\"=\"1\"\n\"b\"=\"2", "1", ""},
      {"cut inside a key line", head + "\"a\"=\"1\"\n[HKEY_LOCAL_MA", "1", ""},
      {"a bad line between good ones", head + "\"a\"=\"1\"\n\"c\"=oops\n\"b\"=\"2\"\n; end\n", "1", "2"},
      {"value outside a key", "; Tamberly settings store 1\n\"a\"=\"1\"\n; end\n", "", ""},
      {"empty file", "", "", ""},
  };
  // Each case walks the whole repair: the first read finds the damage, saves the original bytes as
  // .bad.1 and puts a whole store in place. With the bad line c=oops in the middle, a reads "1"
  // and b, which comes after it, still reads "2". A value without its closing quote is dropped,
  // not kept as a shortened "2".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    TempHome home;
    home.Write("settings.store", c.content);
    EXPECT_EQ(RegReadString(RegRoot::LocalMachine, "k", "a"), c.a);
    EXPECT_EQ(RegReadString(RegRoot::LocalMachine, "k", "b"), c.b);
    EXPECT_EQ(ReadBytes(StorePath() + ".bad.1"), c.content);
    // ParseStore puts its complaint here, so an empty text means the repaired file has nothing
    // wrong with it.
    std::string why;
    ParseStore(ReadBytes(StorePath()), &why);
    EXPECT_EQ(why, "") << "the store is whole again at once, for the other program too";
    EXPECT_EQ(SettingsStore(StorePath()).Read("HKEY_LOCAL_MACHINE\\k", "a").value_or(""), c.a);
    EXPECT_TRUE(RegWriteString(RegRoot::LocalMachine, "k", "a", "2"));
    EXPECT_EQ(RegReadString(RegRoot::LocalMachine, "k", "a"), "2");
    // Writing a must not cost the other value that was rescued.
    EXPECT_EQ(RegReadString(RegRoot::LocalMachine, "k", "b"), c.b);
  }
}

TEST(SettingsStoreFile, ParseOfSerializeIsIdentity) {
  TempHome home;
  SettingsStore store(StorePath());
  // The names and the value hold the characters the file format uses itself: brackets in a key,
  // quotes in a name, and a backslash, tab and line end in a value. Unless each is escaped on
  // writing, the text would not parse back to the same tree.
  store.Write("HKEY_LOCAL_MACHINE\\Software\\x [y]", "odd \"name\"", "v\\al\tue\n");
  store.Write("HKEY_CURRENT_USER\\Software\\Dirs", "", "/home/me/img");
  std::string text = ReadBytes(StorePath());
  std::string why;
  auto parsed = ParseStore(text, &why);
  ASSERT_TRUE(parsed) << why;
  EXPECT_EQ(SerializeStore(*parsed), text);
}

// A key line holding a CR (a hand-edited store) reads as the writer writes it back, so
// that its values stay under the key they were read under.
TEST(SettingsStoreFile, AKeyLineWithACrReadsAsItIsWrittenBack) {
  std::string why;
  auto parsed = ParseStore("; Tamberly settings store 1\n[Soft\rware\\x]\n\"v\"=\"1\"\n; end\n", &why);
  ASSERT_TRUE(parsed) << why;
  // Children are held under lower-case names, and the CR has become a space, so "Soft\rware" is
  // found as "soft ware".
  ASSERT_EQ(parsed->children.count("soft ware"), 1u);
  std::string written = SerializeStore(*parsed);
  auto again = ParseStore(written, &why);
  ASSERT_TRUE(again) << why;
  EXPECT_EQ(again->children.at("soft ware")->children.at("x")->values, parsed->children.at("soft ware")->children.at("x")->values);
  // One round settles the text: writing what was read back gives the same bytes, so a store does
  // not drift with each save.
  EXPECT_EQ(SerializeStore(*again), written);
}

// Values under a line that names no key have no key to be kept under: they are passed
// over on reading, as the writer would drop them, and the keys after them read.
TEST(SettingsStoreFile, ValuesUnderALineNamingNoKeyArePassedOver) {
  // As the parser sees them these are [], [\] and [\\]: names with nothing between the separators.
  // The value v must not land on the root or on the key before it, and @ under [k] reads as the
  // empty value name.
  for (const char* empty : {"[]", "[\\]", "[\\\\]"}) {
    std::string why;
    auto parsed = ParseStore(std::string("; Tamberly settings store 1\n") + empty + "\n\"v\"=\"1\"\n[k]\n@=\"2\"\n; end\n", &why);
    ASSERT_TRUE(parsed) << why;
    EXPECT_TRUE(parsed->values.empty()) << empty;
    ASSERT_EQ(parsed->children.count("k"), 1u) << empty;
    EXPECT_EQ(parsed->children.at("k")->values, (std::vector<std::pair<std::string, std::string>>{{"", "2"}}));
  }
}

TEST(SettingsStoreFile, EachDamagedStoreIsKeptUpToAFew) {
  TempHome home;
  for (int n = 1; n <= 7; ++n) {
    home.Write("settings.store", "damaged " + std::to_string(n));
    // A new object each round, so that each one meets the newly written damaged file and sets it
    // aside.
    SettingsStore store(StorePath());
    EXPECT_EQ(store.Read("HKEY_LOCAL_MACHINE\\k", "a"), std::nullopt);
    EXPECT_FALSE(store.damageNote().empty());
  }
  // Seven damaged stores against five places: .bad.1 holds "damaged 7" and .bad.5 holds "damaged
  // 3". The two oldest are gone, so repeated damage cannot fill the folder.
  for (int kept = 1; kept <= 5; ++kept)
    EXPECT_EQ(ReadBytes(StorePath() + ".bad." + std::to_string(kept)), "damaged " + std::to_string(8 - kept))
        << "the newest is .bad.1";
  EXPECT_FALSE(std::filesystem::exists(StorePath() + ".bad.6"));
}

TEST(SettingsStoreFile, AbsurdlyDeepKeysAreDroppedNotWalked) {
  TempHome home;
  std::string deep = "HKEY_LOCAL_MACHINE";
  // A hundred thousand levels: code that made one nested call for each level could run out of
  // stack on such a key. The file is otherwise whole, with good keys on both sides.
  for (int i = 0; i < 100000; ++i) deep += "\\k";
  home.Write("settings.store", "; Tamberly settings store 1\n[HKEY_LOCAL_MACHINE\\Software\\a]\n\"x\"=\"1\"\n[" + deep +
                                   "]\n\"v\"=\"deep\"\n[HKEY_LOCAL_MACHINE\\Software\\b]\n\"y\"=\"2\"\n; end\n");
  EXPECT_EQ(RegReadString(RegRoot::LocalMachine, "Software\\a", "x"), "1");
  EXPECT_EQ(RegReadString(RegRoot::LocalMachine, "Software\\b", "y"), "2") << "what follows the deep key is read";
  EXPECT_TRUE(RegWriteString(RegRoot::LocalMachine, "Software\\c", "z", "3")) << "the next write works";
  EXPECT_EQ(ReadBytes(StorePath()).find("\\k\\k\\k"), std::string::npos);
  // The first 19 characters are the root's name and its backslash, which RegWriteString takes as a
  // separate argument. A key too deep to be read back is refused on writing as well.
  EXPECT_FALSE(RegWriteString(RegRoot::LocalMachine, deep.substr(19), "v", "x"));
  EXPECT_EQ(RegReadString(RegRoot::LocalMachine, "Software\\a", "x"), "1");
}

TEST(SettingsStoreFile, AStoreThatCannotBeReadIsNotWrittenOver) {
  if (!CanBecomeOtherUsers()) GTEST_SKIP() << "needs root to act as another user";
  TempHome home;
  ::chmod(home.path().c_str(), 0777);
  // The folder is open to everyone, so the other user could put a new file there. What stops the
  // write must be the store itself, noticing that it could not read the old content; otherwise it
  // would replace the file with one holding just b.
  home.Write("settings.store", "; Tamberly settings store 1\n[HKEY_LOCAL_MACHINE\\k]\n\"a\"=\"1\"\n; end\n");
  ::chmod(StorePath().c_str(), 0600);
  int result = RunAsUser(kNobody, kNobody, [] {
    SettingsStore store(StorePath());
    // Read returns an optional, so this is true when no value came back, not when the value is
    // empty.
    bool readsNothing = !store.Read("HKEY_LOCAL_MACHINE\\k", "a");
    bool refused = !store.Write("HKEY_LOCAL_MACHINE\\k", "b", "2");
    return readsNothing && refused ? 0 : 1;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadBytes(StorePath()), "; Tamberly settings store 1\n[HKEY_LOCAL_MACHINE\\k]\n\"a\"=\"1\"\n; end\n");
}
