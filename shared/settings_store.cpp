// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/settings_store.h"

#include "shared/app_paths.h"
#include "shared/atomic_write.h"
#include "shared/file_read.h"
#include "shared/registry.h"
#include "shared/string_ops.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <cerrno>
#include <cstdio>
#include <sstream>

// The map is keyed by the lower-case name while the node keeps the spelling it was created with,
// so looking up "FOO" finds "Foo" and does not rename it.
SettingsStore::Node* SettingsStore::Node::Child(const std::string& childName, bool create) {
  std::string lower = LowerCase(childName);
  auto it = children.find(lower);
  if (it != children.end()) return it->second.get();
  if (!create) return nullptr;
  auto node = std::make_unique<Node>();
  node->name = childName;
  Node* raw = node.get();
  children.emplace(lower, std::move(node));
  return raw;
}

std::pair<std::string, std::string>* SettingsStore::Node::Value(const std::string& valueName) {
  // A key may hold many thousand values: they are found through the index, never by a walk.
  if (valueIndex.size() != values.size()) Reindex();
  auto it = valueIndex.find(LowerCase(valueName));
  return it == valueIndex.end() ? nullptr : &values[it->second];
}

void SettingsStore::Node::SetValue(const std::string& valueName, const std::string& text) {
  if (auto* v = Value(valueName)) {
    v->second = text;
    return;
  }
  valueIndex.emplace(LowerCase(valueName), values.size());
  values.emplace_back(valueName, text);
}

void SettingsStore::Node::RemoveValue(const std::string& valueName) {
  std::erase_if(values, [&](const auto& v) { return EqualsIgnoreCase(v.first, valueName); });
  Reindex();
}

void SettingsStore::Node::Reindex() {
  valueIndex.clear();
  for (size_t i = 0; i < values.size(); ++i) valueIndex.emplace(LowerCase(values[i].first), i);
}

namespace {

constexpr const char* kHeader = "; Tamberly settings store 1";
constexpr const char* kEnd = "; end";
// Damaged stores kept beside the store, the newest as ".bad.1".
constexpr int kKeptDamagedStores = 5;

using Node = SettingsStore::Node;

bool TooDeep(const std::string& key) { return SplitKeyPath(key).size() > SettingsStore::kMaxKeyDepth; }

// A path without parts gives the root itself. With `create` true the missing keys are made on the
// way down and the result is not null.
Node* FindKey(Node* root, const std::string& key, bool create) {
  Node* node = root;
  for (const auto& part : SplitKeyPath(key)) {
    node = node->Child(part, create);
    if (!node) return nullptr;
  }
  return node;
}

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    // A raw quote would end the text early and a raw line end would split it over two lines. An
    // escape added here needs its counterpart in Unquote, which refuses those it does not know.
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default: out += c;
    }
  }
  return out;
}

// Reads a quoted text starting at `at` (on the opening quote); advances past the close.
bool Unquote(const std::string& line, size_t& at, std::string& out) {
  // On `"ab"=` with `at` at 0, `out` becomes ab and `at` ends at 4, on the equals sign. An unknown
  // escape or a missing closing quote gives false, and `out` may then be half filled.
  if (at >= line.size() || line[at] != '"') return false;
  out.clear();
  for (++at; at < line.size(); ++at) {
    char c = line[at];
    if (c == '"') {
      ++at;
      return true;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++at >= line.size()) return false;
    switch (line[at]) {
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case '0': out += '\0'; break;
      default: return false;
    }
  }
  return false;
}

std::string KeyLineText(const std::string& path) {
  std::string out;
  // A line end cannot stand in a key line; such names never come from the programs.
  for (char c : path) out += c == '\n' || c == '\r' ? ' ' : c;
  return out;
}

void SerializeNode(const Node& node, const std::string& path, std::string& out) {
  // The root has no path and so no line. A key without values still gets its line, which keeps it
  // in existence after a reload.
  if (!path.empty()) {
    out += "\n[" + KeyLineText(path) + "]\n";
    for (const auto& [name, text] : node.values)
      out += (name.empty() ? std::string("@") : "\"" + Escape(name) + "\"") + "=\"" + Escape(text) + "\"\n";
  }
  for (const auto& [lower, child] : node.children)
    SerializeNode(*child, path.empty() ? child->name : path + "\\" + child->name, out);
}

