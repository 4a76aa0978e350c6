// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tags/open_tags.h"

#include <gtest/gtest.h>

// The flags stand in the order bold, italic, underline, centre, which is also the order of the
// panel's letters. In "<i>a<center>b</i>" the italic is closed again while the centre stays open,
// so only "C" is left. A tag with attributes does not count as an opening.
TEST(OpenTags, FollowTheLastOpeningAndClosing) {
  struct Case {
    const char* before;
    OpenTags tags;
    const char* panel;
  } cases[] = {
      {"", {}, "NONE"},
      {"<b>x</b>y", {}, "NONE"},
      {"<b>x</b><b>y", {true, false, false, false}, "B"},
      {"<B>text", {true, false, false, false}, "B"},
      {"<b><u>x", {true, false, true, false}, "BU"},
      {"<i>a<center>b</i>", {false, false, false, true}, "C"},
      {"<center align=left>x", {}, "NONE"},
      {"</b>", {}, "NONE"},
      {"<b><i><u><center>", {true, true, true, true}, "BIUC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    OpenTags tags = UpdateOpenTags(c.before);
    EXPECT_EQ(tags, c.tags);
    EXPECT_EQ(FormatPanelText(tags), c.panel);
  }
}
