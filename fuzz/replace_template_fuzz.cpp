// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target of the replacement templates of regular-expression replaces (the text
// the user types into "Replace with:"). For any input:
//   - parsing never fails other than by refusing a group the expression lacks, and a
//     template it accepts names no group beyond that number;
//   - expanding it against any hit, groups that took no part and groups at the text's end
//     included, gives exactly its pieces in order;
//   - a template without a backslash is its own text, as a literal one always is.
// The first byte gives the number of groups (0 to 9), the rest is the template; the hit's
// text is the template itself, so that groups point at bytes of every kind.
#include "editor/find/replace_template.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int groups = data[0] % 10;
  const std::string replacement(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string& text = replacement;

  TextMatch match;
  match.at = 0;
  match.length = text.size();
  match.groups.push_back({0, text.size()});
  for (int g = 1; g <= groups; ++g) {
    if (g % 3 == 0) {
      match.groups.push_back({std::string::npos, 0});  // took no part in the hit
      continue;
    }
    size_t from = text.empty() ? 0 : (static_cast<size_t>(g) * 7) % (text.size() + 1);
    match.groups.push_back({from, (text.size() - from) / 2});
  }

  std::string error;
  auto parsed = ReplaceTemplate::Parse(replacement, groups, error);
  if (!parsed) {
    if (error.rfind("The replacement uses \\", 0) != 0) std::abort();
    return 0;
  }
  if (parsed->HighestGroup() > groups) std::abort();

  std::string expected;
  for (const ReplaceTemplate::Piece& piece : parsed->Pieces()) {
    switch (piece.kind) {
      case ReplaceTemplate::Piece::Text: expected += piece.text; break;
      case ReplaceTemplate::Piece::LineEnd: expected += "\n"; break;
      case ReplaceTemplate::Piece::Group: {
        auto [from, length] = match.groups.at(static_cast<size_t>(piece.group));
        if (from != std::string::npos) expected += text.substr(from, length);
        break;
      }
    }
  }
  if (parsed->Expand(text, match, "\n") != expected) std::abort();
  if (replacement.find('\\') == std::string::npos && expected != replacement) std::abort();
  if (ReplaceTemplate::Literal(replacement).Expand(text, match, "\n") != replacement) std::abort();
  return 0;
}
