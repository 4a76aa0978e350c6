#include "shared/atomic_write.h"

#include "tests/support/temp_home.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <gtest/gtest.h>

TEST(AtomicWrite, ReplacesWholeAndLeavesNoTemporaryFiles) {
  TempHome home(false);
  std::string path = home.Write("f.txt", "old");
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(AtomicWriteFile(path, "new content"));
  EXPECT_EQ(ReadBytes(path), "new content");
  struct stat st {};
  ::stat(path.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "an existing file keeps its permissions";
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(home.path())) (void)e, ++files;
  EXPECT_EQ(files, 1);
}

TEST(AtomicWrite, ModeAndLinks) {
  TempHome home(false);
  std::string secret = home.File("secret.ini");
  ASSERT_TRUE(AtomicWriteFile(secret, "pw", 0600));
  struct stat st {};
  ::stat(secret.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  std::string target = home.Write("real.htm", "a");
  std::string link = home.File("link.htm");
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  ASSERT_TRUE(AtomicWriteFile(link, "b"));
  EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link stays a link";
  EXPECT_EQ(ReadBytes(target), "b");
}

TEST(AtomicWrite, RefusesFoldersAndEmptyPaths) {
  TempHome home(false);
  EXPECT_FALSE(AtomicWriteFile("", "x"));
  EXPECT_FALSE(AtomicWriteFile(home.path(), "x"));
  EXPECT_FALSE(AtomicWriteFile(home.path() + "/", "x"));
}
