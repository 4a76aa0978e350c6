// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/colour/color_scheme.h"

#include "shared/registry.h"
#include "shared/string_ops.h"

#include <charconv>
#include <limits>
#include <optional>

// Turns class colours and styles into RTF text and moves them to and from the registry. The table
// here drives loading, saving and defaults, while the builders walk the scheme's own array.
// Loading and the defaults both end in BuildColorScheme, which numbers the classes before writing
// the codes that quote those numbers. Colours reach the RTF table by way of a hex string, which
// HexColor writes and HexPairValue reads back.
const std::array<ColorClassInfo, kColorClassCount>& ColorClassTable() {
  static const std::array<ColorClassInfo, kColorClassCount> table = {{
      {ColorClassId::Normal, "normal", "Normal Text", 0, 0},
      {ColorClassId::Comment, "comment", "Commented Text", 32512, 0},
      {ColorClassId::Tag, "tag", "Tag Names", 16711680, kStyleBold},
      {ColorClassId::Value, "value", "Tag Values", 127, kStyleItalic},
      {ColorClassId::Param, "param", "Tag Paramaters", 8323072, kStyleBold},
      {ColorClassId::Error, "error", "Error's", 255, kStyleBold},
  }};
  return table;
}

std::string ColorCodesKey() { return std::string(kProductKey) + "\\ColorCodes"; }

namespace {

// A whole decimal integer within the range of T, nothing else (spaces around allowed).
template <typename T>
std::optional<T> StoredNumber(const std::string& text) {
  std::string trimmed = Trim(text);
  const char* begin = trimmed.data();
  const char* end = begin + trimmed.size();
  // from_chars accepts a leading minus but not a plus, so the plus is stepped over first.
  if (begin != end && *begin == '+') ++begin;
  long long value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // Requiring ptr to reach the end rejects text with a valid start, such as "12x".
  if (trimmed.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  // The parse is done in long long so that the range can be checked before narrowing: 40000
  // parses, but as an int16_t style it is refused and the caller's default applies.
  if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) return std::nullopt;
  return static_cast<T>(value);
}

std::string ClassKey(const ColorClassInfo& info) { return ColorCodesKey() + "\\" + info.subkey; }

}  // namespace

ColorScheme DefaultColorScheme() {
  ColorScheme scheme;
  for (const ColorClassInfo& info : ColorClassTable()) {
    scheme.Class(info.id).color = info.defaultColor;
    scheme.Class(info.id).style = info.defaultStyle;
  }
  BuildColorScheme(scheme);
  return scheme;
}

void LoadColorScheme(ColorScheme& scheme) {
  scheme = DefaultColorScheme();
  if (!RegReadString(RegRoot::LocalMachine, ColorCodesKey(), "init").empty()) {
    for (const ColorClassInfo& info : ColorClassTable()) {
      auto color = StoredNumber<int32_t>(RegReadString(RegRoot::LocalMachine, ClassKey(info), "Color"));
      scheme.Class(info.id).color = color.value_or(info.defaultColor);
    }
    for (const ColorClassInfo& info : ColorClassTable()) {
      auto style = StoredNumber<int16_t>(RegReadString(RegRoot::LocalMachine, ClassKey(info), "Style"));
      scheme.Class(info.id).style = style.value_or(info.defaultStyle);
    }
  }
  BuildColorScheme(scheme);
}

void SaveColorScheme(const ColorScheme& scheme) {
  StoreBatch batch;
  for (const ColorClassInfo& info : ColorClassTable())
    RegWriteString(RegRoot::LocalMachine, ClassKey(info), "Color", std::to_string(scheme.Class(info.id).color));
  for (const ColorClassInfo& info : ColorClassTable())
    RegWriteString(RegRoot::LocalMachine, ClassKey(info), "Style", std::to_string(scheme.Class(info.id).style));
  // Without a non-empty value here, LoadColorScheme ignores the stored colours and styles.
  RegWriteString(RegRoot::LocalMachine, ColorCodesKey(), "init", "*");
}

void BuildColorTable(ColorScheme& scheme) {
  // The semicolon right after the keyword closes an empty entry 0, RTF's automatic colour, so the
  // first class is entry 1.
  std::string table = "{\\colortbl;";
  for (const ColorClass& colorClass : scheme.classes) table += RtfColorEntry(colorClass.color);
  table += "}";
  scheme.colorTableText = std::move(table);
  for (int i = 0; i < kColorClassCount; ++i) scheme.classes[static_cast<size_t>(i)].index = static_cast<int16_t>(i + 1);
}

void BuildClassCode(ColorClass& colorClass) {
  std::string code;
  if (colorClass.style & kStyleBold) code += "\\b";
  if (colorClass.style & kStyleItalic) code += "\\i";
  // The closing space ends the control word and is not shown. Without it, document text starting
  // with a digit would run into the colour number.
  code += "\\cf" + std::to_string(colorClass.index) + " ";
  colorClass.code = std::move(code);
}

void BuildColorScheme(ColorScheme& scheme) {
  // Must come first: the codes below contain the indexes it assigns.
  BuildColorTable(scheme);
  for (ColorClass& colorClass : scheme.classes) BuildClassCode(colorClass);
}

// No space ends this code, so whatever is appended must not begin with a digit or a space, which
// RTF would take as part of the last control word.
std::string ResetCode(const ColorScheme& scheme) {
  return "\\cf" + std::to_string(scheme.Class(ColorClassId::Normal).index) + "\\b0\\i0";
}

std::string HexColor(int32_t color) {
  if (color < 0 || color > 0xFFFFFF) return "#000000";  // system colours and negative numbers
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out = "#";
  // Red sits in the lowest byte, so it is written first: 16711680 is 0xFF0000 and gives "#0000FF",
  // blue.
  for (int shift : {0, 8, 16}) {  // the number holds blue, green, red from the top
    int byte = (color >> shift) & 0xFF;
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
  }
  return out;
}

int HexPairValue(std::string_view text) {
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
  };
  // A missing digit counts as 0 in its own place, so "A" alone gives 160, not 10.
  int high = text.size() > 0 ? digit(text[0]) : 0;
  int low = text.size() > 1 ? digit(text[1]) : 0;
  return high * 16 + low;
}

// Splits the hex form into three pairs: 32512 becomes "#007F00" and then "\red0\green127\blue0;".
// A colour HexColor can't express comes out as black.
std::string RtfColorEntry(int32_t color) {
  std::string hex = HexColor(color);
  std::string digits = hex.substr(hex.size() - 6);
  return "\\red" + std::to_string(HexPairValue(digits.substr(0, 2))) + "\\green" +
         std::to_string(HexPairValue(digits.substr(2, 2))) + "\\blue" + std::to_string(HexPairValue(digits.substr(4, 2))) +
         ";";
}
