// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/colour/color_options.h"
#include "editor/colour/color_scheme.h"

#include "shared/registry.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

namespace {

// The colours in class order: normal, comment, tag, value, param, error. The empty entry before
// the first semicolon is RTF's default colour 0, so the classes count from \cf1.
const char kDefaultTable[] =
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green127\\blue0;\\red0\\green0\\blue255;\\red127\\green0\\blue0;"
    "\\red0\\green0\\blue127;\\red255\\green0\\blue0;}";

// An empty subkey reads a value of the colour key itself, so no backslash is appended then.
std::string Read(const std::string& subkey, const std::string& value) {
  return RegReadString(RegRoot::LocalMachine, ColorCodesKey() + (subkey.empty() ? "" : "\\" + subkey), value);
}

TEST(ColorScheme, DefaultsWithoutAStoredScheme) {
  TempHome home;
  ColorScheme scheme;
  LoadColorScheme(scheme);
  EXPECT_EQ(scheme.colorTableText, kDefaultTable);
  const char* codes[] = {"\\cf1 ", "\\cf2 ", "\\b\\cf3 ", "\\i\\cf4 ", "\\b\\cf5 ", "\\b\\cf6 "};
  for (int i = 0; i < kColorClassCount; ++i) {
    EXPECT_EQ(scheme.classes[static_cast<size_t>(i)].code, codes[i]);
    EXPECT_EQ(scheme.classes[static_cast<size_t>(i)].index, i + 1);
  }
  // The reset has no closing space because a class code, itself starting with a backslash, can
  // follow it directly. The class codes end in the space that delimits an RTF control word.
  EXPECT_EQ(ResetCode(scheme), "\\cf1\\b0\\i0");
  EXPECT_EQ(scheme, DefaultColorScheme());
}

TEST(ColorScheme, SavedValuesAndReloading) {
  TempHome home;
  SaveColorScheme(DefaultColorScheme());
  EXPECT_EQ(Read("", "init"), "*");
  // These three lists run in class order. Colours are stored as decimal text with red in the
  // lowest byte: 16711680 is 0xFF0000, pure blue. Styles are bits, 1 for bold and 2 for italic.
  const char* subkeys[] = {"normal", "comment", "tag", "value", "param", "error"};
  const char* colors[] = {"0", "32512", "16711680", "127", "8323072", "255"};
  const char* styles[] = {"0", "0", "1", "2", "1", "1"};
  for (int i = 0; i < kColorClassCount; ++i) {
    EXPECT_EQ(Read(subkeys[i], "Color"), colors[i]);
    EXPECT_EQ(Read(subkeys[i], "Style"), styles[i]);
  }

  // Only the numbers are changed here. 1193046 is 0x123456, so the reloaded table must hold red
  // 0x56 = 86, green 0x34 = 52 and blue 0x12 = 18, and style 3 must give both \b and \i.
  ColorScheme changed = DefaultColorScheme();
  changed.Class(ColorClassId::Tag).color = 1193046;
  changed.Class(ColorClassId::Tag).style = 3;
  SaveColorScheme(changed);
  ColorScheme loaded;
  LoadColorScheme(loaded);
  EXPECT_EQ(loaded.Class(ColorClassId::Tag).code, "\\b\\i\\cf3 ");
  EXPECT_NE(loaded.colorTableText.find("\\red86\\green52\\blue18;"), std::string::npos);
  // The code and table text of the changed scheme still belong to the old numbers, so they are
  // rebuilt before the two schemes are compared.
  EXPECT_EQ(loaded, [&] {
    BuildColorScheme(changed);
    return changed;
  }());
}

TEST(ColorScheme, StoredValuesThatAreNoNumbersGiveThatClassesDefault) {
  TempHome home;
  SaveColorScheme(DefaultColorScheme());
  RegWriteString(RegRoot::LocalMachine, ColorCodesKey() + "\\tag", "Color", "blue");
  RegWriteString(RegRoot::LocalMachine, ColorCodesKey() + "\\tag", "Style", "99999");  // beyond 16 bits
  // Leading digits are not enough: this must give the default 32512, not 12.
  RegWriteString(RegRoot::LocalMachine, ColorCodesKey() + "\\comment", "Color", "12abc");
  // Spaces around a number are accepted. 65280 differs from this class's default of 127, so the
  // check can tell a parsed value from a fallback.
  RegWriteString(RegRoot::LocalMachine, ColorCodesKey() + "\\value", "Color", " 65280 ");
  RegDeleteKey(RegRoot::LocalMachine, ColorCodesKey() + "\\error");
  ColorScheme scheme;
  LoadColorScheme(scheme);
  EXPECT_EQ(scheme.Class(ColorClassId::Tag).color, 16711680);
  EXPECT_EQ(scheme.Class(ColorClassId::Tag).style, 1);
  EXPECT_EQ(scheme.Class(ColorClassId::Comment).color, 32512);
  EXPECT_EQ(scheme.Class(ColorClassId::Value).color, 65280);
  EXPECT_EQ(scheme.Class(ColorClassId::Error).color, 255);
  EXPECT_EQ(scheme.Class(ColorClassId::Error).style, 1);
}

// A colour outside 0 to 0xFFFFFF comes out black as a whole. 0x80000005 is negative as an int32_t,
// and its low byte 5 must not show up as red; 0x1000000 is the first value too large.
TEST(ColorScheme, ColourTexts) {
  struct {
    int32_t color;
    const char* hex;
    const char* entry;
  } cases[] = {{1193046, "#563412", "\\red86\\green52\\blue18;"},
               {255, "#FF0000", "\\red255\\green0\\blue0;"},
               {0, "#000000", "\\red0\\green0\\blue0;"},
               {static_cast<int32_t>(0x80000005u), "#000000", "\\red0\\green0\\blue0;"},
               {0x1000000, "#000000", "\\red0\\green0\\blue0;"},
               {16777215, "#FFFFFF", "\\red255\\green255\\blue255;"}};
  for (const auto& c : cases) {
    EXPECT_EQ(HexColor(c.color), c.hex) << c.color;
    EXPECT_EQ(RtfColorEntry(c.color), c.entry) << c.color;
  }
  EXPECT_EQ(HexPairValue("7F"), 127);
  EXPECT_EQ(HexPairValue("FF"), 255);
  EXPECT_EQ(HexPairValue("09"), 9);

  // The last field is the class's place in the colour table and goes straight into \cf, here 4 and
  // 3.
  ColorClass plain{0, 0, "", 4}, both{0, 3, "", 3};
  BuildClassCode(plain);
  BuildClassCode(both);
  EXPECT_EQ(plain.code, "\\cf4 ");
  EXPECT_EQ(both.code, "\\b\\i\\cf3 ");
}

// The list has its own order: row 2 is Param, which is fifth in the colour table.
TEST(ColorOptionsModel, WorkingCopyInListOrderUntilApplied) {
  const char* captions[] = {"Normal Text", "Tag Names", "Tag Paramaters", "Tag Values", "Commented Text", "Error's"};
  for (int i = 0; i < kColorClassCount; ++i) EXPECT_EQ(ColorOptionsModel::Caption(i), captions[i]);

  ColorScheme scheme = DefaultColorScheme();
  ColorOptionsModel model;
  EXPECT_FALSE(model.WorkingClass());
  model.Load(scheme);
  EXPECT_EQ(model.Selected(), 0);
  model.Select(2);  // "Tag Paramaters"
  // This is a copy, so the edits below reach the model only through SetWorkingClass.
  ColorClass param = *model.WorkingClass();
  EXPECT_EQ(param.color, 8323072);
  param.color = 0x00FF00;
  param.style = StyleOf(false, true);
  model.SetWorkingClass(param);
  // Deselecting keeps the edit already handed in: ApplyTo below still writes it.
  model.Select(-1);
  EXPECT_FALSE(model.WorkingClass());
  model.SetWorkingClass(ColorClass{});  // nothing selected: nothing changes
  EXPECT_EQ(scheme, DefaultColorScheme()) << "the scheme waits for the confirmation";

  model.ApplyTo(scheme);
  EXPECT_EQ(scheme.Class(ColorClassId::Param).color, 0x00FF00);
  EXPECT_EQ(scheme.Class(ColorClassId::Param).code, "\\i\\cf5 ");
  // The search text runs on into the error entry's red 255, which proves that the new green sits
  // in Param's place, just before the last entry.
  EXPECT_NE(scheme.colorTableText.find("\\red0\\green255\\blue0;\\red255"), std::string::npos);
  EXPECT_EQ(scheme.Class(ColorClassId::Tag), DefaultColorScheme().Class(ColorClassId::Tag));
}

}  // namespace
