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
  // The expected value is made canonical, so the comparison also holds when the temporary root is
  // itself reached through a symbolic link.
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
  // This stops the test on an empty folder, since the names below would then be looked up from the
  // root, as in "/autotag.dat".
  ASSERT_FALSE(folder.empty());
  for (const char* name : {"autotag.dat", "colors.dat", "readme.htm", "help/index.html"})
    EXPECT_TRUE(fs::is_regular_file(folder + "/" + name)) << name;
}

// publish starts publish-window from libexec once installed, from beside itself in the build.
TEST(InternalPrograms, InstalledUnderLibexecElseBesideTheProgram) {
  TempHome root(false);
  root.Write("usr/libexec/tamberly/publish-window", "installed");
  root.Write("usr/bin/publish-window", "a stale one of an older installation");
  root.Write("build/bin/publish-window", "built");
  EXPECT_EQ(InternalProgramFor(root.File("usr/bin"), "publish-window"), root.File("usr/libexec/tamberly/publish-window"));
  EXPECT_EQ(InternalProgramFor(root.File("build/bin"), "publish-window"), root.File("build/bin/publish-window"));
  EXPECT_EQ(InternalProgram("publish-window"), ExecutableFolder() + "/publish-window") << "the tests run in the build";
}
