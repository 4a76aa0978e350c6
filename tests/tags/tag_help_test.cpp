#include "editor/tags/tag_help.h"

#include <gtest/gtest.h>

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
    const char* expected = nullptr;
    for (const auto& entry : TagHelpTable())
      if (std::string(entry.key) == c.key) expected = entry.help;
    ASSERT_TRUE(help) << c.text;
    EXPECT_EQ(*help, expected) << c.text;
  }
  EXPECT_EQ(*TagHelpText("<font "), "<FONT FACE=\"font1,font2\" SIZE=n COLOR=#color>");
}

TEST(TagHelp, TheTagAroundTheCaret) {
  struct Case {
    const char* text;
    int caret;
    const char* tag;
    bool inTag;
  } cases[] = {
      {"x <td align=left> y", 6, "<td align=left>", true},
      {"x <td align=left> y", 2, "", false},   // before the "<"
      {"x <td align=left> y", 17, "", false},  // after the ">"
      {"<font ", 6, "<font ", true},           // nothing closes it: through the caret
      {"<b></b> <font face", 13, "<font", true},
      {"<a>\r\n<img\r\nsrc=x>", 8, "<img\r\nsrc=x>", true},
      {"plain text", 4, "", false},
      {"", 0, "", false},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(TagAtCaret(text, c.caret), c.tag) << c.text << " @" << c.caret;
    EXPECT_EQ(CaretInTag(std::string_view(text).substr(0, static_cast<size_t>(c.caret))), c.inTag)
        << c.text << " @" << c.caret;
  }
}

TEST(TagHelp, TheTipStaysInsideTheMainWindow) {
  TipPlace free = PlaceTip(100, 200, 10, 150, 800);
  EXPECT_EQ(free.x, 100);
  EXPECT_EQ(free.y, 220) << "twice the font's points below the caret";
  TipPlace moved = PlaceTip(700, 200, 10, 150, 800);
  EXPECT_EQ(moved.x, 650) << "its right edge meets the main window's";
}
