// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/settings.h"

#include "shared/app_paths.h"
#include "shared/registry.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

namespace {

// The checks below find these again as t2pos 310, pWidth 200, pHeight 160 and the folder corvale.
// The three numbers differ, so a mix-up between the fields would show.
const SettingsDefaults kDefaults{310, 200, 160, "/home/someone"};

// Reads the stored text directly, without LoadSettings, so that a mistake made alike in saving and
// loading cannot hide itself. The check of corvale counts on an absent value reading as empty
// text.
std::string Stored(const char* group, const char* name) {
  return RegReadString(RegRoot::LocalMachine, SettingsKey(group), name);
}

}  // namespace

// LoadSettings returns true for a first run, when the store holds nothing yet. The font name is
// changed beforehand to show that loading overwrites what the struct held.
TEST(Settings, FirstRunGivesDefaultsAndSavesEveryValue) {
  TempHome home;
  Settings s;
  s.fontname = "changed";
  EXPECT_TRUE(LoadSettings(s, kDefaults, "/data/autotag.dat"));
  EXPECT_EQ(s.fontname, "Courier New");
  EXPECT_EQ(s.fontsize, 10);
  EXPECT_TRUE(s.ColorText);
  EXPECT_TRUE(s.tVisible && s.t2Visible && s.sVisible && s.pVisible);
  EXPECT_FALSE(s.PVertical);
  EXPECT_EQ(s.ViewStyle, 2);
  EXPECT_EQ(s.PVFilter, "*.*");
  EXPECT_TRUE(s.AutoTagNew);
  EXPECT_FALSE(s.SaveUnix);
  EXPECT_EQ(s.t2pos, 310);
  EXPECT_EQ(s.corvale, "/home/someone");

  // The second argument is the file last used in a file dialog. Empty means there was none, so
  // corvale is not written although the struct holds a folder.
  SaveSettings(s, "");
  // These names and texts are the format of the store: booleans are "True" or "False" and numbers
  // are decimal. A changed spelling would leave stores that are already written unreadable. The
  // safety entry has an empty name because it is the key's own value, not a named one.
  struct Value {
    const char* group;
    const char* name;
    const char* text;
  } values[] = {
      {"editor", "fontname", "Courier New"}, {"editor", "fontsize", "10"},       {"editor", "Bold", "False"},
      {"editor", "Italic", "False"},         {"editor", "WordWrap", "False"},    {"editor", "TagHelp", "True"},
      {"editor", "AutoCopy", "True"},        {"editor", "autoindent", "True"},   {"editor", "ColorText", "True"},
      {"window", "ClearOnMin", "False"},     {"window", "tVisible", "True"},     {"window", "t2Visible", "True"},
      {"window", "t2pos", "310"},            {"window", "sVisible", "True"},     {"window", "pVisible", "True"},
      {"window", "pWidth", "200"},           {"window", "pHeight", "160"},       {"window", "MultipleInstances", "False"},
      {"window", "PVertical", "False"},      {"window", "ViewStyle", "2"},       {"window", "ShowStartup", "True"},
      {"file", "AutoLoad", "True"},          {"file", "LastOpenFile", ""},       {"file", "AutoTagNew", "True"},
      {"file", "Associations", ".txt .vbs .js .css"},                            {"file", "PVFilter", "*.*"},
      {"file", "OnlyShowRegTypes", "False"}, {"file", "SaveUnix", "False"},      {"safety", "", "mcd"},
      {"DragTags", "LCaseFiles", "True"},    {"DragTags", "StatusPrompt", "False"}, {"DragTags", "ImgHeightWidth", "True"},
      {"DragTags", "AltFileSize", "True"},   {"DragTags", "Border0", "False"},   {"DragTags", "VidControls", "True"},
      {"DragTags", "AudioType", "0"},        {"editor", "DesktopShortcuts", "False"},
  };
  for (const auto& v : values) EXPECT_EQ(Stored(v.group, v.name), v.text) << v.group << "\\" << v.name;
  EXPECT_EQ(Stored("directories", "corvale"), "") << "no file dialog used: the stored folder stays alone";

  Settings again;
  EXPECT_FALSE(LoadSettings(again, kDefaults, "/data/autotag.dat")) << "the next start is no first run";
  EXPECT_EQ(again.fontname, "Courier New");
}

// Each value set here differs from its default, so one that was not saved or not read back would
// turn up as the default and fail.
TEST(Settings, ChangedValuesRoundTrip) {
  TempHome home;
  Settings s = DefaultSettings(kDefaults);
  s.fontname = "Liberation Mono";
  s.fontsize = 12;
  s.WordWrap = true;
  s.PVertical = true;
  s.ViewStyle = 3;
  s.SaveUnix = true;
  s.safety = "d";
  s.MultipleInstances = true;
  s.LastOpenFile = "/web/index.htm";
  s.pWidth = 250;
  s.DesktopShortcuts = true;
  SaveSettings(s, "/web/sub/page.htm");
  // Only the folder of the dialog's file is kept, with its final slash: "/web/sub/page.htm" gives
  // "/web/sub/". Loading must then prefer it to the default "/home/someone".
  EXPECT_EQ(Stored("directories", "corvale"), "/web/sub/");
  Settings r;
  // An ASSERT, because after a first run the struct would hold only defaults and the checks below
  // would say nothing.
  ASSERT_FALSE(LoadSettings(r, kDefaults, "/data/autotag.dat"));
  EXPECT_EQ(r.fontname, "Liberation Mono");
  EXPECT_EQ(r.fontsize, 12);
  EXPECT_TRUE(r.WordWrap);
  EXPECT_TRUE(r.PVertical);
  EXPECT_EQ(r.ViewStyle, 3);
  EXPECT_TRUE(r.SaveUnix);
  EXPECT_EQ(r.safety, "d");
  EXPECT_TRUE(r.MultipleInstances) << "kept, so that the next save does not switch it off";
  EXPECT_EQ(r.LastOpenFile, "/web/index.htm");
  EXPECT_EQ(r.pWidth, 250);
  EXPECT_EQ(r.corvale, "/web/sub/");
  EXPECT_TRUE(r.DesktopShortcuts);
}

