// SPDX-License-Identifier: GPL-3.0-or-later
// Registry key paths and the store under them: a run of writes, reads, deletions and
// listings with any key paths and value names, checked against a plain map of what
// they should leave (paths split at backslashes, empty parts dropped, letter case
// ignored, the first spelling of a name kept), in memory and once more from the file
// the run wrote.
//
// Input: operations parted by NUL bytes, each an operation letter (w write, r read,
// v delete a value, k delete a key, s list subkeys, e key exists) and then the key, the
// value name and the text, parted by \x01.
#include "fuzz/fuzz_support.h"
#include "shared/registry.h"
#include "shared/settings_store.h"
#include "shared/string_ops.h"

#include <map>
#include <optional>

namespace {

struct ModelKey {
  std::string name;                                               // first spelling
  std::map<std::string, std::pair<std::string, std::string>> values;  // lower name: name, text
};
using Model = std::map<std::string, ModelKey>;  // lower-case path, parts joined by "\"

std::string LowerPath(const std::vector<std::string>& parts, size_t count) {
  std::string path;
  for (size_t i = 0; i < count; ++i) path += (i ? "\\" : "") + LowerCase(parts[i]);
  return path;
}

std::optional<std::string> ModelRead(const Model& model, const std::string& key, const std::string& name) {
  auto parts = SplitKeyPath(key);
  auto it = model.find(LowerPath(parts, parts.size()));
  if (it == model.end()) return std::nullopt;
  auto v = it->second.values.find(LowerCase(name));
  if (v == it->second.values.end()) return std::nullopt;
  return v->second.second;
}

std::optional<std::vector<std::string>> ModelSubkeys(const Model& model, const std::string& key) {
  auto parts = SplitKeyPath(key);
  std::string path = LowerPath(parts, parts.size());
  if (!path.empty() && !model.count(path)) return std::nullopt;
  std::string prefix = path.empty() ? "" : path + "\\";
  std::vector<std::string> names;
  for (auto it = model.lower_bound(prefix); it != model.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
    if (it->first.find('\\', prefix.size()) == std::string::npos) names.push_back(it->second.name);
  return names;
}

void CheckAgainst(SettingsStore& store, const Model& model, const std::string& shown) {
  FUZZ_CHECK(store.Subkeys("") == ModelSubkeys(model, ""), shown);
  for (const auto& [path, key] : model) {
    FUZZ_CHECK(store.KeyExists(path), shown);
    FUZZ_CHECK(store.Subkeys(path) == ModelSubkeys(model, path), shown);
    for (const auto& [lower, value] : key.values) FUZZ_CHECK(store.Read(path, value.first) == value.second, shown);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input = FuzzText(data, size);
  const std::string path = ScratchPath("settings.store");
  RemoveScratchFile(path);
  Model model;
  {
    SettingsStore store(path);
    store.BeginBatch();
    for (const std::string& operation : FuzzFields(input, 64)) {
      if (operation.empty()) continue;
      std::vector<std::string> args = FuzzFields(std::string_view(operation).substr(1), 3, true, '\x01');
      const std::string &key = args[0], &name = args[1], &text = args[2];
      // A line end cannot stand in a key line of the file (the programs make no such keys).
      if (key.find_first_of("\r\n") != std::string::npos) continue;
      auto parts = SplitKeyPath(key);
      std::string lower = LowerPath(parts, parts.size());
      switch (operation[0]) {
        case 'w': {
          bool allowed = !parts.empty() && parts.size() <= SettingsStore::kMaxKeyDepth;
          FUZZ_CHECK(store.Write(key, name, text) == allowed, input);
          if (!allowed) break;
          for (size_t n = 1; n <= parts.size(); ++n) model.try_emplace(LowerPath(parts, n), ModelKey{parts[n - 1], {}});
          model[lower].values.try_emplace(LowerCase(name), name, text).first->second.second = text;
          break;
        }
        case 'v':
          store.DeleteValue(key, name);
          if (auto it = model.find(lower); it != model.end()) it->second.values.erase(LowerCase(name));
          break;
        case 'k':
          FUZZ_CHECK(store.DeleteKey(key) == !parts.empty(), input);
          if (parts.empty()) break;
          std::erase_if(model, [&](const auto& entry) {
            return entry.first == lower || entry.first.compare(0, lower.size() + 1, lower + "\\") == 0;
          });
          break;
        case 'r': FUZZ_CHECK(store.Read(key, name) == ModelRead(model, key, name), input); break;
        case 's': FUZZ_CHECK(store.Subkeys(key) == ModelSubkeys(model, key), input); break;
        case 'e': FUZZ_CHECK(store.KeyExists(key) == (parts.empty() || model.count(lower) > 0), input); break;
        default: break;
      }
    }
    CheckAgainst(store, model, input);
    FUZZ_CHECK(store.EndBatch(), input);
  }
  // What the file holds reads as the same keys and values.
  SettingsStore reread(path);
  CheckAgainst(reread, model, input);
  FUZZ_CHECK(reread.damageNote().empty(), reread.damageNote());
  return 0;
}
