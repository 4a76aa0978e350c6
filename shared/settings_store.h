// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

// The per-user key tree that stands in for the registry: keys hold string values and
// subkeys; key paths ("HKEY_LOCAL_MACHINE\Software\...") and value names are found
// ignoring letter case; the empty value name is the key's default value.
//
// The tree lives in one file, mode 0600. Each read sees the file's current content
// (another program may have written it); each write is a locked read-modify-write that
// replaces the file atomically. A damaged file is never thrown away: it is set aside
// as "<file>.bad.1" (earlier ones move on to ".bad.2" ... ".bad.5", the oldest going)
// and what could be read of it (every line before a cut, every good line around a bad
// one) becomes the store, so only what was lost falls back to defaults. A file that cannot
// be read at all (no permission, a disk error, not a regular file) also reads as empty,
// and is never written over.
class SettingsStore {
 public:
  // Keys deeper than this are refused: writes fail, and the reader drops them.
  static constexpr size_t kMaxKeyDepth = 512;

  explicit SettingsStore(std::string path);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  const std::string& path() const { return path_; }

  std::optional<std::string> Read(const std::string& key, const std::string& valueName);
  bool Write(const std::string& key, const std::string& valueName, const std::string& text);
  // Subkey names in the order the tree keeps them (letter case ignored, as sorted by name).
  std::optional<std::vector<std::string>> Subkeys(const std::string& key);
  bool KeyExists(const std::string& key);
  // Removes a key with its values and subkeys; true when it is gone afterwards.
  bool DeleteKey(const std::string& key);
  bool DeleteValue(const std::string& key, const std::string& valueName);

  // Collects the writes until the batch ends and then writes the file once (saving the
  // settings writes about fifty values). Batches nest.
  void BeginBatch();
  bool EndBatch();

  // Why the last load set the file aside, empty when it did not.
  const std::string& damageNote() const { return damageNote_; }

  // One key of the tree.
  struct Node {
    std::string name;
    std::map<std::string, std::unique_ptr<Node>> children;  // by lower-case name
    std::vector<std::pair<std::string, std::string>> values;  // in the order written
    std::unordered_map<std::string, size_t> valueIndex;        // lower-case name to its place

    Node* Child(const std::string& childName, bool create);
    std::pair<std::string, std::string>* Value(const std::string& valueName);
    void SetValue(const std::string& valueName, const std::string& text);
    void RemoveValue(const std::string& valueName);
    void Reindex();
  };

 private:
  struct Change {
    enum Kind { SetValue, RemoveValue, RemoveKey } kind;
    std::string key, valueName, text;
  };
  void Refresh();
  void SetAside();
  bool Apply(Change change);
  static void ApplyToTree(Node& root, const Change& change);
  bool Flush();

  std::string path_;
  std::unique_ptr<Node> root_;
  struct FileStamp {
    long long seconds = -1, nanos = -1, size = -1, inode = -1;
    bool operator==(const FileStamp&) const = default;
  } stamp_;
  static FileStamp StampOf(const std::string& path);
  int lockDepth_ = 0;  // Flush holds the lock file: a repair inside it must not take it again
  int batchDepth_ = 0;
  std::vector<Change> pending_;
  std::string damageNote_;
  bool unreadable_ = false;
};

// Text form of the tree (exposed for tests): a header line, then for each key that holds
// values a "[key path]" line and one `"name"="value"` line per value ("@" for the default),
// then an end line, without which a file counts as damaged (cut off). The parser gives
// whatever it could read, and in `*error` the first fault (empty for a sound file).
std::string SerializeStore(const SettingsStore::Node& root);
std::unique_ptr<SettingsStore::Node> ParseStore(const std::string& text, std::string* error);