TEST(Settings, AStoreWithoutTheDesktopKeysKeepsEverythingElse) {
  TempHome home;
  Settings s = DefaultSettings(kDefaults);
  s.fontname = "Liberation Mono";
  SaveSettings(s, "");
  // Empty text takes the place of a value that was never stored. For this setting it means the
  // default, and it must not count as damage that resets the rest.
  RegWriteString(RegRoot::LocalMachine, SettingsKey("editor"), "DesktopShortcuts", "");
  Settings r;
  // Set to true first, so that the false expected below can only come from loading.
  r.DesktopShortcuts = true;
  EXPECT_FALSE(LoadSettings(r, kDefaults, ""));
  EXPECT_EQ(r.fontname, "Liberation Mono") << "a value the store never had is no damage";
  EXPECT_FALSE(r.DesktopShortcuts);
}

// Two kinds of damage, each in a fresh home: a whole group that is gone, and one boolean that is
// neither "True" nor "False". Either one resets every setting, yet the result stays false, because
// a damaged store is not a first run.
TEST(Settings, AnUnreadableValueGivesTheWholeDefaultSet) {
  for (const char* broken : {"VidControls", "Bold"}) {
    SCOPED_TRACE(broken);
    TempHome home;
    Settings s = DefaultSettings(kDefaults);
    s.fontname = "Liberation Mono";
    s.fontsize = 14;
    s.ColorText = false;
    SaveSettings(s, "");
    RegDeleteKey(RegRoot::LocalMachine, SettingsKey("DragTags"));
    if (std::string(broken) == "Bold") {
      // Saving again brings the deleted DragTags group back, so that in this pass the bad Bold
      // value is the only damage.
      SaveSettings(s, "");
      RegWriteString(RegRoot::LocalMachine, SettingsKey("editor"), "Bold", "maybe");
    }
    Settings r;
    EXPECT_FALSE(LoadSettings(r, kDefaults, ""));
    EXPECT_EQ(r.fontname, "Courier New") << "the font read before the failure is reset too";
    EXPECT_EQ(r.fontsize, 10);
    EXPECT_TRUE(r.ColorText);
  }
}

// A store cut off (a full disk, a crash of another program) keeps the settings before the
// cut; only those after it take their defaults.
TEST(Settings, ACutOffStoreKeepsTheSettingsBeforeTheCut) {
  TempHome home;
  Settings s = DefaultSettings(kDefaults);
  s.fontname = "Liberation Mono";
  s.fontsize = 14;
  s.ColorText = false;
  s.SaveUnix = true;
  SaveSettings(s, "");
  std::string text = ReadBytes(StorePath());
  // The search is for the header of the "file" group, which holds SaveUnix. The font and ColorText
  // are in the "editor" group and must lie before the cut.
  size_t cut = text.find("[HKEY_LOCAL_MACHINE\\Software\\Emberfold\\Tamberly\\file]");
  ASSERT_NE(cut, std::string::npos);
  // The 20 characters kept of the header reach just past "[HKEY_LOCAL_MACHINE\", so the file
  // breaks off in the middle of a line.
  home.Write("settings.store", text.substr(0, cut + 20));
  Settings r;
  EXPECT_FALSE(LoadSettings(r, kDefaults, ""));
  EXPECT_EQ(r.fontname, "Liberation Mono");
  EXPECT_EQ(r.fontsize, 14);
  EXPECT_FALSE(r.ColorText);
  EXPECT_FALSE(r.SaveUnix) << "lost with the cut: its default";
  EXPECT_EQ(ReadBytes(StorePath() + ".bad.1"), text.substr(0, cut + 20)) << "the damaged file is kept aside";
}

// SaveSettings is not told the template's path, so it is LoadSettings that compares the stored
// path with its third argument and empties it on a match.
TEST(Settings, TheTemplateIsNeverTheLastFile) {
  TempHome home;
  Settings s = DefaultSettings(kDefaults);
  s.LastOpenFile = "/data/autotag.dat";
  SaveSettings(s, "");
  Settings r;
  LoadSettings(r, kDefaults, "/data/autotag.dat");
  EXPECT_EQ(r.LastOpenFile, "");
}

// An empty ViewStyle falls back to 2, "180.6" is rounded to 181 rather than cut to 180, and an
// empty height becomes 0, not the default 160. The 181 also shows that the set was not reset as a
// whole, since the default width is 200.
TEST(Settings, ViewStyleAndSizesAreForgiving) {
  TempHome home;
  SaveSettings(DefaultSettings(kDefaults), "");
  RegWriteString(RegRoot::LocalMachine, SettingsKey("window"), "ViewStyle", "");
  RegWriteString(RegRoot::LocalMachine, SettingsKey("window"), "pWidth", "180.6");
  RegWriteString(RegRoot::LocalMachine, SettingsKey("window"), "pHeight", "");
  Settings r;
  LoadSettings(r, kDefaults, "");
  EXPECT_EQ(r.ViewStyle, 2);
  EXPECT_EQ(r.pWidth, 181);
  EXPECT_EQ(r.pHeight, 0);
  EXPECT_EQ(r.fontname, "Courier New");
}
