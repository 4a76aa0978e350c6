// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One line of a gitignore-style file, as git reads it:
// - a blank line or one beginning with "#" is no pattern; "\#" and "\!" begin a
//   pattern with that character; trailing blanks go unless escaped with "\";
// - "!" in front turns the pattern round: what it matches is taken back in;
// - a trailing "/" matches only folders;
// - a "/" at the start or in the middle ties the pattern to the site's folder; without
//   one it matches a name at any depth;
// - "*" is any run of characters but "/", "?" any one but "/", "[...]" one of a class
//   ("!" or "^" first turns it round, "a-z" ranges, "[:alpha:]" and the other POSIX
//   names), "\" takes the next character as it is;
// - "**/" at the start or "/**/" in the middle match any number of folders (none too),
//   "/**" at the end everything inside; "**" anywhere else is "*".
// A pattern git could not use (an unclosed "[", a lone "\" at the end) matches nothing.
//
// Matching takes time proportional to the pattern's length times the name's, whatever
// they hold: no backtracking.
class IgnorePattern {
 public:
  // nullopt for a line that holds no pattern.
  static std::optional<IgnorePattern> Parse(std::string_view line);

  // Whether the pattern matches `relative` ("/" between folders, no leading "/"), which
  // names a folder when `isFolder`. Negation does not enter into it.
  bool Matches(std::string_view relative, bool isFolder) const;
  bool negated() const { return negated_; }
  const std::string& text() const { return text_; }

 private:
  struct Token {
    enum Kind { Char, AnyOne, Class, Star, AnyPath, Folders } kind = Char;
    char c = 0;
    bool classNegated = false;
    std::vector<bool> members;  // 256 entries for a class
  };
  bool MatchTokens(std::string_view text) const;

  std::string text_;  // the line as given, trimmed
  std::vector<Token> tokens_;
  bool negated_ = false;
  bool folderOnly_ = false;
  bool anchored_ = false;  // matched against the whole relative name, not the last part
  bool usable_ = true;
  std::optional<std::string> literal_;  // a pattern without wildcards: a plain comparison
};
