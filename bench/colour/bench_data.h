// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

// The texts the colour benchmarks run on.

// Real HTML: the HTML documentation installed on this machine (/usr/share/doc), joined;
// pages built here when the machine has too little of it.
const std::string& RealHtml();
// Tag-dense synthetic HTML of about `size` bytes: tables, attributes, quoted values, comments.
std::string DenseHtml(size_t size);
// A document of `size` bytes made of the real HTML, repeated or cut at a line end.
std::string RealHtmlOfSize(size_t size);

// Texts shaped to make a colour engine read the same stretch again and again, each of
// about `size` bytes: a comment mark inside a malformed tag whose long head holds many
// "<", a head made of unclosed comment marks, and such.
struct HardShape {
  const char* name;
  std::string (*make)(size_t size);
};
const std::vector<HardShape>& HardShapes();
