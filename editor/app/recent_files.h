// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The pages of File > Recent Files: the last ones opened or saved, the most recent first,
// each once. Kept in the settings store ("Recent Files", values File1 to File10) beside the
// last-file memory, which stays as it is. Plain C++.
class RecentFiles {
 public:
  static constexpr size_t kMax = 10;

  const std::vector<std::string>& Paths() const { return paths_; }
  // To the front (from where it was, if it was there); the oldest beyond kMax goes.
  void Add(const std::string& path);
  void Remove(const std::string& path);
  void Clear() { paths_.clear(); }

  // The list as the store holds it (empty values, repeats and relative paths left out);
  // and into the store.
  void Load();
  void Save() const;

 private:
  std::vector<std::string> paths_;
};
