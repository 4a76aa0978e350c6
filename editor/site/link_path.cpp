// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/link_path.h"

#include <cstdio>
#include <string_view>

// Copies the path byte by byte and writes control bytes and the listed characters as "%" and two
// capital hex digits: a blank becomes %20, and "%" itself %25, so a path must be escaped only
// once.
std::string EscapeLinkPath(const std::string& path) {
  static constexpr std::string_view kEscaped = " \"#%<>?[\\]^`{|}:&";
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    // Unsigned, because a negative char would compare below 0x20 and bytes beyond ASCII would be
    // escaped too.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || kEscaped.find(c) != std::string_view::npos) {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out;
}
