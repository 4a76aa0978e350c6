// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/startup.h"

#include <gtest/gtest.h>

// Rounded to two decimals, without trailing zeros or a leading zero, but always with the point:
// 2.999 gives "3.".
TEST(Startup, LoadSecondsPattern) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{0.43, ".43"}, {0.5, ".5"}, {12, "12."}, {1.456, "1.46"}, {0, "."}, {2.999, "3."}, {10.05, "10.05"}};
  for (const auto& c : cases) EXPECT_EQ(FormatLoadSeconds(c.seconds), c.text) << c.seconds;
}
