// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/file_read.h"

#include "shared/app_paths.h"
#include "shared/atomic_write.h"
#include "shared/ini_file.h"
#include "shared/registry.h"
#include "shared/settings_store.h"
#include "shared/text_file.h"
#include "tests/support/hang_guard.h"
#include "tests/support/temp_home.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

namespace {

// Checks that the shared read and write helpers deal with regular files only: a pipe, a folder, a
// device or a missing name gives the failure result, and a pipe in the way of a write is still a
// pipe afterwards. Each test creates a HangGuard first, because a plain blocking open of a FIFO
// waits for the other end and would stall the run. The pipes come from MakeFifo inside a TempHome,
// and IsFifo confirms that nothing has replaced them.
std::string MakeFifo(const TempHome& home, const std::string& name) {
  std::string path = home.File(name);
  EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
  return path;
}

// lstat looks at the name itself, so a symlink leading to a pipe does not count as one, and a
// missing path gives false.
bool IsFifo(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

}  // namespace

TEST(FileRead, OnlyRegularFilesAreReadAndNothingWaits) {
  HangGuard guard;
  TempHome home(false);
  std::string regular = home.Write("page.htm", "<p>x</p>");
  std::string fifo = MakeFifo(home, "pipe.htm");
  std::filesystem::create_directory(home.File("folder.htm"));
  std::string link = home.File("link.htm");
  ASSERT_EQ(::symlink(regular.c_str(), link.c_str()), 0);
  std::string pipeLink = home.File("pipe-link.htm");
  ASSERT_EQ(::symlink(fifo.c_str(), pipeLink.c_str()), 0);
  // Links are followed, so the result depends on the target: link.htm reads as the page,
  // pipe-link.htm fails like the pipe. /dev/zero has no end, so reading it whole would not finish.
  struct Case {
    std::string path;
    ReadResult result;
  } cases[] = {
      {regular, ReadResult::Whole},          {link, ReadResult::Whole},
      {fifo, ReadResult::Failed},            {pipeLink, ReadResult::Failed},
      {home.File("folder.htm"), ReadResult::Failed}, {"/dev/zero", ReadResult::Failed},
      {home.File("missing.htm"), ReadResult::Failed}, {"", ReadResult::Failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Old content in the buffer shows that a failed read empties it rather than leaving it alone.
    std::string bytes = "stale";
    EXPECT_EQ(ReadRegularFile(c.path, bytes), c.result);
    EXPECT_EQ(bytes, c.result == ReadResult::Whole ? "<p>x</p>" : "");
    EXPECT_EQ(FileExists(c.path), c.result == ReadResult::Whole);
    EXPECT_EQ(ReadTextFile(c.path) != kReadError, c.result == ReadResult::Whole);
    EXPECT_EQ(IsRegularFile(c.path), c.result == ReadResult::Whole);
  }
}

TEST(FileRead, ProfileFilesAndTheStoreTreatAPipeAsUnreadable) {
  HangGuard guard;
  TempHome home;
  std::string ct = MakeFifo(home, "ct.dat");
  EXPECT_EQ(IniRead("*", "count", ct), "");
  // Starts out true, so the false checked below can only come from IniLoad.
  bool readable = true;
  IniLoad(ct, &readable);
  EXPECT_FALSE(readable);
  EXPECT_FALSE(IniWrite("*", "count", std::string("1"), ct)) << "a pipe is not replaced by a file";
  EXPECT_TRUE(IsFifo(ct));

  std::string store = MakeFifo(home, "settings.store");
  EXPECT_EQ(RegReadString(RegRoot::LocalMachine, "Software\\x", "v"), "");
  EXPECT_FALSE(RegWriteString(RegRoot::LocalMachine, "Software\\x", "v", "1"));
  EXPECT_TRUE(IsFifo(store)) << "an unreadable store is neither set aside nor written over";
}

TEST(FileRead, WritersRefuseWhatIsNotARegularFile) {
  HangGuard guard;
  TempHome home(false);
  std::string fifo = MakeFifo(home, "pipe.htm");
  // A rename onto the name would succeed and turn the pipe into a file, so a writer that returned
  // true here could have destroyed it.
  EXPECT_FALSE(AtomicWriteFile(fifo, "x"));
  EXPECT_FALSE(WriteTextFile(fifo, "x"));
  EXPECT_TRUE(IsFifo(fifo));
}

TEST(FileRead, SeedingPassesOverAPipeInTheDataFolder) {
  HangGuard guard;
  TempHome home;
  std::string list = MakeFifo(home, "seeded.lst");
  // autotag.dat is a default that seeding puts in place, so this pipe sits just where the file
  // would go.
  std::string fifoTemplate = MakeFifo(home, "autotag.dat");
  SeedDataFolder();
  EXPECT_TRUE(IsFifo(list));
  EXPECT_TRUE(IsFifo(fifoTemplate));
}
