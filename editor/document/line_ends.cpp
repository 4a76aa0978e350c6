// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/line_ends.h"

namespace {

// Breaks text at its line ends, tells which style they follow, and turns each into one '\n' while
// recording what it was. NormalizeLineEnds and LineEndBytes are the two halves of a round trip:
// the kinds the first records are what the second turns back into bytes. SplitTextLines returns
// views into the caller's text, which must outlive them.
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::vector<TextLine> SplitTextLines(std::string_view text) {
  std::vector<TextLine> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsLineEnd(text[i])) continue;
    size_t endLength = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
    lines.push_back({text.substr(start, i - start), text.substr(i, endLength)});
    i += endLength - 1;
    start = i + 1;
  }
  // Added even after a final line end, so "a\n" gives "a" and an empty line, and an empty text
  // gives one line.
  lines.push_back({text.substr(start), {}});
  return lines;
}

LineEnds LineEndsOf(std::string_view text) {
  bool lf = false, cr = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      lf = true;
    } else if (text[i] == '\r') {
      // One CR LF settles it: the text is then either all CR LF or mixed, and both give the same
      // answer.
      if (i + 1 < text.size() && text[i + 1] == '\n') return LineEnds::CrLf;
      cr = true;
    }
    if (lf && cr) return LineEnds::CrLf;  // mixed
  }
  return lf ? LineEnds::Lf : cr ? LineEnds::Cr : LineEnds::CrLf;
}

std::string_view LineEndText(LineEnds style) {
  switch (style) {
    case LineEnds::Lf: return "\n";
    case LineEnds::Cr: return "\r";
    case LineEnds::CrLf: break;
  }
  return "\r\n";
}

const char* LineEndsName(LineEnds style) {
  switch (style) {
    case LineEnds::Lf: return "LF";
    case LineEnds::Cr: return "CR";
    case LineEnds::CrLf: break;
  }
  return "CRLF";
}

std::string_view LineEndBytes(LineEnd end, std::string_view style) {
  switch (end) {
    case LineEnd::Lf: return "\n";
    case LineEnd::CrLf: return "\r\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::New: break;
  }
  return style;
}

std::string NormalizeLineEnds(std::string_view text, LineEndKinds* kinds) {
  std::string out;
  out.reserve(text.size());
  // Copies what lies between the CRs at once; most texts have a CR only at each line end.
  for (size_t at = 0; at < text.size();) {
    size_t cr = text.find('\r', at);
    if (cr == std::string_view::npos) cr = text.size();
    // The lone LFs before this CR are recorded first, which keeps `kinds` in text order.
    if (kinds)
      for (size_t lf = text.find('\n', at); lf < cr; lf = text.find('\n', lf + 1)) kinds->push_back(LineEnd::Lf);
    out.append(text.data() + at, cr - at);
    if (cr == text.size()) break;
    out += '\n';
    bool pair = cr + 1 < text.size() && text[cr + 1] == '\n';
    if (kinds) kinds->push_back(pair ? LineEnd::CrLf : LineEnd::Cr);
    // Stepping over both bytes of a pair keeps its LF from being recorded again as a lone one.
    at = pair ? cr + 2 : cr + 1;
  }
  return out;
}

size_t SliceEnd(std::string_view text, size_t from, size_t size) {
  size_t end = from + size;
  if (end >= text.size()) return text.size();
  // Only the slice's second half is searched for a line end: a text without one costs a pass.
  std::string_view half = text.substr(from + size / 2, end - from - size / 2);
  // With from 0, size 10 and a '\n' at byte 7, the half starts at 5, `line` is 2 and the slice
  // ends at 8.
  if (size_t line = half.rfind('\n'); line != std::string_view::npos) return from + size / 2 + line + 1;
  while (end > from + 1 && ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80 || text[end - 1] == '\r')) --end;
  return end;
}
