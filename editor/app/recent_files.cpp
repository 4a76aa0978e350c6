// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/recent_files.h"

#include "editor/app/settings.h"
#include "shared/registry.h"

#include <algorithm>

namespace {

// Holds the recent paths in memory, newest first, and copies them to and from ten numbered values
// in the store. Add and Remove change memory alone, so a change lasts only after Save.
const std::string& Key() {
  static const std::string key = SettingsKey("Recent Files");
  return key;
}

std::string ValueName(size_t index) { return "File" + std::to_string(index + 1); }

}  // namespace

void RecentFiles::Add(const std::string& path) {
  if (path.empty()) return;
  Remove(path);
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > kMax) paths_.resize(kMax);
}

void RecentFiles::Remove(const std::string& path) { std::erase(paths_, path); }

void RecentFiles::Load() {
  paths_.clear();
  for (size_t i = 0; i < kMax; ++i) {
    std::string path = RegReadString(RegRoot::LocalMachine, Key(), ValueName(i));
    if (path.empty() || path.front() != '/' || std::find(paths_.begin(), paths_.end(), path) != paths_.end()) continue;
    paths_.push_back(path);
  }
}

void RecentFiles::Save() const {
  StoreBatch batch;  // one write of the store for the whole list
  // All ten slots are written: with three paths, File4 to File10 become empty, so old entries
  // cannot return on the next Load.
  for (size_t i = 0; i < kMax; ++i)
    RegWriteString(RegRoot::LocalMachine, Key(), ValueName(i), i < paths_.size() ? paths_[i] : std::string());
}
