// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tags/reserved_keys.h"

#include "editor/app/main_menu.h"
#include "shared/string_ops.h"

#include <set>
#include <string_view>

namespace {

// The editor's keys that no menu entry shows.
struct BuiltInKey {
  const char* key;
  const char* use;
};
constexpr BuiltInKey kBuiltInKeys[] = {
    {"Ctrl+Shift+Z", "Redo"},      {"F6", "Next Pane"},       {"Shift+F6", "Previous Pane"},
    {"Shift+Insert", "Paste"},     {"Alt+Space", "Non-Breaking Space"}, {"F10", "Menu Bar"},
    {"Ctrl++", "Zoom In"},         {"Ctrl+=", "Zoom In"},     {"Ctrl+-", "Zoom Out"},
    {"Ctrl+0", "Actual Size"},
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
  std::vector<ReservedKey> keys;
  std::set<std::string> seen;
  auto add = [&](std::string key, std::string use, bool menu) {
    if (seen.insert(LowerCase(key)).second) keys.push_back({std::move(key), std::move(use), menu});
  };
  // The keys of both key sets, those in force without Desktop shortcuts first.
  for (bool desktop : {false, true})
    for (const MenuRow& row : MainMenuRows()) {
      if (!*row.name) continue;
      if (std::string key = MenuShortcut(row, desktop); !key.empty()) add(key, Plain(row.caption), true);
      // "&Indent\tTab": the caption names a key the editor handles itself.
      std::string_view caption = row.caption;
      if (size_t tab = caption.find('\t'); tab != std::string_view::npos)
        add(std::string(caption.substr(tab + 1)), Plain(caption), false);
    }
  for (const BuiltInKey& builtIn : kBuiltInKeys) add(builtIn.key, builtIn.use, false);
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
