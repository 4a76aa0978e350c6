// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The editor's six syntax classes with their colours and styles, stored under
// "Software\Emberfold\Tamberly\ColorCodes", and the RTF texts the colour engine splices
// in. Plain C++: the store is reached through RegReadString/RegWriteString.

// The classes in their fixed order, which is also the order of the RTF colour table.
enum class ColorClassId { Normal, Comment, Tag, Value, Param, Error };
inline constexpr int kColorClassCount = 6;

// Style bits.
inline constexpr int16_t kStyleBold = 1;
inline constexpr int16_t kStyleItalic = 2;

struct ColorClass {
  int32_t color = 0;  // red + 256 * green + 65536 * blue
  int16_t style = 0;  // kStyleBold | kStyleItalic
  std::string code;   // derived: the RTF switching to this class, e.g. "\b\cf3 "
  int16_t index = 0;  // derived: the class's entry in the colour table, 1 to 6
  bool operator==(const ColorClass&) const = default;
};

struct ColorScheme {
  std::array<ColorClass, kColorClassCount> classes;  // indexed by ColorClassId
  std::string colorTableText;                        // derived: "{\colortbl;...}"

  ColorClass& Class(ColorClassId id) { return classes[static_cast<size_t>(id)]; }
  const ColorClass& Class(ColorClassId id) const { return classes[static_cast<size_t>(id)]; }
  bool operator==(const ColorScheme&) const = default;
};

// One row of the class table: how a class is stored, listed and set by default.
struct ColorClassInfo {
  ColorClassId id;
  const char* subkey;   // under the ColorCodes key
  const char* caption;  // in the options dialog's list
  int32_t defaultColor;
  int16_t defaultStyle;
};
const std::array<ColorClassInfo, kColorClassCount>& ColorClassTable();

// The store key of the scheme.
std::string ColorCodesKey();

// The scheme with the default colours and styles, table and codes built.
ColorScheme DefaultColorScheme();
// Fills the classes from the store, or from the defaults when "init" is missing or
// empty; a stored "Color" or "Style" that is missing or not a number gives that
// class's default. Then builds the colour table and the class codes.
void LoadColorScheme(ColorScheme& scheme);
// Writes "Color" and "Style" of the six classes and then "init" = "*". A failed write
// is not reported.
void SaveColorScheme(const ColorScheme& scheme);
// Sets the indexes 1 to 6 and builds colorTableText from the six colours.
void BuildColorTable(ColorScheme& scheme);
// Sets the class's code from its style and index.
void BuildClassCode(ColorClass& colorClass);
// Both of the above for all six classes: what every change of the scheme ends with.
void BuildColorScheme(ColorScheme& scheme);

// "\cf" + the normal class's index + "\b0\i0": back to normal colour, bold and italics off.
std::string ResetCode(const ColorScheme& scheme);

// "\red" r "\green" g "\blue" b ";" for a colour number.
std::string RtfColorEntry(int32_t color);
// "#RRGGBB" in upper case; "#000000" for a number needing more than six hex digits.
std::string HexColor(int32_t color);
// The value of two hexadecimal digits, 0 to 255 (a character that is no digit counts 0).
int HexPairValue(std::string_view text);
