// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/recovery_files.h"

#include "shared/app_paths.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

// Turns a page's path into the name of its file in the recovery folder. RecoveryFileFor resolves
// the path, keeps a readable part of the file name and adds the hash of the whole path, so two
// pages both called index.htm get different files. No state is kept: the same resolved path gives
// the same name in a later run.
std::string RecoveryFolder() {
  std::string folder = DataFolder() + "/recovery";
  return MakeFolders(folder, 0700) ? folder : std::string();
}

uint64_t Fnv1a64(std::string_view bytes, uint64_t hash) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string HexOf(uint64_t value) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) out[static_cast<size_t>(i)] = kDigits[value & 0xF];
  return out;
}

std::string CanonicalPagePath(const std::string& page) {
  if (page.empty()) return page;
  if (char* real = ::realpath(page.c_str(), nullptr)) {
    std::string resolved = real;
    ::free(real);
    return resolved;
  }
  // realpath also fails for a page that does not exist yet; its path is then used with links
  // unresolved.
  if (page[0] == '/') return page;
  char here[PATH_MAX];
  return ::getcwd(here, sizeof here) ? std::string(here) + "/" + page : page;
}

std::string RecoveryFileFor(const std::string& folder, const std::string& page, const std::string& suffix) {
  std::string path = CanonicalPagePath(page);
  std::string name = path.substr(path.rfind('/') + 1);
  // Only letters, digits and a few marks of the name, and not too many: the hash tells.
  std::string shown;
  for (char c : name) {
    if (shown.size() >= 40) break;
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
                 c == '_';
    shown += plain ? c : '_';
  }
  // ".a b.htm" is ".a_b.htm" by now and becomes "page.a_b.htm", so the file is not a hidden one.
  if (shown.empty() || shown[0] == '.') shown.insert(0, "page");
  return folder + "/" + shown + "-" + HexOf(Fnv1a64(path)) + suffix;
}
