// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_data.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

std::string BuiltPages(size_t size) {
  std::string out;
  for (int page = 0; out.size() < size; ++page) {
    out += "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>Page " +
           std::to_string(page) + "</title>\r\n<link rel=\"stylesheet\" href=\"style.css\">\r\n</head>\r\n<body>\r\n";
    for (int k = 0; k < 40; ++k) {
      out += "<h2 id=\"s" + std::to_string(k) + "\">Section " + std::to_string(k) + "</h2>\r\n";
      out += "<p>Some text with <a href=\"page" + std::to_string(k) + ".htm\" class=\"link\">a link</a>, "
             "<b>bold</b> and <i>italic</i> words, and an image <img src=\"pic.gif\" width=32 height=32 alt=\"pic\">.</p>\r\n";
      out += "<!-- section " + std::to_string(k) + " ends -->\r\n";
    }
    out += "</body>\r\n</html>\r\n";
  }
  return out;
}

}  // namespace

const std::string& RealHtml() {
  static const std::string text = [] {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/doc", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      auto ext = it->path().extension().string();
      if ((ext == ".html" || ext == ".htm") && it->is_regular_file(ec)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    std::string all;
    for (const auto& path : files) {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      std::string page = bytes.str();
      if (page.find('\0') == std::string::npos) all += page;
    }
    return all.size() >= (1u << 20) ? all : BuiltPages(8u << 20);
  }();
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
  const std::string& real = RealHtml();
  std::string out;
  out.reserve(size + real.size());
  while (out.size() < size) out += real;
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
