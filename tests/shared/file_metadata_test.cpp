// SPDX-License-Identifier: GPL-3.0-or-later
// What a saved file keeps of the file it replaced, and how new files are made: real groups,
// ACLs, extended attributes and umasks on the temporary folder's file system.
#include "shared/atomic_write.h"

#include "shared/app_paths.h"
#include "shared/settings_store.h"
#include "tests/support/other_user.h"
#include "tests/support/temp_home.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// A group no test user belongs to by default ("staff" on Debian).
constexpr gid_t kSomeGroup = 50;

struct stat StatOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st;
}

// Gives "(none)" whenever getxattr fails, be it for a missing attribute or a value over 4096
// bytes. The string is built with its length because an ACL is binary and may hold zero bytes.
std::string Attribute(const std::string& path, const char* name) {
  char value[4096];
  ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
  return n < 0 ? std::string("(none)") : std::string(value, static_cast<size_t>(n));
}

// True only if the command exits with 0. A program that is not installed also gives false, with
// its message hidden, which lets the tests skip.
bool Shell(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()) == 0; }

// Enough for paths with blanks; a path that itself holds a single quote would end the quoting
// early.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// Sets the umask for a scope. The umask belongs to the whole process, so the destructor must put
// the old one back even when an ASSERT leaves the test early, or later tests would make files with
// the wrong permissions.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }

 private:
  mode_t old_;
};

}  // namespace

TEST(FileMetadata, AReplacedFileKeepsItsGroupAndMode) {
  if (!CanBecomeOtherUsers()) GTEST_SKIP() << "giving a file another group needs root";
  TempHome home;
  std::string page = home.Write("page.htm", "old");
  ASSERT_EQ(::chown(page.c_str(), 0, kSomeGroup), 0);
  ASSERT_EQ(::chmod(page.c_str(), 0664), 0);
  ino_t before = StatOf(page).st_ino;
  ASSERT_TRUE(AtomicWriteFile(page, "new"));
  EXPECT_NE(StatOf(page).st_ino, before) << "replaced by a new file";
  EXPECT_EQ(StatOf(page).st_gid, kSomeGroup) << "a co-worker of the page's group may still write it";
  // The mask 07777 takes in the setuid, setgid and sticky bits, so none of them may appear either.
  EXPECT_EQ(StatOf(page).st_mode & 07777, 0664u);
  EXPECT_EQ(ReadBytes(page), "new");
}

// A user who is in the page's group replaces the file and keeps the group; one who is not
// cannot give a new file that group, so the file is written in place and keeps it too.
TEST(FileMetadata, AGroupTheUserCannotGiveKeepsTheFileInPlace) {
  if (!CanBecomeOtherUsers()) GTEST_SKIP() << "needs root to act as another user";
  TempHome home;
  ::chmod(home.path().c_str(), 0777);
  struct Case {
    const char* what;
    std::vector<gid_t> groups;
    bool replaced;
  } cases[] = {
      {"a member of the group", {kSomeGroup}, true},
      {"not a member", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string data = home.File(std::string("data ") + c.what);
    std::filesystem::create_directory(data);
    // The writing user must own this folder, since a write in place puts its copy there first.
    ASSERT_EQ(::chown(data.c_str(), kNobody, kNobody), 0);
    std::string page = home.Write(std::string(c.what) + ".htm", "old content");
    ASSERT_EQ(::chown(page.c_str(), kNobody, kSomeGroup), 0);
    ASSERT_EQ(::chmod(page.c_str(), 0660), 0);
    ino_t before = StatOf(page).st_ino;
    int result = RunAsUser(
        kNobody, kNobody,
        [&] {
          ::setenv("TAMBERLY_HOME", data.c_str(), 1);
          return AtomicWriteFile(page, "new") ? 0 : 1;
        },
        c.groups);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(page), "new");
    EXPECT_EQ(StatOf(page).st_gid, kSomeGroup);
    EXPECT_EQ(StatOf(page).st_mode & 07777, 0660u);
    // Content, group and mode come out the same in both cases; only the inode shows which way was
    // taken.
    EXPECT_EQ(StatOf(page).st_ino != before, c.replaced);
  }
}

