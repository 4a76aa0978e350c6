// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/builders/color_values.h"

#include "editor/colour/color_scheme.h"
#include "shared/string_ops.h"

bool IsHexColorText(const std::string& text) {
  for (char c : UpperCase(text))
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || c == '#')) return false;
  return true;
}

// Pads or cuts to six digits: "#F80" gives F80000.
std::string NormalizedHexDigits(const std::string& text) {
  std::string upper = UpperCase(text);
  if (upper.empty() || upper[0] != '#') return {};
  std::string digits = upper.substr(1, 6);
  digits.resize(6, '0');
  return digits;
}

int32_t HexToColor(const std::string& text) {
  if (text.empty() || text[0] != '#') return -1;
  // Every character after the "#" is a digit, also those past the six that count (a
  // second "#" would otherwise read as a digit 0).
  std::string rest = text.substr(1);
  if (!IsHexColorText(rest) || rest.find('#') != std::string::npos) return -1;
  std::string digits = NormalizedHexDigits(text);
  int red = HexPairValue(digits.substr(0, 2)), green = HexPairValue(digits.substr(2, 2)),
      blue = HexPairValue(digits.substr(4, 2));
  return red + 256 * green + 65536 * blue;
}

int32_t ConfirmedColor(const std::string& answer) {
  if (answer.empty()) return -1;
  return HexToColor(answer[0] == '#' ? answer : "#" + answer);
}
