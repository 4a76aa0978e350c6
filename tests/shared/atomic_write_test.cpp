// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/atomic_write.h"

#include "shared/rescue_copy.h"

#include "tests/support/full_disk.h"
#include "tests/support/other_user.h"
#include "tests/support/temp_home.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <gtest/gtest.h>

// Checks on a real file system how AtomicWriteFile gets new bytes into a file: through a hidden
// temporary file that replaces the old one where possible, in place where a second name, another
// owner or the folder rules that out, and not at all for read-only files and folders. The inode
// number tells the two ways apart, since a replaced file has a new one and a file written in place
// keeps its own. Parts that need other users are skipped when the process cannot become them. The
// last test kills a writing child process and looks for a rescue copy whenever the page is left
// half written.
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
  // Only f.txt itself may be left; a forgotten temporary file would make this 2.
  EXPECT_EQ(files, 1);
}

// The program's own files are saved at every exit: unchanged ones are left as they are.
TEST(AtomicWrite, IfChangedLeavesAFileThatHoldsTheBytesAlready) {
  TempHome home(false);
  struct Case {
    const char* what;
    // A mode of -1 asks for no particular permissions, so the check of the mode at the end of the
    // loop is left out for it.
    int oldMode, mode;
    std::string bytes;
    bool replaced;
  } cases[] = {
      {"the same bytes", 0644, -1, "content", false},
      {"the same bytes and mode", 0600, 0600, "content", false},
      {"other bytes", 0644, -1, "other", true},
      {"one byte more", 0644, -1, "content!", true},
      {"the same bytes, another mode", 0644, 0600, "content", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All rounds use the same file, so its content and mode are set afresh before the inode is
    // noted.
    std::string path = home.Write("own.dat", "content");
    ::chmod(path.c_str(), static_cast<mode_t>(c.oldMode));
    struct stat before {}, after {};
    ::stat(path.c_str(), &before);
    ASSERT_TRUE(AtomicWriteFileIfChanged(path, c.bytes, c.mode));
    ::stat(path.c_str(), &after);
    // The old file still exists while its replacement is being written, so the two cannot share an
    // inode number; an equal number means the file was left alone.
    EXPECT_EQ(after.st_ino != before.st_ino, c.replaced);
    EXPECT_EQ(ReadBytes(path), c.bytes);
    if (c.mode >= 0) {
      EXPECT_EQ(after.st_mode & 0777, static_cast<mode_t>(c.mode));
    }
  }
  std::string fresh = home.File("new.dat");
  ASSERT_TRUE(AtomicWriteFileIfChanged(fresh, "", 0600)) << "a missing file is made, empty or not";
  EXPECT_TRUE(std::filesystem::exists(fresh));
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
  // Renaming a temporary file over the link itself would turn it into a plain file and leave
  // real.htm with the old content, so the write has to go to the link's target.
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

namespace {

struct stat StatOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st;
}

// Sorted, because directory_iterator gives entries in no fixed order and the tests compare whole
// lists.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Moves both the access and the modification time back by the given number of seconds, so that a
// file just made looks left over from an earlier run.
void MakeOld(const std::string& path, int seconds) {
  struct timespec times[2];
  ::clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= seconds;
  times[1] = times[0];
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

}  // namespace

// A name is recognised only as a whole: a dot, a file name that is not empty, a dot, exactly six
// letters or digits, then .tamberly-tmp. The near misses matter because files recognised here may
// be deleted as left-overs, and a user's own file must not be among them.
TEST(AtomicWrite, TemporaryNamesAreHiddenAndRecognised) {
  struct Case {
    const char* name;
    bool own;
  } cases[] = {
      {".page.htm.a1B2c3.tamberly-tmp", true},
      {".x.ZZZZZZ.tamberly-tmp", true},
      {".my page.htm.000000.tamberly-tmp", true},
      {"page.htm.a1B2c3.tamberly-tmp", false},   // not hidden
      {".page.htm.a1B2c.tamberly-tmp", false},   // five letters
      {".page.htm.a1B2c3-.tamberly-tmp", false},
      {"..a1B2c3.tamberly-tmp", false},          // no name
      {".page.htm.a1B2c3.tamberly-tmp~", false},
      {"page.htm.tmp123456", false},
      {".htaccess", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsOwnTemporaryFile(c.name), c.own) << c.name;
}

// Of the entries made here only the stale one may go: it has a temporary file's name, is a minute
// old, is not locked and is a regular file. Each other entry beside the page fails one of these
// conditions.
TEST(AtomicWrite, LeftOversOfInterruptedWritesGoAtTheNextWriteIntoTheFolder) {
  TempHome home(false);
  std::string page = home.Write("page.htm", "old");
  std::string stale = home.Write(".page.htm.Ab12Cd.tamberly-tmp", "half a page");
  MakeOld(stale, 60);
  std::string fresh = home.Write(".page.htm.Zz99Yy.tamberly-tmp", "being written now");
  std::string held = home.Write(".other.htm.Qq11Rr.tamberly-tmp", "a live writer's");
  // As old as the stale file, so only the lock taken below can save it.
  MakeOld(held, 60);
  // The lock lasts as long as this descriptor is open, so it is closed only after the folder has
  // been checked.
  int heldFd = ::open(held.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(heldFd, LOCK_EX), 0);
  std::string oldStyle = home.Write("page.htm.tmp123456", "not ours to judge");
  std::string folder = home.File(".x.Ab12Cd.tamberly-tmp");
  std::filesystem::create_directory(folder);
  // Old enough and rightly named, but a folder, which the clean-up must pass over.
  MakeOld(folder, 600);

  ASSERT_TRUE(AtomicWriteFile(page, "new"));
  EXPECT_EQ(ReadBytes(page), "new");
  EXPECT_EQ(Names(home.path()), (std::vector<std::string>{".other.htm.Qq11Rr.tamberly-tmp",
                                                           ".page.htm.Zz99Yy.tamberly-tmp",
                                                           ".x.Ab12Cd.tamberly-tmp", "page.htm",
                                                           "page.htm.tmp123456"}));
  ::close(heldFd);
}

// Replacing a file by renaming needs write permission on the folder only, so the refusal has to
// come from a look at the file's own permissions.
TEST(AtomicWrite, ReadOnlyFilesAreRefused) {
  TempHome home(false);
  std::string path = home.Write("page.htm", "old");
  ::chmod(path.c_str(), 0444);
  EXPECT_FALSE(AtomicWriteFile(path, "new"));
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(StatOf(path).st_mode & 0777, 0444u);
}

// Tries the decision alone, on stat structures filled in by hand, with 1000 as the writing user. A
// replacement is a new file owned by the writer and known by one name, so a file with a second
// link or another owner has to be written in place. Anything but a regular file is refused, even
// when it may be written.
TEST(AtomicWrite, TheWayAFileIsReplaced) {
  struct Case {
    const char* what;
    mode_t mode;
    nlink_t links;
    uid_t owner;
    bool mayWrite;
    WriteMethod method;
  } cases[] = {
      {"own file", S_IFREG | 0644, 1, 1000, true, WriteMethod::Replace},
      {"hard links", S_IFREG | 0644, 2, 1000, true, WriteMethod::InPlace},
      {"another user's writable file", S_IFREG | 0666, 1, 1001, true, WriteMethod::InPlace},
      {"not writable", S_IFREG | 0444, 1, 1000, false, WriteMethod::Refuse},
      {"a folder", S_IFDIR | 0755, 1, 1000, true, WriteMethod::Refuse},
      {"a pipe", S_IFIFO | 0644, 1, 1000, true, WriteMethod::Refuse},
  };
  for (const auto& c : cases) {
    struct stat st {};
    st.st_mode = c.mode;
    st.st_nlink = c.links;
    st.st_uid = c.owner;
    EXPECT_EQ(ChooseWriteMethod(st, 1000, c.mayWrite), c.method) << c.what;
  }
}

TEST(AtomicWrite, HardLinksAndOwnersStay) {
  TempHome home(false);
  std::string path = home.Write("page.htm", "old");
  std::string second = home.File("same.htm");
  ASSERT_EQ(::link(path.c_str(), second.c_str()), 0);
  ino_t inode = StatOf(path).st_ino;
  ASSERT_TRUE(AtomicWriteFile(path, "new and longer"));
  EXPECT_EQ(ReadBytes(second), "new and longer") << "both names still name one file";
  EXPECT_EQ(StatOf(path).st_ino, inode);
  // Five bytes over fourteen: without cutting the file to its new length it would read "shortnd
  // longer".
  ASSERT_TRUE(AtomicWriteFile(path, "short"));
  EXPECT_EQ(ReadBytes(second), "short") << "the rest of the longer content is cut";

  // The skip stands here and not at the top so that the hard link checks above run for ordinary
  // users too.
  if (!CanBecomeOtherUsers()) GTEST_SKIP() << "giving a file to another user needs root";
  std::string theirs = home.Write("theirs.htm", "theirs");
  ASSERT_EQ(::chown(theirs.c_str(), kNobody, kNobody), 0);
  ASSERT_TRUE(AtomicWriteFile(theirs, "edited"));
  EXPECT_EQ(ReadBytes(theirs), "edited");
  EXPECT_EQ(StatOf(theirs).st_uid, kNobody) << "the file still belongs to its owner";
}

TEST(AtomicWrite, AWriteInPlaceThatCannotStartKeepsTheOldContent) {
  TempHome home(false);
  std::string path = home.Write("page.htm", "old\r\n");
  // The second name forces a write in place, where the old bytes are at risk because no separate
  // new file takes the change.
  ASSERT_EQ(::link(path.c_str(), home.File("same.htm").c_str()), 0);
  EXPECT_FALSE(AsIfTheDiskWereFull(16, [&] { return AtomicWriteFile(path, std::string(1000, 'x')); }));
  EXPECT_EQ(ReadBytes(path), "old\r\n") << "the disk's room is taken before the old content is touched";
}

// Making a temporary file fails in a read-only folder, and in a sticky folder a user who owns
// neither the file nor the folder may not rename over the file. In both cases the file itself is
// open to writing, so the save must still succeed, with the same inode and owner.
TEST(AtomicWrite, FoldersThatTakeNoTemporaryFileAreWrittenInPlace) {
  if (!CanBecomeOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
  TempHome home(false);
  ::chmod(home.path().c_str(), 0755);
  // The writer's own data folder, where the copy of a write in place goes first.
  std::string data = home.File("data of nobody");
  std::filesystem::create_directory(data);
  ASSERT_EQ(::chown(data.c_str(), kNobody, kNobody), 0);
  struct Case {
    const char* what;
    mode_t folderMode;
    uid_t fileOwner;
  } cases[] = {
      {"read-only folder", 0555, kNobody},
      {"another user's file in a sticky folder", 01777, kOtherUser},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // std::to_string writes the mode in decimal, so 0555 names the folder 365 and 01777 names it
    // 1023; the page's path below must be built the same way.
    std::string folder = home.File(std::to_string(c.folderMode));
    std::string path = home.Write(std::to_string(c.folderMode) + "/page.htm", "old content");
    ASSERT_EQ(::chown(path.c_str(), c.fileOwner, c.fileOwner), 0);
    ::chmod(path.c_str(), 0666);
    ::chmod(folder.c_str(), c.folderMode);
    ino_t inode = StatOf(path).st_ino;
    int result = RunAsUser(kNobody, kNobody, [&] {
      ::setenv("TAMBERLY_HOME", data.c_str(), 1);
      return AtomicWriteFile(path, "new") ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_EQ(StatOf(path).st_uid, c.fileOwner);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"page.htm"});
    // Names throws when the folder does not exist, so this also needs the write to have made the
    // recovery folder.
    EXPECT_TRUE(Names(data + "/recovery").empty()) << "the copy goes once the file holds the new bytes";
  }
}

TEST(AtomicWrite, AFailedWriteTellsWhy) {
  TempHome home;
  std::string readOnly = home.Write("read-only.htm", "old");
  ::chmod(readOnly.c_str(), 0444);
  std::string linked = home.Write("linked.htm", "old");
  ASSERT_EQ(::link(linked.c_str(), home.File("second.htm").c_str()), 0);
  struct Case {
    const char* what;
    std::string path;
    size_t diskRoom;  // 0: room enough
    // The errno value the caller should get. The simulated full disk reports EFBIG, where a disk
    // that is really full would give ENOSPC.
    int error;
  } cases[] = {
      {"a file nobody may write", readOnly, 0, EACCES},
      {"a folder", home.path(), 0, EISDIR},
      {"a missing folder", home.File("gone/page.htm"), 0, ENOENT},
      {"a full disk", home.File("new.htm"), 64, EFBIG},
      {"a full disk, in place", linked, 64, EFBIG},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int error = 0;
    std::string bytes(4096, 'x');
    bool written = c.diskRoom == 0 ? AtomicWriteFile(c.path, bytes, -1, &error)
                                   : AsIfTheDiskWereFull(c.diskRoom, [&] { return AtomicWriteFile(c.path, bytes, -1, &error); });
    EXPECT_FALSE(written);
    EXPECT_EQ(error, c.error) << std::strerror(error);
  }
  EXPECT_EQ(ReadBytes(linked), "old") << "a write in place that cannot start keeps the old content";
}

namespace {

// Neither of the texts written below holds a zero byte, so one found in the page comes from room
// that was taken but not yet filled.
bool HasZeroByte(const std::string& bytes) { return bytes.find('\0') != std::string::npos; }

}  // namespace

// A writer saving in a loop into a file that must be written in place (it has a second
// name), killed at random moments: after each kill the file holds the old text or the new
// one, or the recovery folder holds a complete copy of what was being written.
TEST(AtomicWrite, AKillDuringAWriteInPlaceLeavesOldOrNewOrACompleteCopy) {
  TempHome home;
  std::string page = home.Write("page.htm", "");
  ASSERT_EQ(::link(page.c_str(), home.File("other name.htm").c_str()), 0);
  // Two texts of different sizes (so the file grows and shrinks) large enough that a kill
  // often lands inside a write.
  std::string texts[2] = {std::string(3 << 20, 'a') + "\r\n", std::string(5 << 20, 'b') + "\r\n"};
  ASSERT_TRUE(AtomicWriteFile(page, texts[0]));
  // The seed fixes the delays, 2 to about 62 milliseconds, but not where a kill lands: that still
  // depends on the machine's speed.
  std::mt19937 random(20240611);
  constexpr int kKills = 120;
  int mixed = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      // The child never leaves this loop, so it cannot run on into the rest of the test. It starts
      // with texts[1], as the page already holds texts[0], and so each write changes the content.
      for (int n = 1;; ++n) AtomicWriteFile(page, texts[n % 2]);
    }
    ::usleep(static_cast<useconds_t>(2000 + random() % 60000));
    ::kill(writer, SIGKILL);
    // Waiting for the child makes sure it is gone before the page is read; otherwise the last
    // write could still be under way.
    int status = 0;
    ::waitpid(writer, &status, 0);

    std::string now = ReadBytes(page);
    ASSERT_FALSE(HasZeroByte(now) && !FindRescueCopy(page)) << "kill " << kill << ": zeros and no copy";
    if (now == texts[0] || now == texts[1]) continue;
    // Counted for the printed line only. Timing decides how many kills land inside a write, so no
    // number is demanded.
    ++mixed;
    auto copy = FindRescueCopy(page);
    ASSERT_TRUE(copy) << "kill " << kill << ": the file is neither text and there is no complete copy";
    EXPECT_TRUE(copy->bytes == texts[0] || copy->bytes == texts[1]) << "kill " << kill;
    // What the editor does when the user says so: the copy goes back, the file is whole.
    ASSERT_TRUE(AtomicWriteFile(page, copy->bytes));
    // A copy left behind could answer for a later round that made none of its own.
    RemoveRescueCopy(page);
  }
  std::printf("%d of %d kills fell inside a write in place\n", mixed, kKills);
}
