// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/opened_for_sending.h"

#include "tests/support/temp_home.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

// What the sender does: open the name, look at the descriptor, ask.
std::string OpenAndCheck(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "could not open";
  struct stat st {};
  ::fstat(fd, &st);
  std::string answer = CheckOpenedForSending(path, fd, st);
  ::close(fd);
  return answer;
}

}  // namespace

// While a run holds its folder, what the name opens must lie inside it, whatever link
// led there (a folder swapped for a link after the walk too); the stamp is the opened
// file's, for the record of the send.
TEST(OpenedForSending, OnlyFilesInsideTheSiteGoAndTheirStampWaitsForTheRecord) {
  TempHome home(false);
  std::string base = home.path() + "/site";
  std::string page = home.Write("site/index.htm", "12345");
  home.Write("outside/secret.txt", "s");
  ASSERT_EQ(::symlink("/etc/passwd", (base + "/passwd.htm").c_str()), 0);
  ASSERT_EQ(::symlink("index.htm", (base + "/home.htm").c_str()), 0);
  EXPECT_EQ(OpenAndCheck(base + "/passwd.htm"), "") << "no run, no check";
  TakeOpenedStamp(base + "/passwd.htm");
  {
    SendingFolder sending(base);
    EXPECT_EQ(OpenAndCheck(page), "");
    std::optional<FileStamp> stamp = TakeOpenedStamp(page);
    ASSERT_TRUE(stamp);
    struct stat st {};
    ::stat(page.c_str(), &st);
    EXPECT_EQ(*stamp, StampOf(st));
    EXPECT_EQ(stamp->size, 5);
    EXPECT_FALSE(TakeOpenedStamp(page)) << "taken once";
    EXPECT_EQ(OpenAndCheck(base + "/home.htm"), "") << "a link inside the site";
    EXPECT_NE(OpenAndCheck(base + "/passwd.htm").find("leads out of the site's folder (to /etc/passwd)"), std::string::npos);
    EXPECT_FALSE(TakeOpenedStamp(base + "/passwd.htm"));
    // The walk saw a folder; before the send it became a link out of the site.
    home.Write("site/docs/a.htm", "a");
    std::filesystem::remove_all(base + "/docs");
    ASSERT_EQ(::symlink((home.path() + "/outside").c_str(), (base + "/docs").c_str()), 0);
    EXPECT_NE(OpenAndCheck(base + "/docs/secret.txt"), "");
  }
  EXPECT_FALSE(PathInsideFolder("/srv/site2/a", "/srv/site"));
  EXPECT_TRUE(PathInsideFolder("/srv/site/a", "/srv/site"));
  EXPECT_TRUE(PathInsideFolder("/anything", "/"));
}
