// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/colour_table.h"

// Index 0 is the default style from the start.
ColourTable::ColourTable() {
  styles_.push_back(TextStyle{});
  index_[KeyOf(TextStyle{})] = 0;
}

uint32_t ColourTable::KeyOf(const TextStyle& style) {
  // An automatic colour drops its number, so such styles share a key; bold 0xFF0000 gives
  // 0x2FF0000.
  uint32_t key = style.autoColor ? (1u << 24) : (style.color & 0xFFFFFF);
  return key | (style.bold ? 1u << 25 : 0) | (style.italic ? 1u << 26 : 0);
}

uint16_t ColourTable::IndexOf(const TextStyle& style) {
  uint32_t key = KeyOf(style);
  auto& recent = recent_[(key * 2654435761u) >> 28];
  // Keys are kept one up, so a zeroed slot cannot match key 0, plain black.
  if (recent.first == key + 1) return recent.second;
  auto it = index_.find(key);
  if (it != index_.end()) {
    recent = {key + 1, it->second};
    return it->second;
  }
  // The last index given is 0xFFFE; later new styles fall back to the default.
  if (styles_.size() >= 0xFFFF) return 0;
  auto index = static_cast<uint16_t>(styles_.size());
  TextStyle kept = style;
  if (kept.autoColor) kept.color = 0;
  else kept.color &= 0xFFFFFF;
  styles_.push_back(kept);
  index_[key] = index;
  return index;
}
