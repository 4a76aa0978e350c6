// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/registry.h"

#include "shared/app_paths.h"
#include "shared/settings_store.h"
#include "shared/string_ops.h"

#include <mutex>

namespace {

// Answers registry and WIN.INI calls from two sources: the installed ClassesRootView for
// ClassesRoot, and the one SettingsStore for the rest. StoreKey and the "WIN.INI\" prefix give
// each of the other roots its own top key in that store, so equal key names do not collide. The
// read, write, list and delete functions hold StoreMutex across the whole store call; the view is
// called without it.
std::unique_ptr<ClassesRootView>& ClassesRoot() {
  static std::unique_ptr<ClassesRootView> view;
  return view;
}

// Any root but CurrentUser maps to HKEY_LOCAL_MACHINE, so callers must deal with ClassesRoot
// before they come here.
std::string StoreKey(RegRoot root, const std::string& key) {
  return std::string(root == RegRoot::CurrentUser ? "HKEY_CURRENT_USER\\" : "HKEY_LOCAL_MACHINE\\") + key;
}

// Recursive because callers already hold it when Store() locks it again; a plain mutex would
// deadlock there.
std::recursive_mutex& StoreMutex() {
  static std::recursive_mutex m;
  return m;
}

}  // namespace

std::vector<std::string> SplitKeyPath(const std::string& key) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : key) {
    if (c != '\\') {
      part += c;
      continue;
    }
    if (!part.empty()) parts.push_back(part);
    part.clear();
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

SettingsStore& Store() {
  static std::unique_ptr<SettingsStore> store;
  std::lock_guard lock(StoreMutex());
  std::string path = StorePath();
  // A changed path destroys the old store, whose destructor flushes changes still pending, so a
  // reference from an earlier call must not be kept.
  if (!store || store->path() != path) store = std::make_unique<SettingsStore>(path);
  return *store;
}

// Batches nest by a depth count, and only the outermost end writes the file. Until then a write
// returns true once it is in the tree, before it reaches the disk.
StoreBatch::StoreBatch() { Store().BeginBatch(); }
StoreBatch::~StoreBatch() { Store().EndBatch(); }

void SetClassesRootView(std::unique_ptr<ClassesRootView> view) { ClassesRoot() = std::move(view); }

std::string RegReadString(RegRoot root, const std::string& key, const std::string& valueName) {
  if (root == RegRoot::ClassesRoot)
    return ClassesRoot() ? CutAtNul(ClassesRoot()->ReadString(key, valueName)) : std::string();
  std::lock_guard lock(StoreMutex());
  auto value = Store().Read(StoreKey(root, key), valueName);
  return value ? CutAtNul(*value) : std::string();
}

bool RegWriteString(RegRoot root, const std::string& key, const std::string& valueName,
                    const std::string& text) {
  if (root == RegRoot::ClassesRoot) return false;  // file types belong to the desktop
  std::lock_guard lock(StoreMutex());
  return Store().Write(StoreKey(root, key), valueName, text);
}

bool RegListSubkeys(RegRoot root, const std::string& key, std::vector<std::string>& names) {
  if (root == RegRoot::ClassesRoot) {
    std::vector<std::string> found;
    // Listed into a local first, so that names stays untouched even if the view fills its list and
    // then fails.
    if (!ClassesRoot() || !ClassesRoot()->ListSubkeys(key, found) || found.empty()) return false;
    names = std::move(found);
    return true;
  }
  std::lock_guard lock(StoreMutex());
  auto found = Store().Subkeys(StoreKey(root, key));
  if (!found || found->empty()) return false;
  names = std::move(*found);
  return true;
}

bool RegDeleteKey(RegRoot root, const std::string& key) {
  if (root == RegRoot::ClassesRoot) return false;
  std::lock_guard lock(StoreMutex());
  return Store().DeleteKey(StoreKey(root, key));
}

std::string WinIniRead(const std::string& section, const std::string& key) {
  std::lock_guard lock(StoreMutex());
  auto value = Store().Read("WIN.INI\\" + section, key);
  return value ? value->substr(0, 255) : std::string();
}

void WinIniWrite(const std::string& section, const std::string& key, const std::string& value) {
  std::lock_guard lock(StoreMutex());
  Store().Write("WIN.INI\\" + section, key, value);
}
