// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/file_metadata.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

namespace {

// The attribute names of `path` (each ended by a NUL), or an empty list where the file
// system keeps none.
bool AttributeNames(const std::string& path, std::vector<char>& names) {
  for (;;) {
    ssize_t size = ::llistxattr(path.c_str(), nullptr, 0);
    if (size < 0) {
      if (errno == ENOTSUP || errno == ENOSYS) {
        names.clear();
        return true;
      }
      return false;
    }
    names.resize(static_cast<size_t>(size));
    if (size == 0) return true;
    ssize_t got = ::llistxattr(path.c_str(), names.data(), names.size());
    if (got >= 0) {
      names.resize(static_cast<size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;  // the list grew meanwhile: ask again
  }
}

bool CopyAttribute(const std::string& path, const char* name, int fd) {
  std::vector<char> value;
  for (;;) {
    ssize_t size = ::lgetxattr(path.c_str(), name, nullptr, 0);
    if (size < 0) return errno == ENODATA;  // removed meanwhile: nothing to keep
    value.resize(static_cast<size_t>(size));
    ssize_t got = ::lgetxattr(path.c_str(), name, value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<size_t>(got));
      break;
    }
    if (errno != ERANGE) return errno == ENODATA;
  }
  return ::fsetxattr(fd, name, value.data(), value.size(), 0) == 0;
}

}  // namespace

bool CopyFileMetadata(const std::string& path, const struct stat& old, int fd) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  // The group first: a change of owner or group clears the set-id bits the mode brings back.
  if (now.st_gid != old.st_gid && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) return false;
  if (::fchmod(fd, old.st_mode & 07777) != 0) return false;
  std::vector<char> names;
  if (!AttributeNames(path, names)) return false;
  for (size_t at = 0; at < names.size();) {
    const char* name = names.data() + at;
    at += std::string_view(name).size() + 1;
    if (!CopyAttribute(path, name, fd)) return false;
  }
  // Setting the ACL gave the mode its group bits from the ACL's mask, which the old mode
  // showed already; the set-id bits may need putting back.
  struct stat after {};
  if (::fstat(fd, &after) != 0) return false;
  if ((after.st_mode & 07777) != (old.st_mode & 07777) && ::fchmod(fd, old.st_mode & 07777) != 0) return false;
  return true;
}
