// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/atomic_write.h"

#include "shared/file_metadata.h"
#include "shared/file_read.h"
#include "shared/rescue_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <random>

namespace {

constexpr std::string_view kTemporarySuffix = ".tamberly-tmp";
constexpr size_t kRandomLetters = 6;
// A temporary file is made and locked in one breath; an unlocked one this old is a left-over.
constexpr time_t kUnlockedGraceSeconds = 2;
// Where locks are not kept (some network file systems) age alone tells.
constexpr time_t kStaleSeconds = 5 * 60;

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool WriteAll(int fd, std::string_view bytes, off_t offset = -1) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = offset < 0 ? ::write(fd, p, left) : ::pwrite(fd, p, left, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
    if (offset >= 0) offset += n;
  }
  return true;
}

// The pieces written one after another from `offset` on (-1: at the file's position).
bool WritePieces(int fd, const BytePieces& bytes, off_t offset = -1) {
  return bytes([&](std::string_view piece) {
    if (!WriteAll(fd, piece, offset)) return false;
    if (offset >= 0) offset += static_cast<off_t>(piece.size());
    return true;
  });
}

size_t SizeOf(const BytePieces& bytes) {
  size_t size = 0;
  bytes([&](std::string_view piece) {
    size += piece.size();
    return true;
  });
  return size;
}

BytePieces OnePiece(std::string_view bytes) {
  return [bytes](const std::function<bool(std::string_view)>& each) { return each(bytes); };
}

