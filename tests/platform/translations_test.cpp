// SPDX-License-Identifier: GPL-3.0-or-later
// Where the programs find their translations: beside the build, and in an installation
// from the user's programs (bin/) and from the internal ones (libexec/tamberly/).
#include "platform/translations.h"

#include "shared/app_paths.h"
#include "tests/support/temp_home.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(TranslationsFolder, FoundBesideTheBuildAndInAnInstallation) {
  std::string built = TranslationsFolder();
  ASSERT_FALSE(built.empty());
  EXPECT_TRUE(fs::is_regular_file(built + "/publish_de.qm")) << built;
  EXPECT_TRUE(fs::is_regular_file(built + "/tamberly_de.qm")) << built;

  TempHome prefix(false);
  const std::string share = prefix.path() + "/" TAMBERLY_TEST_DATADIR "/tamberly/translations";
  fs::create_directories(share);
  fs::create_directories(prefix.path() + "/" TAMBERLY_TEST_BINDIR);
  fs::create_directories(prefix.path() + "/" TAMBERLY_TEST_LIBEXECDIR "/tamberly");
  const std::string wanted = fs::weakly_canonical(share).string();
  EXPECT_EQ(fs::weakly_canonical(TranslationsFolderFor(prefix.path() + "/" TAMBERLY_TEST_BINDIR)).string(), wanted);
  EXPECT_EQ(TranslationsFolderFor(prefix.path() + "/" TAMBERLY_TEST_LIBEXECDIR "/tamberly"), wanted);
  EXPECT_EQ(TranslationsFolderFor(prefix.path() + "/nowhere"), "");
}