// A lock file beside the store serialises the read-modify-write of both programs.
class FileLock {
 public:
  explicit FileLock(const std::string& path) {
    // The lock is on a file of its own because an atomic write replaces the store, and a lock on
    // the replaced file would not hold back a program that opens the new one.
    fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0)
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);
  }

 private:
  int fd_ = -1;
};

}  // namespace

std::string SerializeStore(const Node& root) {
  std::string out = std::string(kHeader) + "\n";
  SerializeNode(root, "", out);
  out += std::string("\n") + kEnd + "\n";
  return out;
}

std::unique_ptr<Node> ParseStore(const std::string& text, std::string* error) {
  auto root = std::make_unique<Node>();
  // A damaged line is left out and the rest read on: a store cut off by a full disk or a
  // crash keeps every setting written before the cut. The first fault found is the note.
  std::string fault;
  auto note = [&](const std::string& why) {
    if (fault.empty()) fault = why;
  };
  std::string_view rest(text);
  auto nextLine = [&](std::string_view& line) {
    if (rest.empty()) return false;
    size_t end = rest.find('\n');
    line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  };
  std::string_view view;
  if (!nextLine(view) || view != kHeader) {
    if (error) *error = "the first line is not the store's header";
    return root;
  }
  Node* current = nullptr;
  bool skipping = false;
  bool ended = false;
  int number = 1;
  std::string line, name, value;
  while (nextLine(view)) {
    ++number;
    line.assign(view);
    const std::string where = "line " + std::to_string(number) + ": ";
    if (ended) {
      if (!Trim(line, " \t").empty()) note("text after the end line");
      continue;
    }
    if (line == kEnd) {
      ended = true;
      continue;
    }
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      current = nullptr;
      skipping = false;
      if (line.back() != ']') {
        note(where + "unclosed key");
        skipping = true;  // its values belong to a key that cannot be named
        continue;
      }
      // A CR inside the line reads as the writer writes it back, as a blank.
      std::string path = KeyLineText(line.substr(1, line.size() - 2));
      // A key deeper than any the programs make is dropped with its values: walking it
      // would cost time and stack out of all proportion, and the rest of the store is good.
      // So are the values of a line naming no key ("[]"): no key holds them, and the
      // writer would lose them.
      skipping = TooDeep(path) || SplitKeyPath(path).empty();
      current = skipping ? nullptr : FindKey(root.get(), path, true);
      continue;
    }
    if (skipping) continue;
    if (!current) {
      note(where + "a value outside any key");
      continue;
    }
    size_t at = 0;
    name.clear();
    if (line[0] == '@') {
      at = 1;
    } else if (!Unquote(line, at, name)) {
      note(where + "bad value name");
      continue;
    }
    if (at >= line.size() || line[at] != '=') {
      note(where + "no \"=\"");
      continue;
    }
    ++at;
    if (!Unquote(line, at, value) || at != line.size()) {
      note(where + "bad value text");
      continue;
    }
    current->SetValue(name, value);
  }
  if (!ended) note("the end line is missing (the file was cut off)");
  if (error) *error = fault;
  return root;
}

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)), root_(std::make_unique<Node>()) {}

SettingsStore::~SettingsStore() {
  if (!pending_.empty()) Flush();
}

SettingsStore::FileStamp SettingsStore::StampOf(const std::string& path) {
  struct stat st {};
  FileStamp now;
  if (::stat(path.c_str(), &st) == 0)
    now = {st.st_mtim.tv_sec, st.st_mtim.tv_nsec, static_cast<long long>(st.st_size),
           static_cast<long long>(st.st_ino)};
  return now;
}

void SettingsStore::Refresh() {
  FileStamp now = StampOf(path_);
  if (now == stamp_) return;
  stamp_ = now;
  root_ = std::make_unique<Node>();
  unreadable_ = false;
  if (now.size < 0) return;  // no file yet: an empty tree

  std::string text;
  if (ReadRegularFile(path_, text) != ReadResult::Whole) {
    // Defaults for this run, and no write over what could not be read.
    unreadable_ = true;
    return;
  }
  std::string why;
  root_ = ParseStore(text, &why);
  if (why.empty()) return;
  // Keep the damaged file for the user to look at, and what could be read of it as the
  // store, written whole again so that the other program reads the same.
  damageNote_ = why;
  std::optional<FileLock> lock;
  if (lockDepth_ == 0) lock.emplace(path_);
  if (StampOf(path_) != now) {
    stamp_ = {-2, -2, -2, -2};  // the other program wrote meanwhile: its file is read next time
    return;
  }
  SetAside();
  ::AtomicWriteFile(path_, SerializeStore(*root_), 0600);
  stamp_ = StampOf(path_);
}

