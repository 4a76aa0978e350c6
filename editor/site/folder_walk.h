// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Folder listings of the project view that run step by step so the window stays usable.

// The folders directly inside `path` by their names on disk, hidden dot-folders left out,
// sorted as SortTexts sorts; nullopt when `path` cannot be listed.
std::optional<std::vector<std::string>> ListFolderNames(const std::string& path);

// True when the folder can be listed (read and entered).
bool FolderReadable(const std::string& path);

// The size of a base folder, counted breadth-first one folder per step. Links to folders
// are not followed, so a link back up the tree cannot make the count endless; folders that
// cannot be read count as folders with nothing in them.
class FolderSizeCount {
 public:
  void Start(const std::string& folder);
  // Counts the next pending folder; false when none was left. `afterFile` runs after each
  // file (to let the window process its events).
  bool Step(const std::function<void()>& afterFile = {});
  bool Done() const { return pending_.empty(); }

  int64_t bytes() const { return bytes_; }
  int64_t files() const { return files_; }
  int64_t folders() const { return folders_; }

  // "Size:" and "Contains:" as the properties show them; `format` is FormatSize.
  std::string SizeText(const std::function<std::string(int64_t, int)>& format) const;
  std::string ContainsText() const;

 private:
  std::deque<std::string> pending_;
  int64_t bytes_ = 0, files_ = 0, folders_ = 0;
};
