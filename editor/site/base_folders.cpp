// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/base_folders.h"

#include "shared/registry.h"
#include "shared/string_ops.h"

#include <algorithm>
#include <charconv>
#include <set>

std::string BaseFoldersKey() { return std::string(kProductKey) + "\\Base Folders"; }

const BaseFolder& BaseFolderList::At(int number) const {
  static const BaseFolder none;
  return Valid(number) ? entries_[static_cast<size_t>(number - 1)] : none;
}

void BaseFolderList::Set(int number, const BaseFolder& folder) {
  if (Valid(number)) entries_[static_cast<size_t>(number - 1)] = folder;
}

int BaseFolderList::Append(const BaseFolder& folder) {
  entries_.push_back(folder);
  return Count();
}

void BaseFolderList::Remove(int number) {
  if (Valid(number)) entries_.erase(entries_.begin() + (number - 1));
}

namespace {

std::string EntryKey(int number) { return BaseFoldersKey() + "\\" + std::to_string(number); }

std::string Read(int number, const char* value) { return RegReadString(RegRoot::LocalMachine, EntryKey(number), value); }

// A decimal count without sign or other characters; nothing for any other text.
bool ParseCount(const std::string& text, int& count) {
  if (text.empty() || text.size() > 9) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return error == std::errc() && end == text.data() + text.size() && count >= 0;
}

int StoredCount() {
  std::string text = RegReadString(RegRoot::LocalMachine, BaseFoldersKey(), "Count");
  if (text.empty()) return 0;
  std::vector<std::string> names;
  RegListSubkeys(RegRoot::LocalMachine, BaseFoldersKey(), names);
  std::set<int> numbers;
  for (const auto& name : names) {
    int n = 0;
    if (ParseCount(name, n) && n > 0) numbers.insert(n);
  }
  int count = 0;
  if (!ParseCount(text, count)) {
    count = 0;
    while (numbers.count(count + 1)) ++count;
    return count;
  }
  while (count > 0 && !numbers.count(count)) --count;
  return count;
}

}  // namespace

BaseFolderList ReadBaseFolders() {
  BaseFolderList list;
  int count = StoredCount();
  for (int n = 1; n <= count; ++n) {
    BaseFolder f;
    f.baseDir = Read(n, "BaseDir");
    f.siteName = Read(n, "SiteName");
    f.ftpAddress = Read(n, "Remote Address");
    f.userId = Read(n, "UserID");
    std::string password = Read(n, "Password");
    f.password = password.empty() ? password : ScramblePassword(password);
    f.htmlDir = Read(n, "HTML Dir");
    f.passive = TextToBool(Read(n, "Passive")).value_or(false);
    f.tls = TextToBool(Read(n, "FTPS")).value_or(false);
    list.Append(f);
  }
  return list;
}

void WriteBaseFolders(const BaseFolderList& list) {
  StoreBatch batch;
  RegWriteString(RegRoot::LocalMachine, BaseFoldersKey(), "Count", std::to_string(list.Count()));
  for (int n = 1; n <= list.Count(); ++n) {
    const BaseFolder& f = list.At(n);
    const std::string key = EntryKey(n);
    RegWriteString(RegRoot::LocalMachine, key, "BaseDir", f.baseDir);
    RegWriteString(RegRoot::LocalMachine, key, "SiteName", f.siteName);
    RegWriteString(RegRoot::LocalMachine, key, "Remote Address", f.ftpAddress);
    RegWriteString(RegRoot::LocalMachine, key, "UserID", f.userId);
    RegWriteString(RegRoot::LocalMachine, key, "Password", f.password.empty() ? "" : ScramblePassword(f.password));
    RegWriteString(RegRoot::LocalMachine, key, "HTML Dir", f.htmlDir);
    RegWriteString(RegRoot::LocalMachine, key, "Passive", BoolText(f.passive));
    RegWriteString(RegRoot::LocalMachine, key, "FTPS", BoolText(f.tls));
  }
}

bool ReadShowInfo() { return RegReadString(RegRoot::LocalMachine, BaseFoldersKey(), "Show Info") == "1"; }

void WriteShowInfo(bool skip) { RegWriteString(RegRoot::LocalMachine, BaseFoldersKey(), "Show Info", skip ? "1" : "0"); }

std::string MakeNodeKey(const std::string& path, int number) { return path + "*" + std::to_string(number); }

std::string NodePath(const std::string& key) {
  size_t star = key.rfind('*');
  return star == std::string::npos ? key : key.substr(0, star);
}

int NodeBaseNumber(const std::string& key) {
  size_t star = key.rfind('*');
  if (star == std::string::npos) return 0;
  int number = 0;
  std::string digits = key.substr(star + 1);
  return ParseCount(digits, number) ? number : 0;
}

std::string NodeKeySuffix(const std::string& key) {
  size_t star = key.rfind('*');
  return star == std::string::npos ? std::string() : key.substr(star);
}

std::string RenumberedKey(const std::string& key, int removed) {
  int number = NodeBaseNumber(key);
  if (number <= removed) return key;
  return MakeNodeKey(NodePath(key), number - 1);
}

std::string ChildKey(const std::string& parentKey, const std::string& name) {
  std::string path = NodePath(parentKey);
  if (path.empty() || path.back() != '/') path += '/';
  return path + name + NodeKeySuffix(parentKey);
}

bool PathWithin(const std::string& path, const std::string& folder) {
  if (folder.empty()) return false;
  if (path == folder) return true;
  std::string prefix = folder.back() == '/' ? folder : folder + "/";
  return path.compare(0, prefix.size(), prefix) == 0;
}

std::string RebasedKey(const std::string& key, const std::string& oldPath, const std::string& newPath) {
  std::string path = NodePath(key);
  if (!PathWithin(path, oldPath)) return key;
  return newPath + path.substr(oldPath.size()) + NodeKeySuffix(key);
}
