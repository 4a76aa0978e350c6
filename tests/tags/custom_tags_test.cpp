// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tags/custom_tags.h"

#include "editor/tags/reserved_keys.h"
#include "shared/ini_file.h"
#include "shared/prompter.h"
#include "tests/support/hang_guard.h"
#include "tests/support/temp_home.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace {

CustomTagList ThreeTags() {
  CustomTagList list;
  list.hasTags = true;
  list.tags = {{"Table", "<TABLE>\r\n<TR><TD>", "</TD></TR>\r\n</TABLE>", "Ctrl+Shift+T"},
               {"Note", "<!-- ", " -->", "none"},
               {"Quote", "\"", "\"", "F7"}};
  return list;
}

}  // namespace

TEST(CustomTags, SavedLineBreaksAndCountComeBack) {
  TempHome home;
  std::string file = home.File("ct.dat");
  CustomTagList list = ThreeTags();
  ASSERT_TRUE(SaveCustomTags(list, file));
  EXPECT_EQ(IniRead("*", "count", file), "2");
  EXPECT_EQ(IniRead("0", "begin", file), "<TABLE>%cr%<TR><TD>");
  EXPECT_EQ(IniRead("0", "end", file), "</TD></TR>%cr%</TABLE>");
  EXPECT_EQ(IniRead("2", "macro", file), "F7");
  EXPECT_EQ(list.tags[0].begin, "<TABLE>\r\n<TR><TD>") << "the list in memory keeps its line breaks";

  CustomTagList loaded;
  LoadCustomTags(loaded, file);
  EXPECT_EQ(loaded, list) << "blanks at the ends and texts in quotes survive the profile reader";
}

// Any text, line breaks of every kind, percent signs and quotes included, comes back as it
// was saved.
TEST(CustomTags, EveryTextComesBackExactly) {
  TempHome home;
  std::string file = home.File("ct.dat");
  const std::string alphabet = "%crlf\r\n a\"'\t<>=";
  std::mt19937 random(7);
  auto text = [&] {
    std::string t;
    for (size_t n = random() % 12; n > 0; --n) t += alphabet[random() % alphabet.size()];
    return t;
  };
  for (int round = 0; round < 300; ++round) {
    CustomTagList list;
    list.hasTags = true;
    list.tags = {{text(), text(), text(), "none"}, {"b\rc", "\n%r\nrr", "%cr%\n", "F7"}};
    if (list.tags[0].name.empty()) list.tags[0].name = "x";
    ASSERT_TRUE(SaveCustomTags(list, file));
    CustomTagList loaded;
    LoadCustomTags(loaded, file);
    ASSERT_EQ(loaded, list) << "round " << round;
    std::filesystem::remove(file);
  }
  // The escapes alone, over many more texts: a "%" before text that is written as an escape
  // (a line break after "%r") must not read as one.
  for (int round = 0; round < 200000; ++round) {
    std::string t = text();
    ASSERT_EQ(DecodeTagText(EncodeTagText(t), true), t);
  }
}

// Files written before the exact form knew only "%cr%"; what they hold reads as it did.
TEST(CustomTags, OlderFilesReadAsBefore) {
  TempHome home;
  std::string file = home.Write("ct.dat", "[*]\r\ncount=0\r\n[0]\r\nname=50%% off %r%\r\n"
                                          "begin=<p>%cr%%lf% 100%%\r\nend=%r%</p>\r\nmacro=none\r\n");
  CustomTagList loaded;
  LoadCustomTags(loaded, file);
  ASSERT_TRUE(loaded.hasTags);
  EXPECT_EQ(loaded.tags[0].name, "50%% off %r%");
  EXPECT_EQ(loaded.tags[0].begin, "<p>\r\n%lf% 100%%");
  EXPECT_EQ(loaded.tags[0].end, "%r%</p>");
  ASSERT_TRUE(SaveCustomTags(loaded, file));
  CustomTagList again;
  LoadCustomTags(again, file);
  EXPECT_EQ(again, loaded) << "and is saved in the exact form from then on";
  EXPECT_EQ(IniRead("0", "begin", file), "<p>%cr%%%lf% 100%%%") << "the line break still reads as %cr% for older programs";
}

