// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// A fresh temporary folder for one test, removed again at the end. With `asHome` it is
// also TAMBERLY_HOME, so the store and the data files of the programs lie in it.
class TempHome {
 public:
  explicit TempHome(bool asHome = true);
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Writes raw bytes to a file below the folder (creating its folders) and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;

 private:
  std::string path_;
  std::string oldHome_;
  bool hadHome_ = false;
  bool asHome_;
};

// Whole content of any file, "" when it cannot be read.
std::string ReadBytes(const std::string& path);
