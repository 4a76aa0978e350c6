// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

// Colour texts of the builders: "#" and six hexadecimal digits, red first.

// The head of the message that refuses a colour text with other characters; the caller ends
// it with the last allowed character it names.
inline constexpr const char* kInvalidHexColor =
    "Invalid characters in hex value.\r\n\r\nHex value can only contain the following characters:\r\n"
    "Numbers: 0-9\r\nLetters: A-F\r\n";

// True when every character, in upper case, is 0-9, A-F or "#"; an empty text passes.
bool IsHexColorText(const std::string& text);
// The colour number (red + 256 green + 65536 blue) of "#" and up to six hex digits (fewer
// are padded with "0" on the right, so "#FFF" is FF F0 00; more are cut); -1 without "#"
// or with any other character after it, a second "#" too.
int32_t HexToColor(const std::string& text);
// The six digits after "#", upper case, cut or padded to six; empty without the "#".
std::string NormalizedHexDigits(const std::string& text);
// The colour a builder takes from the Color Picker's answer: what HexToColor gives, and for a
// text the user confirmed without its "#" ("ff0000", taken with "Use anyway?") the colour that
// text names with the "#" put back; -1 for an empty answer (cancelled) or other characters.
int32_t ConfirmedColor(const std::string& answer);
