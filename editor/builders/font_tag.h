// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The FONT tag of the Font Builder, with its optional SPAN, bold and italic wrappers.

enum class FontSizeSystem { Relative, Fixed, StyleSheet, None };

// The entries of the size list for a size system ("-3" ... "+3", "1" ... "7", "8 pt" ...
// "102 pt", nothing) and the one selected at first (-1 for none).
std::vector<std::string> FontSizeEntries(FontSizeSystem system);
int FirstFontSizeEntry(FontSizeSystem system);
// The sample's size in points for an entry of the list.
int FontSampleSize(FontSizeSystem system, const std::string& entry);

struct FontTagChoices {
  std::vector<std::string> faces;  // in FACE order
  bool colorOn = false;
  int32_t color = -1;  // -1 while none is chosen, written as "#000000"
  FontSizeSystem sizes = FontSizeSystem::None;
  std::string sizeEntry;  // as the size list shows it
  bool bold = false;
  bool italic = false;
};

struct FontTag {
  std::string open;
  std::string close;
  bool operator==(const FontTag&) const = default;
};

// The texts to put around the selection; nothing when the choices give a bare "<FONT>".
std::optional<FontTag> FontTagText(const FontTagChoices& choices);

// The installed fonts are added in batches: from `first`, at most 51 fonts of `count`.
struct FontBatch {
  int first = 0;
  int last = -1;      // inclusive; below `first` for an empty batch
  bool done = false;  // this batch ends the list
};
FontBatch NextFontBatch(int first, int count);
