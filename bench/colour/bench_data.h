// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The texts the colour benchmarks run on.

// Real HTML: 8 MiB of generated web pages (html_pages.h), the same on every machine.
inline constexpr uint64_t kRealHtmlSeed = 20240611;
const std::string& RealHtml();
// Tag-dense synthetic HTML of about `size` bytes: tables, attributes, quoted values, comments.
std::string DenseHtml(size_t size);
// A document of about `size` bytes of the same generated pages, cut at a line end.
std::string RealHtmlOfSize(size_t size);

// Texts shaped to make a colour engine read the same stretch again and again, each of
// about `size` bytes: a comment mark inside a malformed tag whose long head holds many
// "<", a head made of unclosed comment marks, and such.
struct HardShape {
  const char* name;
  std::string (*make)(size_t size);
};
const std::vector<HardShape>& HardShapes();
