// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

// Turns a path into a descriptor or into the file's bytes, refusing whatever is not a regular
// file. ReadRegularFile gets its descriptor from OpenRegularFile and closes it itself; other
// callers must close theirs. The two predicates only ask stat or lstat and open nothing.
int OpenRegularFile(const std::string& path) {
  struct stat st {};
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  if (::stat(path.c_str(), &st) != 0) return -1;
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return -1;
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    // Set after close, which may change errno itself.
    errno = EINVAL;
    return -1;
  }
  // Regular files never block; the flag only mattered for the open.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

ReadResult ReadRegularFile(const std::string& path, std::string& out, const std::function<void()>& step) {
  out.clear();
  int fd = OpenRegularFile(path);
  if (fd < 0) return ReadResult::Failed;
  ReadResult result = ReadResult::Whole;
  try {
    struct stat st {};
    // The size is only a hint: the loop reads until read returns 0, so a file that grows meanwhile
    // is still read to its end.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        // An error after a first read of 65536 bytes keeps those and gives Partial.
        result = out.empty() ? ReadResult::Failed : ReadResult::Partial;
        break;
      }
      if (n == 0) break;
      out.append(buffer, static_cast<size_t>(n));
      if (step) step();
    }
  } catch (const std::bad_alloc&) {
    // Reached from reserve or append; the bytes read so far are dropped, so Failed leaves `out`
    // empty.
    out = std::string();
    result = ReadResult::Failed;
  }
  ::close(fd);
  return result;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PathTaken(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}
