// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/temp_home.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Makes a uniquely named folder under the system's temporary directory and, with asHome, points
// TAMBERLY_HOME at it until the destructor puts the former value back. Write and Read take names
// relative to that folder and work in binary mode, so a test sees line ends as they lie on disk.
// The variable belongs to the whole process: of two such objects alive together, the later one
// must end first.
TempHome::TempHome(bool asHome) : asHome_(asHome) {
  std::string pattern = (fs::temp_directory_path() / "tamberly-test-XXXXXX").string();
  char* made = ::mkdtemp(pattern.data());
  path_ = made ? made : pattern;
  if (asHome_) {
    if (const char* old = std::getenv("TAMBERLY_HOME")) {
      // Kept apart from the value, so that a variable set to an empty string comes back empty
      // instead of being unset.
      hadHome_ = true;
      oldHome_ = old;
    }
    ::setenv("TAMBERLY_HOME", path_.c_str(), 1);
  }
}

TempHome::~TempHome() {
  if (asHome_) {
    if (hadHome_) ::setenv("TAMBERLY_HOME", oldHome_.c_str(), 1);
    else ::unsetenv("TAMBERLY_HOME");
  }
  std::error_code ec;
  // Folders made read-only by a test must be writable again to be removed.
  for (auto it = fs::recursive_directory_iterator(path_, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  // The walk above covers what lies below the folder, not the folder itself.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

std::string TempHome::Write(const std::string& name, const std::string& bytes) const {
  fs::path p = fs::path(path_) / name;
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  std::ofstream(p, std::ios::binary) << bytes;
  return p.string();
}

std::string TempHome::Read(const std::string& name) const { return ReadBytes(File(name)); }

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
