// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/file_identity.h"

#include <sys/stat.h>

// Asks stat, which follows symbolic links, so a link gets its target's identity; an empty path or
// a failed call gives exists false.
FileIdentity IdentityOf(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
  return {true, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<int64_t>(st.st_size),
          static_cast<int64_t>(st.st_mtim.tv_sec), static_cast<int64_t>(st.st_mtim.tv_nsec)};
}
