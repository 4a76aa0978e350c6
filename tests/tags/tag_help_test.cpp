// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tags/tag_help.h"

#include <gtest/gtest.h>

// Keys are compared as pairs by their text, each with the ones after it, so a doubled key fails
// wherever it stands. They are written in lower case with the leading "<" and no ">".
TEST(TagHelp, TheTableHasEveryKeyOnce) {
  const auto& table = TagHelpTable();
  EXPECT_EQ(table.size(), 32u);
  for (size_t i = 0; i < table.size(); ++i)
    for (size_t j = i + 1; j < table.size(); ++j) EXPECT_STRNE(table[i].key, table[j].key);
  EXPECT_EQ(*TagHelpText("<table "),
            "<TABLE ALIGN=LEFT|CENTER|RIGHT  BORDER=n BACKGROUND=url BGCOLOR=#color BorderColor=#color "
            "BORDERCOLORDARK=#color BORDERCOLORLIGHT=#color CELLPADDING=n CELLSPACING=n COLS=n FRAME=type RULES=type "
            "WIDTH=n>");
}

// The name runs up to the first blank, or to the end of the text if there is none. So "<table" is
// found, while "<table>" and "<td\talign=left>" are taken whole and match no key.
TEST(TagHelp, HelpOnceABlankFollowsAKnownName) {
  struct Case {
    const char* text;
    const char* key;  // nullptr: no help
  } cases[] = {
      {"<font ", "<font"},               // typed name and a blank
      {"<TD ALIGN=LEFT>", "<td"},        // an existing tag, any letter case
      {"<img src=a.gif>", "<img"},
      {"<!DOCTYPE html>", "<!doctype"},
      {"<table>", nullptr},              // a bare tag
      {"<table", "<table"},              // typed while nothing closes it yet
      {"<br ", nullptr},                 // not in the table
      {"<tablex border=1>", nullptr},
      {"<a href=x>", "<a"},
      {"<a", "<a"},
      {"<ab", nullptr},
      {"<td\talign=left>", nullptr},     // only a blank ends the name
  };
  for (const auto& c : cases) {
    auto help = TagHelpText(c.text);
    if (!c.key) {
      EXPECT_FALSE(help) << c.text;
      continue;
    }
    // The expected text comes from the table itself, so a reworded entry does not break these
    // cases. A key in the cases must be spelled exactly as in the table, or this stays null.
    const char* expected = nullptr;
    for (const auto& entry : TagHelpTable())
      if (std::string(entry.key) == c.key) expected = entry.help;
    // An assertion rather than an expectation, because the next line reads the value and must not
    // run without one.
    ASSERT_TRUE(help) << c.text;
    EXPECT_EQ(*help, expected) << c.text;
  }
  EXPECT_EQ(*TagHelpText("<font "), "<FONT FACE=\"font1,font2\" SIZE=n COLOR=#color>");
}

TEST(TagHelp, TheTipStaysInsideTheMainWindow) {
  // 200 plus twice 10 is 220, and the right edge at 100 + 150 = 250 is well inside 800, so x
  // stays.
  TipPlace free = PlaceTip(100, 200, 10, 150, 800);
  EXPECT_EQ(free.x, 100);
  EXPECT_EQ(free.y, 220) << "twice the font's points below the caret";
  // Here the right edge would be at 700 + 150 = 850, so x moves back to 800 - 150 = 650.
  TipPlace moved = PlaceTip(700, 200, 10, 150, 800);
  EXPECT_EQ(moved.x, 650) << "its right edge meets the main window's";
}
