// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/folder_walk.h"

#include "shared/file_system.h"
#include "shared/paths.h"

#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

// Lists the subfolders of one folder and counts a whole folder tree in small steps. Start puts the
// top folder into the queue pending_; each Step takes one folder from the front, adds its files to
// the totals and appends its subfolders at the back, until the queue is empty. The two text
// methods read the running totals, so between steps they show a partial count.
std::optional<std::vector<std::string>> ListFolderNames(const std::string& path) {
  std::error_code ec;
  fs::directory_iterator it(path.empty() ? "/" : path, ec);
  if (ec) return std::nullopt;
  std::vector<std::string> names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    // An entry whose type cannot be read gives false and is left out without ending the listing.
    std::error_code dirError;
    if (it->is_directory(dirError)) names.push_back(std::move(name));
  }
  SortTexts(names);
  return names;
}

bool FolderReadable(const std::string& path) {
  return DirectoryExists(path) && ::access(path.c_str(), R_OK | X_OK) == 0;
}

void FolderSizeCount::Start(const std::string& folder) {
  pending_.assign(1, folder);
  bytes_ = files_ = folders_ = 0;
}

bool FolderSizeCount::Step(const std::function<void()>& afterFile) {
  if (pending_.empty()) return false;
  std::string folder = pending_.front();
  pending_.pop_front();
  // Counted before the folder is opened, so an unreadable one counts too. The result true means
  // that a folder was taken from the queue, not that it could be read.
  ++folders_;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return true;
  std::vector<std::string> subfolders;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::error_code typeError;
    // is_directory follows links, so a link to a folder passes the first test and fails the
    // second; it goes on to be counted as a file.
    if (it->is_directory(typeError) && !it->is_symlink(typeError)) {
      subfolders.push_back(it->path().string());
      continue;
    }
    ++files_;
    bytes_ += FileLength(it->path().string());
    if (afterFile) afterFile();
  }
  SortTexts(subfolders);
  for (auto& sub : subfolders) pending_.push_back(std::move(sub));
  return true;
}

std::string FolderSizeCount::SizeText(const std::function<std::string(int64_t, int)>& format) const {
  return format(bytes_, kSizeAutomatic) + " (" + format(bytes_, kSizeBytes) + ")";
}

std::string FolderSizeCount::ContainsText() const {
  // The start folder is among folders_ and is taken off again: a folder with two subfolders counts
  // 3 and shows 2.
  return std::to_string(files_) + " Files, " + std::to_string(folders_ > 0 ? folders_ - 1 : 0) + " Folders";
}