std::string FolderPart(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NamePart(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SyncFolder(const std::string& path) {
  int dfd = ::open(FolderPart(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return;
  ::fsync(dfd);
  ::close(dfd);
}

bool MayWrite(const std::string& path, const struct stat& st, uid_t user) {
  // Root may write anything; a file that nobody may write is still refused, as users expect.
  if (user == 0) return (st.st_mode & 0222) != 0;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Removes left-over temporary files of interrupted writes from `folder`.
void RemoveStaleTemporaries(const std::string& folder) {
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return;
  DIR* dir = ::fdopendir(dfd);
  if (!dir) {
    ::close(dfd);
    return;
  }
  time_t now = std::time(nullptr);
  while (dirent* entry = ::readdir(dir)) {
    if (!IsOwnTemporaryFile(entry->d_name)) continue;
    int fd = ::openat(dfd, entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    bool stale = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      time_t age = now - st.st_mtime;
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) stale = age >= kUnlockedGraceSeconds;
      else stale = errno != EWOULDBLOCK && age >= kStaleSeconds;
    }
    if (stale) ::unlinkat(dfd, entry->d_name, 0);
    ::close(fd);
  }
  ::closedir(dir);
}

// Makes and locks a new temporary file beside `path`, created with `createMode` (less the
// umask); -1 with errno on failure.
int MakeTemporary(const std::string& path, std::string& temp, mode_t createMode) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device rd;
  std::string folder = FolderPart(path), name = NamePart(path);
  // The whole temporary name must stay within the file system's 255 bytes.
  if (name.size() > 200) name.resize(200);
  for (int attempt = 0; attempt < 20; ++attempt) {
    std::string letters;
    for (size_t i = 0; i < kRandomLetters; ++i) letters += kLetters[rd() % (sizeof kLetters - 1)];
    temp = (folder == "/" ? std::string() : folder) + "/." + name + "." + letters + std::string(kTemporarySuffix);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
    if (fd >= 0) {
      ::flock(fd, LOCK_EX | LOCK_NB);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

enum class Outcome { Written, Failed, InPlaceInstead };

// Why a temporary file beside the target or its rename was refused where writing into the
// target itself may still work.
bool RefusedByFolder(int error) { return error == EACCES || error == EPERM; }

// The bytes into a temporary file beside `path`, flushed, then renamed over it. `old` is
// the file it replaces (null for a new one), whose group, mode, ACL and attributes the new
// one takes; `mode` >= 0 is given exactly.
Outcome Replace(const std::string& path, const BytePieces& bytes, const struct stat* old, int mode, int& error) {
  RemoveStaleTemporaries(FolderPart(path));
  std::string temp;
  // A new file without a mode of its own is made as the umask (or a default ACL) says.
  const bool fromUmask = !old && mode < 0;
  int fd = MakeTemporary(path, temp, fromUmask ? 0666 : 0600);
  if (fd < 0) {
    error = errno;
    return RefusedByFolder(error) && old ? Outcome::InPlaceInstead : Outcome::Failed;
  }
  auto fail = [&](int why, Outcome outcome) {
    ::close(fd);
    ::unlink(temp.c_str());
    error = why;
    return outcome;
  };
  if (old && !CopyFileMetadata(path, *old, fd)) return fail(errno, Outcome::InPlaceInstead);
  if (mode >= 0 && ::fchmod(fd, static_cast<mode_t>(mode)) != 0) return fail(errno, Outcome::Failed);
  if (!WritePieces(fd, bytes) || ::fsync(fd) != 0) return fail(errno, Outcome::Failed);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int why = errno;
    return fail(why, RefusedByFolder(why) && old ? Outcome::InPlaceInstead : Outcome::Failed);
  }
  // Closing after the rename keeps the lock until the file has its real name.
  if (::close(fd) != 0) {
    error = errno;
    return Outcome::Failed;
  }
  SyncFolder(path);
  return Outcome::Written;
}

// The old bytes of the file, when it can be read, to put back should the write fail.
std::optional<std::string> OldContent(const std::string& path) {
  std::string bytes;
  if (ReadRegularFile(path, bytes) != ReadResult::Whole) return std::nullopt;
  return bytes;
}

bool WriteInPlace(const std::string& path, const BytePieces& bytes, int& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return false;
  }
  auto fail = [&](int why) {
    ::close(fd);
    error = why;
    return false;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(errno);
  if (!S_ISREG(st.st_mode)) return fail(EINVAL);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // The old bytes are kept to put back should the write fail half way: a file that must
  // stay the file it is has no other copy of them.
  std::optional<std::string> before = OldContent(path);
  const auto size = static_cast<off_t>(SizeOf(bytes));
  // The copy first: from the first byte written over the old content until the file holds
  // the new content whole, the copy does.
  if (!WriteRescueCopy(path, bytes)) return fail(errno);
  // Taking the room first lets a full disk fail the write before the old content is touched.
  if (size > st.st_size && ::fallocate(fd, 0, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
    int why = errno;
    RemoveRescueCopy(path);
    return fail(why);
  }
  if (!WritePieces(fd, bytes, 0) || ::ftruncate(fd, size) != 0 || ::fsync(fd) != 0) {
    int why = errno;
    // The old bytes go back where they fit; the copy stays when they cannot.
    if (before && WriteAll(fd, *before, 0) && ::ftruncate(fd, static_cast<off_t>(before->size())) == 0 &&
        ::fsync(fd) == 0)
      RemoveRescueCopy(path);
    return fail(why);
  }
  if (::close(fd) != 0) {
    error = errno;
    return false;
  }
  RemoveRescueCopy(path);
  return true;
}

bool Failed(int why, int* error) {
  errno = why;
  if (error) *error = why;
  return false;
}

}  // namespace

bool IsOwnTemporaryFile(std::string_view name) {
  // "." + at least one character of the name + "." + six letters or digits + suffix.
  const size_t tail = 1 + kRandomLetters + kTemporarySuffix.size();
  if (name.size() < 2 + tail || name[0] != '.') return false;
  if (name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix) return false;
  size_t dot = name.size() - tail;
  if (name[dot] != '.') return false;
  for (size_t i = dot + 1; i < dot + 1 + kRandomLetters; ++i)
    if (!IsLetterOrDigit(name[i])) return false;
  return true;
}

WriteMethod ChooseWriteMethod(const struct stat& target, uid_t user, bool userMayWrite) {
  if (!S_ISREG(target.st_mode) || !userMayWrite) return WriteMethod::Refuse;
  // A rename would part the links, or hand another user's file over to us.
  if (target.st_nlink > 1 || target.st_uid != user) return WriteMethod::InPlace;
  return WriteMethod::Replace;
}

bool ReplaceByRename(const std::string& path, std::string_view bytes, int mode, int* error) {
  return ReplaceByRename(path, OnePiece(bytes), mode, error);
}

bool ReplaceByRename(const std::string& path, const BytePieces& bytes, int mode, int* error) {
  int why = 0;
  struct stat old {};
  bool exists = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (Replace(path, bytes, exists ? &old : nullptr, mode, why) == Outcome::Written) return true;
  return Failed(why, error);
}

bool AtomicWriteFile(const std::string& target, std::string_view bytes, int mode, int* error) {
  return AtomicWriteFile(target, OnePiece(bytes), mode, error);
}

bool AtomicWriteFile(const std::string& target, const BytePieces& bytes, int mode, int* error) {
  if (target.empty()) return Failed(ENOENT, error);
  if (target.back() == '/') return Failed(EISDIR, error);

  // A link is followed so that the file it names is replaced, not the link itself.
  std::string path = target;
  struct stat link {};
  if (::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char* real = ::realpath(target.c_str(), nullptr);
    if (real) {
      path = real;
      ::free(real);
    }
  }

  int why = 0;
  struct stat old {};
  if (::stat(path.c_str(), &old) != 0) {
    if (errno != ENOENT) return Failed(errno, error);
    if (Replace(path, bytes, nullptr, mode, why) == Outcome::Written) return true;
    return Failed(why, error);
  }
  uid_t user = ::geteuid();
  bool mayWrite = MayWrite(path, old, user);
  WriteMethod method = ChooseWriteMethod(old, user, mayWrite);
  if (method == WriteMethod::Refuse) return Failed(S_ISDIR(old.st_mode) ? EISDIR : !S_ISREG(old.st_mode) ? EINVAL : EACCES, error);
  if (method == WriteMethod::Replace) {
    Outcome outcome = Replace(path, bytes, &old, mode, why);
    if (outcome == Outcome::Written) return true;
    if (outcome == Outcome::Failed) return Failed(why, error);
  }
  if (WriteInPlace(path, bytes, why)) return true;
  return Failed(why, error);
}

bool AtomicWriteFileIfChanged(const std::string& path, std::string_view bytes, int mode, int* error) {
  struct stat st {};
  std::string now;
  bool same = ::stat(path.c_str(), &st) == 0 && (mode < 0 || (st.st_mode & 07777) == static_cast<mode_t>(mode)) &&
              static_cast<size_t>(st.st_size) == bytes.size() && ReadRegularFile(path, now) == ReadResult::Whole &&
              now == bytes;
  return same || AtomicWriteFile(path, bytes, mode, error);
}
