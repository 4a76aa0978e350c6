// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/link_path.h"

#include <gtest/gtest.h>

TEST(LinkPath, WhatAnAddressCannotHoldIsEscaped) {
  struct Case {
    const char* path;
    const char* link;
  } cases[] = {
      {"img/Logo.GIF", "img/Logo.GIF"},
      {"../My Pictures/a b.gif", "../My%20Pictures/a%20b.gif"},
      {"say \"hi\"?.htm", "say%20%22hi%22%3F.htm"},
      {"100%.htm", "100%25.htm"},
      {"a#1.htm", "a%231.htm"},
      {"<b>.htm", "%3Cb%3E.htm"},
      {"a&copy.htm", "a%26copy.htm"},            // not the sign in the attribute
      {"mailto:x.htm", "mailto%3Ax.htm"},        // not an address of another kind
      {"back\\slash.htm", "back%5Cslash.htm"},   // not a folder to a browser
      {"[x]{y}|^`.htm", "%5Bx%5D%7By%7D%7C%5E%60.htm"},
      {"tab\there\x7F.htm", "tab%09here%7F.htm"},
      {"Straße/ü.gif", "Straße/ü.gif"},          // letters stay readable
      {"it's (1) +,;=!$*@~.htm", "it's%20(1)%20+,;=!$*@~.htm"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeLinkPath(c.path), c.link) << c.path;
}
