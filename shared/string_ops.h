// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// String operations on UTF-8 text. Positions are 1-based byte positions, 0 meaning
// "not found", as the callers compute with them.

// Position of the last occurrence of `searched` that starts at or before `limit`
// (default: anywhere); 0 when there is none. Overlapping occurrences count.
int64_t LastPositionOf(std::string_view text, std::string_view searched, int64_t limit = -1);

// Replaces `searched` by `replacement` in `text` and returns the result. When the
// replacement does not contain the searched text, the search resumes where the
// replacement begins, so an occurrence formed by it and the following text is
// replaced too ("ab" by "a" in "abb" gives "a"). Built in one pass; the window is
// given time to repaint now and then. `*replaced` counts the replacements made.
std::string ReplaceAll(std::string& text, std::string_view searched, std::string_view replacement,
                       size_t* replaced = nullptr);

// Number of occurrences, overlapping ones included ("aa" in "aaa" is 2).
int CountOccurrences(std::string_view text, std::string_view searched);

// `text` repeated `count` times; empty for a count of 0 or less.
std::string RepeatText(int count, std::string_view text);

// Trims spaces from `text`, then returns the part before the first `delimiter` and
// leaves the rest in `text` (the whole text and an empty rest when there is none).
std::string TakeField(std::string& text, std::string_view delimiter);

// The text before the first NUL, trimmed of spaces.
std::string CutAtNul(std::string_view text);

// Scrambles a password for storing and unscrambles it again: applied twice it gives
// the text back. Printable ASCII stays printable ASCII (never a space, NUL or line
// end, which the stores would cut or trim); other bytes pass unchanged.
std::string ScramblePassword(std::string_view text);

// part × 100 / whole rounded to the nearest integer, halves to even; 0 when whole is 0.
int PercentOf(int64_t part, int64_t whole);

// The list without the element at `index`; a list of one keeps one empty element.
void RemoveListItem(std::vector<std::string>& list, int index);

// The lines of `text`, split at LF with a CR before it dropped; no line after a last line end.
std::vector<std::string> SplitLines(const std::string& text);

// At most `count` characters of UTF-8 text, never cutting one in two.
std::string FirstCharacters(const std::string& text, size_t count);

// ASCII case mapping and comparison (bytes of multi-byte characters pass unchanged).
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string Trim(std::string_view text, std::string_view chars = " ");

// "True"/"False" in any letter case, or a number (zero is false); nullopt otherwise.
std::optional<bool> TextToBool(std::string_view text);
// "True"/"False" as the stores write booleans.
const char* BoolText(bool value);
// The numeric prefix of `text` rounded to the nearest whole number; 0 when there is none.
int64_t NumberPrefix(std::string_view text);
