// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/app_paths.h"

#include "tests/support/temp_home.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(InstalledData, LiesInShareBesideTheProgramsFolder) {
  TempHome root(false);
  fs::create_directories(root.File("usr/bin"));
  fs::create_directories(root.File("usr/share/tamberly/help"));
  fs::create_directories(root.File("opt/lonely/bin"));
  EXPECT_EQ(InstalledDataFolderFor(root.File("usr/bin")), fs::canonical(root.File("usr/share/tamberly")).string());
  EXPECT_EQ(InstalledDataFolderFor(root.File("usr/bin/")), fs::canonical(root.File("usr/share/tamberly")).string());
  EXPECT_EQ(InstalledDataFolderFor(root.File("opt/lonely/bin")), "") << "no data installed beside these programs";
  root.Write("opt/odd/share/tamberly", "a file, not a folder");
  fs::create_directories(root.File("opt/odd/bin"));
  EXPECT_EQ(InstalledDataFolderFor(root.File("opt/odd/bin")), "");
}

TEST(InstalledData, TheBuildHoldsItBesideItsPrograms) {
  // The tests run from build/bin, as the programs do: the build's share folder has the
  // defaults and the manual that an installation has.
  std::string folder = InstalledDataFolder();
  ASSERT_FALSE(folder.empty());
  for (const char* name : {"autotag.dat", "colors.dat", "readme.htm", "help/index.html"})
    EXPECT_TRUE(fs::is_regular_file(folder + "/" + name)) << name;
}
