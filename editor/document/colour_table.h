// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

// How a run of the document's text is shown: its colour, bold and italics.
struct TextStyle {
  uint32_t color = 0;     // red + 256 * green + 65536 * blue; meaningful unless autoColor
  bool autoColor = true;  // the view's own text colour
  bool bold = false;
  bool italic = false;
  bool operator==(const TextStyle&) const = default;
};

// The document's colour table: the styles its runs name by index. Index 0 is the plain
// style (the view's text colour, neither bold nor italic). A page uses a handful of styles,
// each met millions of times, so an index is found through a small cache before the map.
// Plain C++.
class ColourTable {
 public:
  ColourTable();

  // The index of `style`, added when it is new; 0 once the table is full.
  uint16_t IndexOf(const TextStyle& style);
  const TextStyle& operator[](uint16_t index) const { return styles_[index < styles_.size() ? index : 0]; }
  size_t Size() const { return styles_.size(); }

 private:
  static uint32_t KeyOf(const TextStyle& style);

  std::vector<TextStyle> styles_;
  std::unordered_map<uint32_t, uint16_t> index_;
  std::pair<uint32_t, uint16_t> recent_[16] = {};  // key + 1 (0: empty) and its index
};
