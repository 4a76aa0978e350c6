// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/base_folders.h"

#include "shared/registry.h"

#include <charconv>

namespace {

// A decimal number without sign or other characters; nothing for any other text.
bool ParseNumber(const std::string& text, int& number) {
  // Nine digits at most keep the value, up to 999999999, inside a 32-bit int. Parsing stops at the
  // first character that is no digit, so the end test is what turns down "2x".
  if (text.empty() || text.size() > 9) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && number >= 0;
}

}  // namespace

bool ReadShowInfo() { return RegReadString(RegRoot::LocalMachine, BaseFoldersKey(), "Show Info") == "1"; }

void WriteShowInfo(bool skip) { RegWriteString(RegRoot::LocalMachine, BaseFoldersKey(), "Show Info", skip ? "1" : "0"); }

std::string MakeNodeKey(const std::string& path, int number) { return path + "*" + std::to_string(number); }

std::string NodePath(const std::string& key) {
  size_t star = key.rfind('*');
  return star == std::string::npos ? key : key.substr(0, star);
}

// Gives 0 both for a key without "*" and for one whose last "*" is followed by something other
// than a number, as in "/web/a*b".
int NodeBaseNumber(const std::string& key) {
  size_t star = key.rfind('*');
  if (star == std::string::npos) return 0;
  int number = 0;
  std::string digits = key.substr(star + 1);
  return ParseNumber(digits, number) ? number : 0;
}

std::string NodeKeySuffix(const std::string& key) {
  size_t star = key.rfind('*');
  return star == std::string::npos ? std::string() : key.substr(star);
}

// With `removed` 2, "/web*3" becomes "/web*2", while "/web*1" and keys of number 2 itself come
// back unchanged.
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
  // The closing slash keeps "/web2" from counting as a folder inside "/web".
  std::string prefix = folder.back() == '/' ? folder : folder + "/";
  return path.compare(0, prefix.size(), prefix) == 0;
}

std::string RebasedKey(const std::string& key, const std::string& oldPath, const std::string& newPath) {
  std::string path = NodePath(key);
  if (!PathWithin(path, oldPath)) return key;
  // Renaming "/web" to "/site" turns "/web/img*2" into "/site" + "/img" + "*2".
  return newPath + path.substr(oldPath.size()) + NodeKeySuffix(key);
}
