// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tags/menu_prompts.h"

#include <gtest/gtest.h>

// The prompt is looked up by a key made from the menu caption, and projectMenu chooses between two
// texts for the same caption, as with "&Delete" and "&Open". A caption without an entry comes back
// as its own plain text, so "Open in &Browser" gives "Open in Browser".
TEST(MenuPrompts, CaptionsBecomeKeys) {
  struct Case {
    const char* caption;
    bool projectMenu;
    const char* prompt;
  } cases[] = {
      {"&New", false, "Create a new HTML document.."},
      {"&Line Break (BR)\tCtrl+Enter", false, "Tag: <BR>      Info: Inserts a single line break.."},
      {"&& (&&amp;)", false, "Insert a literal ampersand.."},
      {"&Delete", false, "Removes selected text.."},
      {"&Delete", true, "Move selected file(s)/folder to the recycle bin.."},
      {"&Open", true, "Open this file in the editor.."},
      {"&Open", false, "Open an existing HTML document.."},
      {"Open in &Browser", false, "Open in Browser"},
      {"&Defintion List", false, "Defintion List"},
      {"&Bold", false, "Tag: <B>      Info: Renders text in Bold"},
      {"&Indent\tTab", false, "Indents selected text +1"},
      {"C&ancel", false, "Cancels the current menu.."},
      {"", false, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MenuPrompt(c.caption, c.projectMenu), c.prompt) << c.caption;
  // The key is lower case and loses the single ampersand and everything from the tab on, but keeps
  // the two dots.
  EXPECT_EQ(MenuPromptKey("Find &Next..\tF3"), "find next..");
}
