// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/ini_file.h"

#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

// Covers reading and writing of INI files, by path through IniRead and IniWrite and in memory
// through IniFile, which parses text, changes it and serializes it back. Lookups ignore case, and
// a value loses the blanks around it and then one pair of double quotes. Lines that are neither a
// section nor a key are carried through unchanged. IniRead gives an empty string for a missing
// file, section or key, so its caller cannot tell these from an empty value.
TEST(IniFile, ReadsIgnoringCaseAndBlanks) {
  TempHome home(false);
  std::string path = home.Write("ct.dat",
                                "; custom tags\r\n[Tags]\r\nCount = 2\r\nName1=\"quoted value\"\r\n"
                                "[other]\nkey=value\nnoequals\n");
  EXPECT_EQ(IniRead("tags", "COUNT", path), "2");
  EXPECT_EQ(IniRead("Tags", "name1", path), "quoted value");
  EXPECT_EQ(IniRead("OTHER", "key", path), "value");
  EXPECT_EQ(IniRead("Tags", "missing", path), "");
  EXPECT_EQ(IniRead("missing", "key", path), "");
  EXPECT_EQ(IniRead("Tags", "Count", home.File("none.dat")), "");
}

TEST(IniFile, ReadsAtMost255Characters) {
  TempHome home(false);
  std::string longValue(300, 'x');
  std::string path = home.Write("a.ini", "[s]\r\nk=" + longValue + "\r\nu=" + std::string(300, 'a') + "\xC3\xA9\r\n");
  EXPECT_EQ(IniRead("s", "k", path), std::string(255, 'x'));
  std::string wide;
  // Each of these characters takes two bytes in UTF-8, so the 255 that are read back make 510
  // bytes. A limit counted in bytes would cut the last character in half.
  for (int i = 0; i < 300; ++i) wide += "\xC3\xA9";
  IniWrite("s", "w", wide, path);
  EXPECT_EQ(IniRead("s", "w", path).size(), 255u * 2) << "255 characters, not bytes";
}

TEST(IniFile, WritesCreatesReplacesAndRemoves) {
  TempHome home(false);
  std::string path = home.File("sub.ini");
  ASSERT_TRUE(IniWrite("Host", "Name", std::string("ftp.example.com"), path));
  ASSERT_TRUE(IniWrite("Host", "User", std::string("me"), path));
  // Matches the existing line whatever the case and changes only its value: section and key keep
  // the spelling they were first written with.
  ASSERT_TRUE(IniWrite("host", "NAME", std::string("ftp2"), path));
  ASSERT_TRUE(IniWrite("*", "/web/a.htm", std::string("2026-12-20T10:00:00"), path));
  EXPECT_EQ(ReadBytes(path), "[Host]\r\nName=ftp2\r\nUser=me\r\n[*]\r\n/web/a.htm=2026-12-20T10:00:00\r\n");
  // No value removes the key; no key, as further down, removes the whole section with its header.
  ASSERT_TRUE(IniWrite("Host", "User", std::nullopt, path));
  EXPECT_EQ(IniRead("Host", "User", path), "");
  EXPECT_EQ(IniRead("Host", "Name", path), "ftp2");
  ASSERT_TRUE(IniWrite("Host", std::nullopt, std::nullopt, path));
  EXPECT_EQ(ReadBytes(path), "[*]\r\n/web/a.htm=2026-12-20T10:00:00\r\n");
}

TEST(IniFile, KeepsCommentsAndUnknownLines) {
  IniFile ini = IniFile::Parse("; header\r\n[a]\r\nx=1\r\n; note\r\nstray line\r\n\r\n[b]\r\ny=2\r\n");
  // The new key goes after the last line of its section that is not blank, so the empty line
  // before [b] still separates the two.
  ini.Set("a", "z", "3");
  EXPECT_EQ(ini.Serialize(), "; header\r\n[a]\r\nx=1\r\n; note\r\nstray line\r\nz=3\r\n\r\n[b]\r\ny=2\r\n");
  // The stray line survives in the text but is not a key, as it has no equals sign.
  EXPECT_EQ(ini.Keys("A"), (std::vector<std::string>{"x", "z"}));
  EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"a", "b"}));
}

TEST(IniFile, SeesChangesMadeByOthers) {
  TempHome home(false);
  std::string path = home.Write("files.dat", "[*]\r\na=1\r\n");
  EXPECT_EQ(IniRead("*", "a", path), "1");
  // Any result kept from the first read is out of date now, so the next read has to notice the
  // change.
  home.Write("files.dat", "[*]\r\na=22\r\n");
  EXPECT_EQ(IniRead("*", "a", path), "22");
}

TEST(IniFile, FailedWriteReportsFalse) {
  TempHome home(false);
  // The parent folders do not exist, and IniWrite does not create them.
  EXPECT_FALSE(IniWrite("s", "k", std::string("v"), home.File("no/such/folder.ini")));
}

TEST(IniFile, EntriesListEveryKeyOnceInFileOrder) {
  IniFile ini = IniFile::Parse("[*]\r\n/w/a.htm = \"2024-01-02T03:04:05\"\r\n/w/b.htm=x\r\n[other]\r\nc=1\r\n");
  auto entries = ini.Entries("*");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], (std::pair<std::string, std::string>{"/w/a.htm", "2024-01-02T03:04:05"}));
  EXPECT_EQ(entries[1], (std::pair<std::string, std::string>{"/w/b.htm", "x"}));
  // A large record is read in one pass.
  std::string text = "[*]\r\n";
  for (int i = 0; i < 50000; ++i) text += "/site/page" + std::to_string(i) + ".htm=2024-01-01T00:00:00\r\n";
  EXPECT_EQ(IniFile::Parse(text).Entries("*").size(), 50000u);
}

// A value written quoted reads back as it was, blanks at its ends and quotes around it kept.
TEST(IniFile, QuotedValuesReadBackAsTheyWere) {
  // Reading strips outer blanks and one pair of quotes, so texts that have these themselves need a
  // further pair around them. Written bare, " lead" would come back without its blank and
  // "\"quoted\"" without its quotes.
  const char* const texts[] = {"", "plain", " lead", "trail ", "\ttab\t", "\"quoted\"", "'single'", "\"",
                               "\"open", "a \"b\" c", "\"\"", " \"both\" "};
  for (const char* text : texts) {
    IniFile ini = IniFile::Parse("[s]\r\n");
    ini.Set("s", "k", IniQuoted(text));
    EXPECT_EQ(IniFile::Parse(ini.Serialize()).Get("s", "k"), std::optional<std::string>(text)) << text;
  }
  EXPECT_EQ(IniQuoted("plain"), "plain") << "a value that needs none gets no quotes";
}
