// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/find/text_matcher.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The replacement of a regular-expression replace. In it
//   \0            stands for the whole hit, \1 to \9 for the groups (\12 is group 1, then "2");
//   \n            for a line end (the style of the text's own line ends), \t for a tab;
//   \\            for a backslash, and \ before any other character for that character.
// Everything else, "$" and "&" included, stands for itself. A plain replace takes its
// replacement literally (ReplaceTemplate::Literal).
class ReplaceTemplate {
 public:
  struct Piece {
    enum Kind { Text, Group, LineEnd } kind = Text;
    std::string text;  // Text
    int group = 0;     // Group
    bool operator==(const Piece&) const = default;
  };

  // The parsed replacement, or nullopt with `error` set when it names a group the
  // expression does not have (`groups` of them).
  static std::optional<ReplaceTemplate> Parse(std::string_view replacement, int groups, std::string& error);
  static ReplaceTemplate Literal(std::string_view replacement);

  // The replacement for one hit in `text`; a group that took no part gives nothing.
  std::string Expand(std::string_view text, const TextMatch& match, std::string_view lineEnd) const;

  const std::vector<Piece>& Pieces() const { return pieces_; }
  int HighestGroup() const;

 private:
  std::vector<Piece> pieces_;
};

// What replacing every hit of a text gives: the new text and how many hits were replaced.
struct ReplacedText {
  std::string text;
  size_t count = 0;
  MatchStatus status = MatchStatus::Found;  // TooComplex: nothing was replaced
};
ReplacedText ReplaceEveryHit(std::string_view text, const TextMatcher& matcher, const ReplaceTemplate& with,
                             std::string_view lineEnd);

// The line end a "\n" of a replacement stands for in `text`: LF when every line of the text
// ends so, else CR LF.
std::string_view LineEndOf(std::string_view text);