TEST(CustomTags, NoTagsWritesOnlyTheCountAndKeepsOldSections) {
  TempHome home;
  std::string file = home.File("ct.dat");
  SaveCustomTags(ThreeTags(), file);
  // Only the count is rewritten, to -1, so loading must go by the count and not by the sections it
  // still finds.
  SaveCustomTags(CustomTagList{}, file);
  EXPECT_EQ(IniRead("*", "count", file), "-1");
  EXPECT_EQ(IniRead("1", "name", file), "Note") << "earlier sections stay in the file";
  CustomTagList loaded = ThreeTags();
  LoadCustomTags(loaded, file);
  EXPECT_FALSE(loaded.hasTags);
  EXPECT_EQ(loaded.tags.size(), 1u) << "one empty element";
}

TEST(CustomTags, DamagedOrMissingFilesGiveNoTags) {
  TempHome home;
  // Size is 1 even where hasTags is false, because an empty list keeps one blank element. The
  // count is the highest index to read: with count=0 and sections 0 and 1, only section 0 is
  // loaded and "stale" is left out. Sections named 00, +1 or x are not taken as tag numbers.
  struct Case {
    const char* content;
    bool hasTags;
    size_t size;
  } cases[] = {
      {nullptr, false, 1},
      {"[*]\r\ncount=\r\n", false, 1},
      {"[*]\r\ncount=two\r\n[0]\r\nname=a\r\n", false, 1},
      {"[*]\r\ncount=-7\r\n", false, 1},
      // The count only bounds the tags: what the file holds is read, nothing is invented.
      {"[*]\r\ncount=1\r\n[0]\r\nname=a\r\n", true, 1},
      {"[*]\r\ncount=99999999999\r\n[0]\r\nname=a\r\n", true, 1},
      {"[*]\r\ncount=0\r\n", false, 1},
      {"[*]\r\ncount=0\r\n[0]\r\nname=a\r\n[1]\r\nname=stale\r\n", true, 1},
      {"[*]\r\ncount=5\r\n[00]\r\nname=a\r\n[+1]\r\nname=b\r\n[x]\r\nname=c\r\n", false, 1},
  };
  for (const auto& c : cases) {
    std::string file = home.File("ct.dat");
    std::remove(file.c_str());
    if (c.content) home.Write("ct.dat", c.content);
    // Starting with three tags shows that loading replaces the old content even when the file is
    // missing or damaged.
    CustomTagList list = ThreeTags();
    LoadCustomTags(list, file);
    EXPECT_EQ(list.hasTags, c.hasTags) << (c.content ? c.content : "(no file)");
    EXPECT_EQ(list.tags.size(), c.size) << (c.content ? c.content : "(no file)");
  }
}

TEST(CustomTags, AHugeCountReadsOnlyTheSectionsThereAndWritesThemBack) {
  TempHome home;
  // Two sections stand against a count of two billion, so the loader has to go by the sections
  // present rather than step through every number.
  std::string file = home.Write("ct.dat", "[*]\r\ncount=2000000000\r\n[0]\r\nname=Bold\r\nbegin=<b>\r\nend=</b>\r\n"
                                          "[7]\r\nname=Note\r\nbegin=<!--\r\nend=-->\r\n");
  CustomTagList list;
  LoadCustomTags(list, file);
  ASSERT_EQ(list.tags.size(), 2u);
  EXPECT_EQ(list.tags[0].name, "Bold");
  EXPECT_EQ(list.tags[1].name, "Note") << "a gap in the numbers loses no tag";
  ASSERT_TRUE(SaveCustomTags(list, file));
  EXPECT_EQ(IniRead("*", "count", file), "1");
  EXPECT_EQ(IniRead("1", "name", file), "Note");
  // Loading closed the gap, so "Note" moved from 7 to 1 and saving appended a new section 1. The
  // old section 7 stays in the file, but it lies above the new count of 1.
  EXPECT_EQ(IniLoad(file).Sections(), (std::vector<std::string>{"*", "0", "7", "1"}))
      << "no empty sections are written";
}

