// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pieces CompileSearch puts together; not for other callers.
#include "editor/find/text_matcher.h"

#include <chrono>

// True when [at, at + length) is not part of a longer word: a word character at either
// end of the hit must not have another one beside it.
bool StandsAsWord(std::string_view text, size_t at, size_t length);

std::unique_ptr<TextMatcher> MakePlainMatcher(const SearchQuery& query);
// Null with `error` set when the expression is not valid. One search gives up (TooComplex)
// once it has run for `budget`.
std::unique_ptr<TextMatcher> MakeRegexMatcher(const SearchQuery& query, std::chrono::milliseconds budget,
                                              std::string& error);
