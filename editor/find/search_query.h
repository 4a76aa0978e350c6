// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

// What the user asked to find, as the Find, Replace and Find in Site windows take it.
struct SearchQuery {
  std::string text;
  bool matchCase = false;
  bool wholeWord = false;
  bool regex = false;  // `text` is a regular expression
  bool operator==(const SearchQuery&) const = default;
};

// The search shared by Find, Replace and "Find Next..".
struct SearchState {
  int64_t position = 0;  // where the next search starts; 0 is the top
  std::string text;
  bool matchCase = false;
  bool wholeWord = false;
  bool regex = false;

  SearchQuery Query() const { return {text, matchCase, wholeWord, regex}; }
  // "Find Next.." goes on with any search made, from the top after one that found nothing.
  bool CanFindAgain() const { return !text.empty(); }
};
