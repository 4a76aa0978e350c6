// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/builders/font_tag.h"

#include "editor/colour/color_scheme.h"
#include "shared/string_ops.h"

// Supplies the size lists of three ways to write a font size and builds the tags for the user's
// choices. The chosen FontSizeSystem steers it all: it decides the list entries, the one selected
// at first, the sample's size and how FontTagText writes the entry. NextFontBatch stands apart and
// splits a long font list into ranges.
std::vector<std::string> FontSizeEntries(FontSizeSystem system) {
  std::vector<std::string> entries;
  switch (system) {
    case FontSizeSystem::Relative:
      entries = {"-3", "-2", "-1", "+1", "+2", "+3"};
      break;
    case FontSizeSystem::Fixed:
      for (int i = 1; i <= 7; ++i) entries.push_back(std::to_string(i));
      break;
    case FontSizeSystem::StyleSheet:
      for (int points = 8; points <= 102; points += 2) entries.push_back(std::to_string(points) + " pt");
      break;
    case FontSizeSystem::None:
      break;
  }
  return entries;
}

int FirstFontSizeEntry(FontSizeSystem system) {
  switch (system) {
    case FontSizeSystem::Relative: return 2;  // "-1"
    case FontSizeSystem::Fixed:
    case FontSizeSystem::StyleSheet: return 0;
    case FontSizeSystem::None: break;
  }
  return -1;
}

// Relative sizes count from 12 points and fixed ones from 6, two points a step: "-1" gives 10 and
// "7" gives 20. Without a size system the sample is 14 points.
int FontSampleSize(FontSizeSystem system, const std::string& entry) {
  int n = static_cast<int>(NumberPrefix(entry));
  switch (system) {
    case FontSizeSystem::Relative: return 12 + 2 * n;
    case FontSizeSystem::Fixed: return 6 + 2 * n;
    case FontSizeSystem::StyleSheet: return n;
    case FontSizeSystem::None: break;
  }
  return 14;
}

std::optional<FontTag> FontTagText(const FontTagChoices& c) {
  std::string open = "<FONT ", close = "</FONT>";
  if (!c.faces.empty()) {
    std::string faces;
    for (const std::string& face : c.faces) faces += (faces.empty() ? "" : ", ") + face;
    open += "FACE=\"" + faces + "\" ";
  }
  if (c.colorOn) open += "COLOR=\"" + HexColor(c.color) + "\" ";
  switch (c.sizes) {
    case FontSizeSystem::None:
      open = Trim(open) + ">";
      break;
    case FontSizeSystem::Relative:
    case FontSizeSystem::Fixed:
      open += "SIZE=\"" + c.sizeEntry + "\">";
      break;
    case FontSizeSystem::StyleSheet:
      open = Trim(open) + ">";
      open = "<SPAN STYLE=\"font-size: " + std::to_string(NumberPrefix(c.sizeEntry)) + "pt\">" + open;
      close += "</SPAN>";
      break;
  }
  if (c.bold) {
    open = "<B>" + open;
    close += "</B>";
  }
  if (c.italic) {
    open = "<i>" + open;
    close += "</i>";
  }
  // Bold or italic alone passes this test, since the text then starts with its wrapper.
  if (open == "<FONT>") return std::nullopt;
  return FontTag{open, close};
}

FontBatch NextFontBatch(int first, int count) {
  // With 120 fonts the batches are 0 to 50, 51 to 101 and 102 to 119; a count of 0 gives 0 to -1,
  // already done.
  int last = count - 1;
  if (last - first <= 50) return {first, last, true};
  return {first, first + 50, false};
}
