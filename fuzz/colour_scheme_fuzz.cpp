// SPDX-License-Identifier: GPL-3.0-or-later
// The colour scheme as the store holds it, any texts for its values, and the colour
// texts of the builders:
//   - a stored colour or style that is a plain decimal number in range is taken, one
//     holding a letter gives the class's default;
//   - each class's RTF code, read back, shows the class's colour, bold and italics;
//   - a scheme saved and loaded again is the same scheme;
//   - a colour text that reads gives the same colour written and read again.
// Input: "init", the six colours and the six styles, parted by NUL bytes.
#include "editor/builders/color_values.h"
#include "editor/colour/color_scheme.h"
#include "fuzz/fuzz_support.h"
#include "platform/rtf_reader.h"
#include "shared/registry.h"
#include "shared/string_ops.h"

#include <cctype>
#include <cstdlib>

namespace {

constexpr size_t kFields = 1 + 2 * kColorClassCount;

bool PlainNumber(const std::string& text, long long low, long long high, long long& value) {
  if (text.empty() || text.size() > 10) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  value = std::atoll(text.c_str());
  return value >= low && value <= high;
}

bool HoldsLetter(const std::string& text) {
  for (char c : text)
    if (std::isalpha(static_cast<unsigned char>(c))) return true;
  return false;
}

void CheckStored(const ColorScheme& scheme, const std::vector<std::string>& fields, const std::string& shown) {
  if (CutAtNul(fields[0]).empty()) {  // the store's reader trims the blanks
    FUZZ_CHECK(scheme == DefaultColorScheme(), shown);
    return;
  }
  for (const ColorClassInfo& info : ColorClassTable()) {
    const ColorClass& c = scheme.Class(info.id);
    const std::string& color = fields[1 + static_cast<size_t>(info.id)];
    const std::string& style = fields[1 + kColorClassCount + static_cast<size_t>(info.id)];
    long long value = 0;
    if (PlainNumber(color, 0, 0x7FFFFFFF, value)) FUZZ_CHECK(c.color == value, shown);
    if (HoldsLetter(color)) FUZZ_CHECK(c.color == info.defaultColor, shown);
    if (PlainNumber(style, 0, 0x7FFF, value)) FUZZ_CHECK(c.style == value, shown);
    if (HoldsLetter(style)) FUZZ_CHECK(c.style == info.defaultStyle, shown);
  }
}

// What the control shows for a character in each class's code.
void CheckCodes(const ColorScheme& scheme, const std::string& shown) {
  for (const ColorClass& c : scheme.classes) {
    RtfContent content = ReadRtf("{\\rtf1" + scheme.colorTableText + c.code + "x}");
    FUZZ_CHECK(content.text == "x" && content.runs.size() == 1, shown);
    const RtfStyle& style = content.runs[0].style;
    uint32_t expected = c.color >= 0 && c.color <= 0xFFFFFF ? static_cast<uint32_t>(c.color) : 0;
    FUZZ_CHECK(!style.autoColor && style.color == expected, shown);
    FUZZ_CHECK(style.bold == ((c.style & kStyleBold) != 0) && style.italic == ((c.style & kStyleItalic) != 0), shown);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input = FuzzText(data, size);
  // One more field takes the rest, so that no value holds a NUL (the store cuts it there).
  std::vector<std::string> fields = FuzzFields(input, kFields + 1, true);
  fields.pop_back();
  RemoveScratchFile(ScratchPath("settings.store"));
  {
    StoreBatch batch;
    RegWriteString(RegRoot::LocalMachine, ColorCodesKey(), "init", fields[0]);
    for (const ColorClassInfo& info : ColorClassTable()) {
      std::string key = ColorCodesKey() + "\\" + info.subkey;
      RegWriteString(RegRoot::LocalMachine, key, "Color", fields[1 + static_cast<size_t>(info.id)]);
      RegWriteString(RegRoot::LocalMachine, key, "Style", fields[1 + kColorClassCount + static_cast<size_t>(info.id)]);
    }
  }
  ColorScheme scheme;
  LoadColorScheme(scheme);
  CheckStored(scheme, fields, input);
  CheckCodes(scheme, input);
  SaveColorScheme(scheme);
  ColorScheme again;
  LoadColorScheme(again);
  FUZZ_CHECK(again == scheme, input);

  for (const std::string& text : fields) {
    int32_t color = HexToColor(text);
    if (color < 0) continue;
    FUZZ_CHECK(color <= 0xFFFFFF && IsHexColorText(text), text);
    FUZZ_CHECK(HexColor(color) == "#" + NormalizedHexDigits(text), text);
    FUZZ_CHECK(HexToColor(HexColor(color)) == color, text);
  }
  return 0;
}
