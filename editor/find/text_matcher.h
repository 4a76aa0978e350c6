// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/find/search_query.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One hit in a text: byte offsets into the UTF-8 text searched. `groups` holds the whole
// hit first and then each group of a regular expression, (npos, 0) for one that took no
// part in the hit.
struct TextMatch {
  size_t at = 0;
  size_t length = 0;
  std::vector<std::pair<size_t, size_t>> groups;
};

enum class MatchStatus {
  Found,
  NotFound,
  TooComplex,  // a regular expression gave up before it was sure (its match limit)
};

// A compiled search. Every hit holds at least one character, so that a search that goes
// on after each hit always moves forward. Safe to use from several threads at once.
class TextMatcher {
 public:
  virtual ~TextMatcher() = default;

  // The first hit that starts in [from, lastStart] of `text`. The text around `from` is
  // seen as context (a whole word, a look-behind), so a caller may pass a piece of a
  // longer text with some bytes before `from`.
  virtual MatchStatus Find(std::string_view text, size_t from, size_t lastStart, TextMatch& match) const = 0;
  // Every hit in order, each one starting after the end of the one before; `each` returns
  // false to stop.
  virtual MatchStatus ForEach(std::string_view text, const std::function<bool(const TextMatch&)>& each) const = 0;
  // A hit that is exactly [at, at + length) of `text`.
  virtual bool MatchesExactly(std::string_view text, size_t at, size_t length, TextMatch& match) const = 0;

  // A regular expression needs the whole text to be sure of a hit; a plain text is found
  // in pieces, none of its hits being longer than LongestHit() bytes.
  virtual bool NeedsWholeText() const = 0;
  virtual size_t LongestHit() const = 0;
  // The number of groups a replacement may refer to.
  virtual int GroupCount() const = 0;
};

// The query compiled, or the reason it cannot be: an empty text, or a regular expression
// that is not valid ("missing closing parenthesis at character 4").
struct CompiledSearch {
  std::unique_ptr<TextMatcher> matcher;
  std::string error;
};
// How long one search of a regular expression may run before it gives up, so that an
// expression that backtracks without end cannot freeze the window.
inline constexpr std::chrono::milliseconds kRegexBudget{2000};
CompiledSearch CompileSearch(const SearchQuery& query, std::chrono::milliseconds budget = kRegexBudget);

// The messages the windows show for a query that cannot be searched and for a search that
// gave up.
std::string BadPatternMessage(const std::string& error);
extern const char* const kTooComplexMessage;
