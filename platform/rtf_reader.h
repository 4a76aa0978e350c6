// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "shared/text_file.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reads RTF into plain text plus style runs, as the editor control keeps them. It
// understands what the colour engine writes (groups, \cfN, \b, \b0, \i, \i0, \plain,
// \par, \fN, \fsN, \fonttbl, \colortbl, escapes) and survives any other RTF: unknown
// control words are skipped, ignorable and binary destinations are passed over, a
// group closed too often or never closed is tolerated. Plain C++, no Qt.

struct RtfStyle {
  uint32_t color = 0;     // red + 256 * green + 65536 * blue; meaningful unless autoColor
  bool autoColor = true;  // colour-table entry 0 or none: the control's own text colour
  bool bold = false;
  bool italic = false;
  bool operator==(const RtfStyle&) const = default;
};

struct RtfRun {
  size_t start = 0;  // byte offset into RtfContent::text
  RtfStyle style;
};

struct RtfContent {
  // Valid UTF-8; every line break is one '\n' (CR LF, a lone CR, \par and \line all
  // give one). Raw bytes are text: UTF-8 stays as it is; bytes that do not form UTF-8
  // and \'hh escapes are read as Windows-1252.
  std::string text;
  // Ascending starts, the first at 0 whenever there is text; a run lasts to the next.
  // A line break has the style in force where the break was written.
  std::vector<RtfRun> runs;
  // The font of the first character (or of the end, for a document without text):
  // its name from the font table and its size in points; empty and 0 when not given.
  std::string fontName;
  int fontSize = 0;
};

// True when the data is an RTF document ("{\rtf" at its start).
bool IsRtf(std::string_view data);

RtfContent ReadRtf(std::string_view rtf);
