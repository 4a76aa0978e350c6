// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop.h"

#include "platform/shell_icons.h"

#include <QLocale>

#include <set>

#include <gtest/gtest.h>

// Checks how sizes are worded, which file names get an icon and how font families are listed.
// Sizes follow QLocale's process-wide default, so the first test sets it before each group of
// checks and leaves US English behind for tests that run later. The icon and installed-font checks
// depend on the desktop's own data, so they ask for properties such as a width or uniqueness and
// not for exact content.
TEST(Desktop, FormatSizeUsesTheLocale) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // The unit is decimal: 1,500,000 / 1,000,000 gives 1.50, where 1,048,576 would give 1.43.
  EXPECT_EQ(FormatSize(1'500'000, kSizeAutomatic), "1,50 MB");
  EXPECT_EQ(FormatSize(1'234'567, kSizeBytes), "1.234.567 bytes");
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(FormatSize(1'500'000, kSizeAutomatic), "1.50 MB");
}

TEST(Desktop, IconsByFileType) {
  EXPECT_FALSE(ShellSmallIcon("/web/index.htm", 16).isNull());
  EXPECT_EQ(ShellSmallIcon("/web/index.htm", 32).width(), 32);
  EXPECT_TRUE(ShellSmallIcon("/web/README", 16).isNull()) << "no extension, no icon";
  EXPECT_TRUE(ShellSmallIcon("/web/file.zzqq", 16).isNull()) << "unknown type, no icon";
  EXPECT_FALSE(ShellSmallIcon("/", 16).isNull()) << "the root passes";
}

TEST(Desktop, FontFamiliesByTheNamesPagesUse) {
  EXPECT_EQ(FontFamilies({"C059 [UKWN]", "C059 [urw]", "Liberation Sans", "Nimbus Sans [urw]", "Nimbus Sans [URW ]",
                          "nimbus sans", "Nimbus Sans Narrow [urw]", "Odd [x", "]"}),
            (std::vector<std::string>{"C059", "Liberation Sans", "Nimbus Sans", "Nimbus Sans Narrow", "Odd [x", "]"}))
      << "each family once, without its foundry, in the order listed";
  // Without an argument the installed fonts are listed, which differ by machine, so the same two
  // rules are checked on whatever comes back.
  std::vector<std::string> installed = FontFamilies();
  EXPECT_FALSE(installed.empty());
  std::set<std::string> seen;
  for (const std::string& family : installed) {
    EXPECT_EQ(family.find(" ["), std::string::npos) << family;
    // insert() reports false for a name already in the set; lowering the case first makes "Nimbus
    // Sans" and "nimbus sans" count as duplicates.
    EXPECT_TRUE(seen.insert(QString::fromStdString(family).toLower().toStdString()).second) << family;
  }
}
