// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tags/reserved_keys.h"

#include "editor/app/main_menu.h"
#include "shared/string_ops.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace {

// The editor's keys that no menu entry shows. F6 is not among them: it moves between the
// panes, but a custom tag on F6 (a key the tags have always been offered) keeps it while the
// page has the keyboard, and Shift+F6 still moves on.
struct BuiltInKey {
  const char* key;
  const char* use;
};
constexpr BuiltInKey kBuiltInKeys[] = {
    {"Ctrl+Shift+Z", "Redo"},      {"Ctrl+Y", "Redo"}, {"Shift+Insert", "Paste"}, {"Alt+Space", "Non-Breaking Space"},
    {"Shift+F6", "Previous Pane"},
};

// A caption as the user reads it: without access marks, without the key shown after a tab.
std::string Plain(std::string_view caption) {
  caption = caption.substr(0, caption.find('\t'));
  std::string text;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    text += caption[i];
  }
  return text;
}

std::vector<ReservedKey> Collect() {
  // Each key set's keys with the entry holding them; the keys set without Desktop shortcuts first.
  std::vector<std::pair<std::string, std::string>> sets[2];
  for (bool desktop : {false, true})
    for (const MenuRow& row : MainMenuRows()) {
      if (!*row.name) continue;
      std::string key = MenuShortcut(row, desktop);
      if (!key.empty()) sets[desktop].emplace_back(key, Plain(row.caption));
      // "&Indent\tTab": the caption names a key the editor handles itself.
      std::string_view caption = row.caption;
      if (size_t tab = caption.find('\t'); tab != std::string_view::npos)
        sets[desktop].emplace_back(std::string(caption.substr(tab + 1)), Plain(caption));
    }
  auto in = [](const std::vector<std::pair<std::string, std::string>>& set, const std::string& key) {
    return std::any_of(set.begin(), set.end(), [&](const auto& entry) { return EqualsIgnoreCase(entry.first, key); });
  };
  std::vector<ReservedKey> keys;
  std::set<std::string> seen;
  for (const auto& set : sets)
    for (const auto& [key, use] : set)
      if (seen.insert(LowerCase(key)).second) keys.push_back({key, use, in(sets[0], key) && in(sets[1], key)});
  for (const BuiltInKey& builtIn : kBuiltInKeys)
    if (seen.insert(LowerCase(builtIn.key)).second) keys.push_back({builtIn.key, builtIn.use, true});
  return keys;
}

}  // namespace

const std::vector<ReservedKey>& EditorReservedKeys() {
  static const std::vector<ReservedKey> keys = Collect();
  return keys;
}

const ReservedKey* FindReservedKey(const std::string& keyName) {
  for (const ReservedKey& reserved : EditorReservedKeys())
    if (EqualsIgnoreCase(reserved.key, keyName)) return &reserved;
  return nullptr;
}
