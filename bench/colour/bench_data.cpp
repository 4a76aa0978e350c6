// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_data.h"

#include "html_pages.h"

#include <string_view>

const std::string& RealHtml() {
  static const std::string text = GeneratedPages(8u << 20, kRealHtmlSeed);
  return text;
}

std::string DenseHtml(size_t size) {
  std::string out;
  out.reserve(size + 256);
  for (int row = 0; out.size() < size; ++row) {
    out += "<tr class=\"r" + std::to_string(row % 7) + "\"><td id=c" + std::to_string(row) +
           " align=right>1</td><td><a href=\"#p\" title=\"x y\">q</a></td><td><b>v</b></td></tr>\r\n";
    if (row % 16 == 0) out += "<!-- row group -->\r\n";
  }
  return out;
}

std::string RealHtmlOfSize(size_t size) {
  std::string out = GeneratedPages(size, kRealHtmlSeed);
  size_t cut = out.rfind('\n', size);  // after a whole line (its LF)
  out.resize(cut == std::string::npos || cut < size / 2 ? size : cut + 1);
  return out;
}

namespace {

std::string Repeat(std::string_view head, std::string_view unit, std::string_view tail, size_t size) {
  std::string out(head);
  out.reserve(size + unit.size() + tail.size());
  while (out.size() + tail.size() < size) out += unit;
  out += tail;
  return out;
}

}  // namespace

// Each shape but the last is one chunk: a comment opened inside the malformed tag at
// the start runs on to the "-->" at the end.
const std::vector<HardShape>& HardShapes() {
  static const std::string open = "<x<!-- ";
  static const std::vector<HardShape> shapes = {
      // The head after the 1000 letters holds a "<" every two characters.
      {"CommentInMalformedHead",
       [](size_t size) { return Repeat(open + std::string(1000, 'a') + "<" + std::string(30, 'a'), "<a", " -->", size); }},
      // One head full of "<" that ends in a tag with attributes.
      {"AngleRunInOneHead", [](size_t size) { return Repeat(open + "<", "a<", " x=1> -->", size); }},
      // Many malformed tags whose heads hold a "<", no ">" until the very end.
      {"TanglesWithoutClose", [](size_t size) { return Repeat(open, "<aaaaaaaaaaaaaaaaaaaa<b c", " -->", size); }},
      // Many malformed tags whose heads hold a "<" and end in a tag with attributes.
      {"TanglesWithAttributes", [](size_t size) { return Repeat(open, "<aaaaaaaaaaaaaaaaaaaa<b c=\"d\">", " -->", size); }},
      // Tags never closed: every head ends at a space.
      {"TagsNeverClosed", [](size_t size) { return Repeat(open, "<a b=c ", "-->", size); }},
      // Comments followed by braces and backslashes, in many chunks.
      {"EscapesAfterComments", [](size_t size) { return Repeat("", "<!-- x -->}{\\\r\n", "", size); }},
  };
  return shapes;
}