TEST(CustomTags, APipeInPlaceOfTheFileIsNeitherWaitedForNorReplaced) {
  HangGuard guard;
  TempHome home;
  std::string file = home.File("ct.dat");
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  CustomTagList list = ThreeTags();
  LoadCustomTags(list, file);
  EXPECT_FALSE(list.hasTags);
  EXPECT_FALSE(SaveCustomTags(ThreeTags(), file));
  struct stat st {};
  // lstat looks at the path itself, so a regular file put in its place, or a link, would be
  // noticed.
  ASSERT_EQ(::lstat(file.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(CustomTags, LongTextsComeBackWhole) {
  TempHome home;
  std::string file = home.File("ct.dat");
  CustomTagList list;
  list.hasTags = true;
  std::string rows;
  // A row has 25 characters plus the digits of its number, so 40 rows come to 1070 and the whole
  // text to 1079.
  for (int i = 0; i < 40; ++i) rows += "<TR><TD>cell " + std::to_string(i) + "</TD></TR>\r\n";
  list.tags = {{"Big table", "<TABLE>\r\n" + rows, "</TABLE>", "none"}};
  SaveCustomTags(list, file);
  CustomTagList loaded;
  LoadCustomTags(loaded, file);
  // Guards the premise of the test: the text must really be longer than 255 characters.
  ASSERT_GT(list.tags[0].begin.size(), 255u);
  EXPECT_EQ(loaded.tags[0].begin, list.tags[0].begin);
}

TEST(CustomTags, MenuCaptionsAndKeyNames) {
  EXPECT_EQ(CustomMenuCaption({"Table", "", "", "Ctrl+Shift+T"}), "Table\tCtrl+Shift+T");
  EXPECT_EQ(CustomMenuCaption({"Note", "", "", "none"}), "Note");
  const auto& keys = MacroKeyNames();
  ASSERT_EQ(keys.size(), 1u + 26u + 7u);
  EXPECT_EQ(keys[0], "none");
  EXPECT_EQ(keys[1], "Ctrl+Shift+A");
  EXPECT_EQ(keys[26], "Ctrl+Shift+Z");
  EXPECT_EQ(keys[27], "F6");
  EXPECT_EQ(keys.back(), "F12");

  CustomTagList none;
  EXPECT_FALSE(CustomMenuHasEntries(none));
  // A default list already holds one tag with an empty name, so hasTags alone does not make a menu
  // entry.
  none.hasTags = true;
  EXPECT_FALSE(CustomMenuHasEntries(none)) << "one nameless tag lists nothing";
  EXPECT_TRUE(CustomMenuHasEntries(ThreeTags()));
}

TEST(CustomTags, ShortcutKeysFindTheirTag) {
  CustomTagList list = ThreeTags();
  list.tags.push_back({"Five", "<5>", "", "F5"});
  list.tags.push_back({"Second T", "<t2>", "", "Ctrl+Shift+T"});
  struct Case {
    int key;
    int shift;
    const char* name;  // nullptr: no tag
  } cases[] = {
      {'T', 3, "Table"},      // the first of two with the same key wins
      {'T', 2, nullptr},      // Ctrl alone
      {'T', 7, nullptr},      // Ctrl+Shift+Alt is not Ctrl+Shift
      {'A', 3, nullptr},      // no tag on it
      {118, 0, "Quote"},      // F7
      {116, 1, "Five"},       // F5 with Shift
      {116, 3, "Five"},       // Ctrl+Shift+F5 falls through to the F-key rule
      {112, 0, nullptr},      // F1 never
      {124, 0, nullptr},      // F13
  };
  for (const auto& c : cases) {
    const CustomTag* tag = CustomTagForKey(list, c.key, c.shift);
    std::string found = tag ? tag->name : "(none)";
    EXPECT_EQ(found, c.name ? c.name : "(none)") << c.key << "/" << c.shift;
  }
  CustomTagList f1;
  f1.hasTags = true;
  f1.tags = {{"Help", "x", "", "F1"}};
  EXPECT_EQ(CustomTagForKey(f1, 112, 0), nullptr);
  EXPECT_EQ(CustomTagForKey(CustomTagList{}, 117, 0), nullptr);
}

// A file's tag on a key the editor answers itself before any tag keeps its place without the
// key, and the user is told once which tags lost which keys; a menu entry's key stays on its
// tag (the entry keeps it), and every tag keeps its texts.
TEST(CustomTags, KeysTheEditorUsesAreWithdrawnAsTheFileIsRead) {
  TempHome home;
  std::string file = home.File("ct.dat");
  struct Case {
    const char* key;
    const char* after;  // the tag's key once read
  } cases[] = {
      {"Ctrl+Shift+Z", "none"},          // Redo
      {"F3", "F3"},                      // Find Next keeps F3; the tag is reached with Shift+F3
      {"f2", "f2"},                      // the Color Picker, the same
      {"Ctrl+Shift+S", "Ctrl+Shift+S"},  // Save As with Desktop shortcuts on only
      {"F5", "F5"},                      // re-colouring, the same
      {"f6", "none"},                    // between the panes, in any letter case
      {"Ctrl+Shift+T", "Ctrl+Shift+T"},
  };
  CustomTagList written;
  written.hasTags = true;
  written.tags.clear();
  for (const Case& c : cases) written.tags.push_back({std::string("Tag ") + c.key, "<b>", "</b>", c.key});
  ASSERT_TRUE(SaveCustomTags(written, file));

  CustomTagList list;
  LoadCustomTags(list, file);
  ASSERT_EQ(list.tags.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(list.tags[i].macro, cases[i].after) << cases[i].key;
    EXPECT_EQ(list.tags[i].begin, "<b>") << "the tag itself stays";
  }
  EXPECT_EQ(list.withdrawn, (std::vector<WithdrawnKey>{{0, "Tag Ctrl+Shift+Z", "Ctrl+Shift+Z", "Redo"},
                                                       {5, "Tag f6", "f6", "Next Pane"}}));
  EXPECT_EQ(CustomTagForKey(list, 'Z', 3), nullptr) << "Ctrl+Shift+Z reaches Redo";
  ASSERT_TRUE(SaveCustomTags(list, file));
  EXPECT_EQ(IniRead("0", "macro", file), "Ctrl+Shift+Z") << "not yet told: the file keeps the key";

  ScriptedPrompter prompter;
  TellWithdrawnKeys(list, prompter);
  TellWithdrawnKeys(list, prompter);
  ASSERT_EQ(prompter.asked.size(), 1u) << "told once";
  EXPECT_EQ(prompter.asked[0].title, "Custom Tags");
  EXPECT_EQ(prompter.asked[0].icon, Icon::Information);
  EXPECT_EQ(prompter.asked[0].text,
            "These keys are the editor's own, so the custom tags that had them keep their places in the Custom menu "
            "without a key:\r\n\r\nCtrl+Shift+Z (Redo): Tag Ctrl+Shift+Z\r\nf6 (Next Pane): Tag f6\r\n\r\nGive them "
            "other keys in the Custom Tag Editor.");
  ASSERT_TRUE(SaveCustomTags(list, file));
  EXPECT_EQ(IniRead("0", "macro", file), "none");
  CustomTagList again;
  LoadCustomTags(again, file);
  EXPECT_TRUE(again.withdrawn.empty()) << "saved without the keys: the next start tells nothing";
  EXPECT_EQ(again, list);
}

// The keys on offer are the tags' key names without those the editor uses, in either key set.
TEST(CustomTags, OfferedKeysLeaveOutTheEditorsKeys) {
  std::vector<std::string> left;
  for (const std::string& name : MacroKeyNames())
    if (std::find(OfferedMacroKeyNames().begin(), OfferedMacroKeyNames().end(), name) == OfferedMacroKeyNames().end())
      left.push_back(name);
  EXPECT_EQ(left, (std::vector<std::string>{"Ctrl+Shift+S", "Ctrl+Shift+Z", "F6", "F10"}));
  for (const char* key : {"Ctrl+Shift+S", "Ctrl+Shift+Z", "F1", "F2", "F3", "F4", "F5", "F6", "F10", "Ctrl+G", "Tab"})
    EXPECT_NE(FindReservedKey(key), nullptr) << key;
  for (const char* key : {"F7", "Ctrl+Shift+T", "none"}) EXPECT_EQ(FindReservedKey(key), nullptr) << key;
}
