// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/builders/image_tag.h"

#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

// Checks the text of an IMG tag built from a set of choices, along with the two helpers that
// supply its source path and its alternate text. The source is made relative to the document, or
// cut to the bare file name when the document has no path yet.
TEST(ImageTag, AttributesInTheirOrder) {
  // The align flags are written in index order: 0 gives LEFT, 1 CENTER, 3 BOTTOM and 5 TOP. A true
  // border adds nothing, while false writes BORDER=0.
  auto choices = [](std::array<bool, 6> align, bool border, const char* alt, bool size) {
    ImageTagChoices c;
    c.src = ImageSource("/web/img/logo.gif", "/web/index.htm");
    c.align = align;
    c.border = border;
    c.alt = alt;
    c.size = size;
    c.pixels = {120, 60};
    return c;
  };
  struct Case {
    ImageTagChoices choices;
    const char* tag;
  } cases[] = {
      {choices({}, true, "Logo", true), "<IMG SRC=\"img/logo.gif\" ALT=\"Logo\" WIDTH=120 HEIGHT=60>"},
      {choices({false, true, false, false, false, true}, false, "", false),
       "<IMG SRC=\"img/logo.gif\" ALIGN=CENTER ALIGN=TOP BORDER=0>"},
      {choices({true, false, false, true, false, false}, true, "", false),
       "<IMG SRC=\"img/logo.gif\" ALIGN=LEFT ALIGN=BOTTOM>"},
      {choices({}, true, "a \"quoted\" word", false), "<IMG SRC=\"img/logo.gif\" ALT=\"a &quot;quoted&quot; word\">"},
  };
  for (const auto& c : cases) EXPECT_EQ(ImageTagText(c.choices), c.tag);

  ImageTagChoices blanks = choices({}, true, "", false);
  blanks.src = ImageSource("/web/My Pictures/a&b.gif", "/web/index.htm");
  EXPECT_EQ(ImageTagText(blanks), "<IMG SRC=\"My%20Pictures/a%26b.gif\">") << "escaped as in every link";

  ImageTagChoices unreadable = choices({}, true, "", true);
  unreadable.pixels = {};
  EXPECT_EQ(ImageTagText(unreadable), "<IMG SRC=\"img/logo.gif\" WIDTH=0 HEIGHT=0>");
}

TEST(ImageTag, SourceAndAlternateText) {
  EXPECT_EQ(ImageSource("/web/img/logo.gif", ""), "logo.gif") << "untitled document";
  EXPECT_EQ(ImageSource("/web/logo.gif", "/web/sub/page.htm"), "../logo.gif");
  TempHome home;
  // Sizes round to the nearest thousand: 1500 bytes become 2 KB, and 1234567 become 1,235 KB with
  // a grouping comma.
  std::string gif = home.Write("a.gif", std::string(1500, 'x'));
  EXPECT_EQ(ImageAltText(gif), "a.gif - 2 KB");
  EXPECT_EQ(ImageAltText(home.Write("big.gif", std::string(1234567, 'x'))), "big.gif - 1,235 KB");
}
