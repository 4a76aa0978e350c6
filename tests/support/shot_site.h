// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "tests/support/temp_home.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The web site the pictures of the manual show, in a folder whose path reads as a user's
// would: TAMBERLY_SHOT_SITES/my-site, which shot_home.sh sets to /home/alex/sites on a
// /home of the test's own. Without it, a folder of the test's home. Removed at the end.
class ShotSite {
 public:
  explicit ShotSite(const TempHome& home) {
    const char* sites = std::getenv("TAMBERLY_SHOT_SITES");
    path_ = sites && *sites ? std::string(sites) + "/my-site" : home.File("my-site");
    std::filesystem::create_directories(path_);
  }
  ~ShotSite() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  ShotSite(const ShotSite&) = delete;
  ShotSite& operator=(const ShotSite&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& relative) const { return path_ + "/" + relative; }
  // Writes a file below the site (making its folders) and returns its path.
  std::string Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path file = File(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
  }

 private:
  std::string path_;
};