TEST(FileMetadata, AReplacedFileKeepsItsAclAndAttributes) {
  TempHome home;
  std::string page = home.Write("page.htm", "old");
  ::chmod(page.c_str(), 0640);
  if (!Shell("setfacl -m u:" + std::to_string(kOtherUser) + ":rw " + Quoted(page)))
    GTEST_SKIP() << "setfacl is missing or the file system keeps no ACLs";
  // The length 4 leaves out the terminating zero, so the value reads back as "kept".
  bool attributes = ::setxattr(page.c_str(), "user.tamberly.note", "kept", 4, 0) == 0;
  std::string acl = Attribute(page, "system.posix_acl_access");
  ASSERT_NE(acl, "(none)");
  // Read again after setfacl: once a file has an ACL mask, the group bits show that mask, so the
  // 0640 set above has become 0660.
  mode_t mode = StatOf(page).st_mode & 07777;
  ino_t before = StatOf(page).st_ino;

  ASSERT_TRUE(AtomicWriteFile(page, "new"));
  // The inode is a new one, so the ACL and the attribute cannot simply have stayed: they must have
  // been carried over.
  EXPECT_NE(StatOf(page).st_ino, before);
  EXPECT_EQ(ReadBytes(page), "new");
  EXPECT_EQ(Attribute(page, "system.posix_acl_access"), acl) << "the other user may still write the page";
  EXPECT_EQ(StatOf(page).st_mode & 07777, mode);
  EXPECT_TRUE(Shell("getfacl -p " + Quoted(page) + " | grep -q 'user:" + std::to_string(kOtherUser) + ":rw-'"));
  // Skipped only here, so that the ACL checks above have counted on any file system that keeps
  // ACLs.
  if (!attributes) GTEST_SKIP() << "the file system keeps no user attributes";
  EXPECT_EQ(Attribute(page, "user.tamberly.note"), "kept");
}

TEST(FileMetadata, NewFilesFollowTheUmaskAndSecretsStayPrivate) {
  TempHome home;
  // Each expected mode is 0666 without the bits of the mask: 0666 with 022 taken away is 0644.
  struct Case {
    mode_t mask;
    mode_t page;
  } cases[] = {{077, 0600}, {022, 0644}, {002, 0664}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    Umask mask(c.mask);
    std::string page = home.File("new" + std::to_string(c.mask) + ".htm");
    ASSERT_TRUE(AtomicWriteFile(page, "x"));
    EXPECT_EQ(StatOf(page).st_mode & 0777, c.page);
    std::string secret = home.File("secret" + std::to_string(c.mask));
    ASSERT_TRUE(AtomicWriteFile(secret, "pw", 0600));
    EXPECT_EQ(StatOf(secret).st_mode & 0777, 0600u);
  }
  {
    // The data files a first start seeds from the installed defaults are the user's files.
    Umask mask(077);
    SeedDataFolder();
    // Without installed defaults nothing is seeded, and there is no file to check.
    if (std::filesystem::exists(home.File("colors.dat"))) {
      EXPECT_EQ(StatOf(home.File("colors.dat")).st_mode & 0777, 0600u);
    }
  }
  // A umask of 0 takes no permissions away, so the 0600 expected below can only come from the
  // store itself.
  Umask open(0);
  SettingsStore store(home.File("settings.store"));
  ASSERT_TRUE(store.Write("HKEY_LOCAL_MACHINE\\k", "v", "1"));
  EXPECT_EQ(StatOf(home.File("settings.store")).st_mode & 0777, 0600u) << "the store stays private";
}

TEST(FileMetadata, AFolderDefaultAclDecidesForNewFiles) {
  TempHome home;
  std::string folder = home.File("shared");
  std::filesystem::create_directory(folder);
  if (!Shell("setfacl -d -m u::rw,g::rw,o::- " + Quoted(folder)))
    GTEST_SKIP() << "setfacl is missing or the file system keeps no ACLs";
  // With this umask alone the page would get 0644. A default ACL on the folder makes the kernel
  // leave the umask aside, so the group keeps its write permission and others get nothing: 0660.
  Umask mask(022);
  std::string page = folder + "/new.htm";
  ASSERT_TRUE(AtomicWriteFile(page, "x"));
  EXPECT_EQ(StatOf(page).st_mode & 0777, 0660u) << "the folder's default ACL, not the umask";
}
