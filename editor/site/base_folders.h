// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

// The web sites the editor knows ("base folders"), their store layout and the node keys
// of the project tree.

// One site. Numbered from 1 by its place in the list.
struct BaseFolder {
  std::string siteName;
  std::string baseDir;     // as the user chose it; "/" keeps its slash
  std::string ftpAddress;  // host, "host:port" accepted
  std::string userId;
  std::string password;    // plain in memory only
  std::string htmlDir;     // remote folder of the web content, may be empty
  bool passive = false;    // this platform's connection options for the publisher
  bool tls = false;
};

// The store's place for the list: HKEY_LOCAL_MACHINE "Software\Emberfold\Tamberly\Base Folders".
std::string BaseFoldersKey();

// The base folders in number order. Entries whose directory was missing at load time stay
// in the list (they get no node) so that their settings are written back unchanged.
class BaseFolderList {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  bool Valid(int number) const { return number >= 1 && number <= Count(); }
  // Entry `number` (1-based); an empty record for a number outside the list.
  const BaseFolder& At(int number) const;
  void Set(int number, const BaseFolder& folder);
  // Appends and returns the new entry's number.
  int Append(const BaseFolder& folder);
  // The entries after `number` move down by one.
  void Remove(int number);
  void Clear() { entries_.clear(); }
  const std::vector<BaseFolder>& Entries() const { return entries_; }

 private:
  std::vector<BaseFolder> entries_;
};

// Reads the stored list. "Count" missing, empty or "0" gives an empty list; a "Count"
// that is not a number counts the numbered subkeys "1", "2" ... that follow each other;
// a "Count" above the last numbered subkey is cut to it, so a damaged value cannot make
// the editor read and write thousands of empty entries.
BaseFolderList ReadBaseFolders();
// Writes "Count" and each entry's values in one store write; an empty list writes
// "Count" = "0". Subkeys above the new count stay as they are.
void WriteBaseFolders(const BaseFolderList& list);

// "Show Info": the wizard's information page is skipped.
bool ReadShowInfo();
void WriteShowInfo(bool skip);

// Node keys: the folder path, "*", the base-folder number. A "*" is a legal character in
// names here, so the path is the text before the last "*".
std::string MakeNodeKey(const std::string& path, int number);
std::string NodePath(const std::string& key);
int NodeBaseNumber(const std::string& key);
// "*2" for a key of base folder 2; empty for a key without "*".
std::string NodeKeySuffix(const std::string& key);
// The key with its number lowered by one when it is above `removed` (after a removal).
std::string RenumberedKey(const std::string& key, int removed);

// The key of a folder below a node: the parent's path, one "/" unless it ends with one,
// the name, and the parent's suffix.
std::string ChildKey(const std::string& parentKey, const std::string& name);
// True when `path` is `folder` or lies below it (compared exactly: this file system
// tells upper from lower case).
bool PathWithin(const std::string& path, const std::string& folder);
// `key` with its path's leading `oldPath` replaced by `newPath` (after renaming a folder);
// unchanged when the path does not lie within `oldPath`.
std::string RebasedKey(const std::string& key, const std::string& oldPath, const std::string& newPath);
