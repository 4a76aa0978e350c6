// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

// Colour texts of the builders: "#" and six hexadecimal digits, red first.

// True when every character, in upper case, is 0-9, A-F or "#"; an empty text passes.
bool IsHexColorText(const std::string& text);
// The colour number (red + 256 green + 65536 blue) of "#" and up to six hex digits (fewer
// are padded with "0" on the right, so "#FFF" is FF F0 00; more are cut); -1 without "#"
// or with any other character after it, a second "#" too.
int32_t HexToColor(const std::string& text);
// The six digits after "#", upper case, cut or padded to six; empty without the "#".
std::string NormalizedHexDigits(const std::string& text);
