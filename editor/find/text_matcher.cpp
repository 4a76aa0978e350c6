// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find/text_matcher.h"

#include "editor/find/case_fold.h"
#include "editor/find/matcher_parts.h"

// Turns a query into a plain or a regular expression matcher, and holds the whole-word test and
// the messages for searches that fail.
const char* const kTooComplexMessage =
    "The regular expression needs too many steps to search this text, so the search stopped. "
    "A simpler expression (fewer nested repeats such as (a+)+) will work.";

// A hit fails if word characters stand on both sides of its start or its end. "cat" fails in
// "cats" and passes in "a cat,"; "+1" passes in "a+1," because "+" is no word character.
bool StandsAsWord(std::string_view text, size_t at, size_t length) {
  if (IsWordCharacter(CharacterAt(text, at)) && IsWordCharacter(CharacterBefore(text, at))) return false;
  size_t end = at + length;
  return !(IsWordCharacter(CharacterBefore(text, end)) && IsWordCharacter(CharacterAt(text, end)));
}

CompiledSearch CompileSearch(const SearchQuery& query, std::chrono::milliseconds budget) {
  CompiledSearch out;
  if (query.text.empty()) {
    out.error = "There is nothing to find.";
    return out;
  }
  if (query.regex) out.matcher = MakeRegexMatcher(query, budget, out.error);
  else out.matcher = MakePlainMatcher(query);
  return out;
}

std::string BadPatternMessage(const std::string& error) { return "The regular expression is not valid: " + error + "."; }