void SettingsStore::SetAside() {
  // Each damaged store is kept, the newest as ".bad.1"; the oldest of a few goes.
  std::string base = path_ + ".bad.";
  // The renames run from the highest number down so that none lands on a file still to be moved:
  // ".bad.5" is removed, ".bad.4" becomes ".bad.5", and so on until ".bad.1" is free for the
  // store.
  std::remove((base + std::to_string(kKeptDamagedStores)).c_str());
  for (int n = kKeptDamagedStores - 1; n >= 1; --n)
    ::rename((base + std::to_string(n)).c_str(), (base + std::to_string(n + 1)).c_str());
  ::rename(path_.c_str(), (base + "1").c_str());
}

std::optional<std::string> SettingsStore::Read(const std::string& key, const std::string& valueName) {
  Refresh();
  Node* node = FindKey(root_.get(), key, false);
  if (!node) return std::nullopt;
  auto* v = node->Value(valueName);
  if (!v) return std::nullopt;
  return v->second;
}

std::optional<std::vector<std::string>> SettingsStore::Subkeys(const std::string& key) {
  Refresh();
  Node* node = FindKey(root_.get(), key, false);
  if (!node) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& [lower, child] : node->children) names.push_back(child->name);
  return names;
}

bool SettingsStore::KeyExists(const std::string& key) {
  Refresh();
  return FindKey(root_.get(), key, false) != nullptr;
}

bool SettingsStore::Write(const std::string& key, const std::string& valueName, const std::string& text) {
  // SerializeNode writes no values for the root, and ParseStore would drop a deeper key on the
  // next load.
  if (SplitKeyPath(key).empty() || TooDeep(key)) return false;
  return Apply({Change::SetValue, key, valueName, text});
}

bool SettingsStore::DeleteValue(const std::string& key, const std::string& valueName) {
  return Apply({Change::RemoveValue, key, valueName, {}});
}

bool SettingsStore::DeleteKey(const std::string& key) {
  // ApplyToTree takes the last part of the path without checking, so there must be one.
  if (SplitKeyPath(key).empty()) return false;
  return Apply({Change::RemoveKey, key, {}, {}});
}

void SettingsStore::BeginBatch() { ++batchDepth_; }

bool SettingsStore::EndBatch() {
  // An inner batch returns true without writing; the outermost one returns the result of the
  // write. A call without a matching BeginBatch leaves the depth at 0.
  if (batchDepth_ > 0 && --batchDepth_ > 0) return true;
  return pending_.empty() || Flush();
}

bool SettingsStore::Apply(Change change) {
  pending_.push_back(std::move(change));
  if (batchDepth_ == 0) return Flush();
  // Reads inside the batch see the change at once.
  Refresh();
  ApplyToTree(*root_, pending_.back());
  return true;
}

void SettingsStore::ApplyToTree(Node& root, const Change& c) {
  if (c.kind == Change::SetValue) {
    Node* node = FindKey(&root, c.key, true);
    node->SetValue(c.valueName, c.text);
  } else if (c.kind == Change::RemoveValue) {
    if (Node* node = FindKey(&root, c.key, false))
      node->RemoveValue(c.valueName);
  } else {
    auto parts = SplitKeyPath(c.key);
    std::string last = parts.back();
    parts.pop_back();
    Node* parent = &root;
    for (const auto& part : parts)
      if (parent) parent = parent->Child(part, false);
    if (parent) parent->children.erase(LowerCase(last));
  }
}

bool SettingsStore::Flush() {
  std::vector<Change> changes = std::move(pending_);
  pending_.clear();
  std::string folder = path_.substr(0, path_.rfind('/') == std::string::npos ? 0 : path_.rfind('/'));
  // A new account may not have ~/.config yet: its parents are made too.
  if (!folder.empty()) MakeFolders(folder, 0700);

  FileLock lock(path_);
  ++lockDepth_;
  stamp_ = FileStamp{};  // the other program may have written since: read afresh
  Refresh();
  if (unreadable_) {
    --lockDepth_;
    return false;
  }
  for (const auto& c : changes) ApplyToTree(*root_, c);
  bool ok = AtomicWriteFileIfChanged(path_, SerializeStore(*root_), 0600);
  stamp_ = FileStamp{};
  Refresh();
  --lockDepth_;
  return ok;
}
