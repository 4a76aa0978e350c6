// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/builders/font_tag.h"

#include <gtest/gtest.h>

// Checks the functions behind the Font Builder that need no window: the tag texts for a set of
// choices, the size lists with their sample sizes, and the splitting of the font list into
// batches. Tables of cases pair each input with its exact result.
TEST(FontTag, OpeningAndClosingTexts) {
  auto make = [](std::vector<std::string> faces, int32_t color, FontSizeSystem sizes, const char* entry, bool bold,
                 bool italic) {
    FontTagChoices c;
    c.faces = std::move(faces);
    // -2 means that the colour isn't ticked, while -1 means ticked with no colour chosen, which is
    // written as "#000000". The two must stay apart, as only the tick decides whether COLOR
    // appears.
    c.colorOn = color != -2;
    c.color = color == -2 ? -1 : color;
    c.sizes = sizes;
    c.sizeEntry = entry;
    c.bold = bold;
    c.italic = italic;
    return c;
  };
  constexpr int32_t kNone = -2;  // colour not ticked
  struct Case {
    // Italic is outermost, then bold, then the style sheet SPAN, with FONT innermost; the closing
    // text reverses this. FONT is written even without attributes, and "12 pt" loses its blank to
    // become "12pt".
    FontTagChoices choices;
    const char* open;
    const char* close;
  } cases[] = {
      {make({"Arial", "Helvetica"}, kNone, FontSizeSystem::None, "", false, false), "<FONT FACE=\"Arial, Helvetica\">",
       "</FONT>"},
      {make({"Arial"}, 0x0000FF, FontSizeSystem::Relative, "+2", false, false),
       "<FONT FACE=\"Arial\" COLOR=\"#FF0000\" SIZE=\"+2\">", "</FONT>"},
      {make({}, kNone, FontSizeSystem::Fixed, "3", false, false), "<FONT SIZE=\"3\">", "</FONT>"},
      {make({"Verdana"}, kNone, FontSizeSystem::StyleSheet, "12 pt", true, true),
       "<i><B><SPAN STYLE=\"font-size: 12pt\"><FONT FACE=\"Verdana\">", "</FONT></SPAN></B></i>"},
      {make({}, kNone, FontSizeSystem::None, "", true, false), "<B><FONT>", "</FONT></B>"},
      {make({}, -1, FontSizeSystem::None, "", false, false), "<FONT COLOR=\"#000000\">", "</FONT>"},
      {make({}, kNone, FontSizeSystem::StyleSheet, "8 pt", false, false), "<SPAN STYLE=\"font-size: 8pt\"><FONT>",
       "</FONT></SPAN>"},
  };
  for (const auto& c : cases) {
    auto tag = FontTagText(c.choices);
    ASSERT_TRUE(tag) << c.open;
    EXPECT_EQ(tag->open, c.open);
    EXPECT_EQ(tag->close, c.close);
  }
  EXPECT_FALSE(FontTagText(make({}, kNone, FontSizeSystem::None, "", false, false))) << "nothing chosen";
}

TEST(FontTag, SizeListsAndSampleSizes) {
  auto relative = FontSizeEntries(FontSizeSystem::Relative);
  EXPECT_EQ(relative, (std::vector<std::string>{"-3", "-2", "-1", "+1", "+2", "+3"}));
  // The function gives an index, here 2 for "-1". For None it gives -1, which must not be used to
  // index a list.
  EXPECT_EQ(relative[static_cast<size_t>(FirstFontSizeEntry(FontSizeSystem::Relative))], "-1");
  EXPECT_EQ(FontSizeEntries(FontSizeSystem::Fixed).size(), 7u);
  auto style = FontSizeEntries(FontSizeSystem::StyleSheet);
  // 48 entries fit steps of two points: (102 - 8) / 2 + 1 = 48.
  ASSERT_EQ(style.size(), 48u);
  EXPECT_EQ(style.front(), "8 pt");
  EXPECT_EQ(style.back(), "102 pt");
  EXPECT_TRUE(FontSizeEntries(FontSizeSystem::None).empty());
  EXPECT_EQ(FirstFontSizeEntry(FontSizeSystem::None), -1);

  struct Case {
    FontSizeSystem system;
    const char* entry;
    // The relative cases fit 12 + 2n, so "-3" gives 6 and "+2" gives 16. The fixed ones fit 6 +
    // 2n, so "1" gives 8 and "7" gives 20.
    int points;
  } cases[] = {{FontSizeSystem::Relative, "-3", 6}, {FontSizeSystem::Relative, "+2", 16}, {FontSizeSystem::Fixed, "1", 8},
               {FontSizeSystem::Fixed, "7", 20},    {FontSizeSystem::StyleSheet, "36 pt", 36}, {FontSizeSystem::None, "", 14}};
  for (const auto& c : cases) EXPECT_EQ(FontSampleSize(c.system, c.entry), c.points) << c.entry;
}

TEST(FontTag, FontsArriveInBatchesOf51) {
  struct Case {
    int first, count;
    // The last index is inclusive, so 0 to 50 makes 51 fonts. Exactly 51 are done in one batch,
    // while 52 need another. With no fonts the last index is -1, below the first, so a loop over
    // the batch does nothing.
    FontBatch batch;
  } cases[] = {
      {0, 120, {0, 50, false}}, {51, 120, {51, 101, false}}, {102, 120, {102, 119, true}},
      {0, 51, {0, 50, true}},   {0, 52, {0, 50, false}},     {0, 0, {0, -1, true}},
  };
  for (const auto& c : cases) {
    FontBatch b = NextFontBatch(c.first, c.count);
    EXPECT_EQ(b.first, c.batch.first);
    EXPECT_EQ(b.last, c.batch.last) << c.first << "/" << c.count;
    EXPECT_EQ(b.done, c.batch.done) << c.first << "/" << c.count;
  }
}
