// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How a document's bytes map to its UTF-8 text, so that a save writes the same form back.
// Plain C++; the legacy encodings other than Windows-1252 go through the C library's iconv.
enum class TextEncoding : uint8_t {
  Utf8,
  Utf8Bom,      // UTF-8 behind a byte-order mark; the mark is not part of the text
  Windows1252,  // legacy 8-bit text: every byte maps to one character
  Utf16Le,      // UTF-16 behind its byte-order mark (the mark is not part of the text)
  Utf16Be,
  Iso8859_2, Iso8859_3, Iso8859_4, Iso8859_5, Iso8859_6, Iso8859_7, Iso8859_8, Iso8859_10,
  Iso8859_13, Iso8859_14, Iso8859_15, Iso8859_16,
  Windows874, Windows1250, Windows1251, Windows1253, Windows1254, Windows1255, Windows1256,
  Windows1257, Windows1258,
  Koi8R, Koi8U, ShiftJis, EucJp, Gb18030,
};
inline constexpr int kTextEncodingCount = static_cast<int>(TextEncoding::Gb18030) + 1;

// The name the status bar shows ("UTF-8", "UTF-16 LE", "Windows-1252", "Shift_JIS").
const char* EncodingName(TextEncoding encoding);

// The encoding a page's declaration names ("charset=iso-8859-2"), by the labels browsers
// know, in any letter case, blanks around it ignored. Browsers read several labels as a
// wider encoding, and so does this: "iso-8859-1" and "us-ascii" are Windows-1252,
// "iso-8859-9" Windows-1254, "gb2312" and "gbk" GB18030; a declared UTF-16 is UTF-8 (a
// page whose declaration can be read as ASCII is not UTF-16). Nothing for a label it does
// not know.
std::optional<TextEncoding> EncodingOfLabel(std::string_view label);

// True when the encoding holds every character (a save never writes a reference).
bool HoldsEveryCharacter(TextEncoding encoding);

// What a file in the encoding starts with before its text ("" for most).
std::string_view ByteOrderMark(TextEncoding encoding);

// The bytes after the byte-order mark as UTF-8 text, when they are text in the encoding
// throughout: nothing for a byte sequence the encoding does not have, a cut-off character,
// an unpaired surrogate or a NUL character.
std::optional<std::string> DecodeAs(std::string_view bytes, TextEncoding encoding);

// UTF-8 text (valid) as the bytes of the encoding, without the byte-order mark. A character
// the encoding cannot hold is written as an HTML numeric reference ("&#8364;").
std::string EncodeAs(std::string_view text, TextEncoding encoding);
