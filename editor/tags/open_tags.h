// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Which of bold, italic, underline and center are open at the caret: an element is open
// when the text before the caret opens it ("<b>") more recently than it closes it ("</b>"),
// letters compared ignoring case. A tag with attributes ("<center align=left>") is not seen.
struct OpenTags {
  bool bold = false, italic = false, underline = false, center = false;
  bool operator==(const OpenTags&) const = default;
};

// The element names in the order of the flags and of the status letters B, I, U, C.
inline constexpr const char* kOpenTagNames[4] = {"b>", "i>", "u>", "center>"};

// `lastBefore(pattern)` gives the 1-based position of the last occurrence of the lower-case
// pattern in the lower-cased text before the caret, 0 when there is none.
OpenTags UpdateOpenTags(const std::function<int64_t(const std::string& pattern)>& lastBefore);
// The same on the text before the caret itself.
OpenTags UpdateOpenTags(std::string_view textBeforeCaret);

// The format panel's text: "B", "I", "U", "C" for each open element, or "NONE".
std::string FormatPanelText(const OpenTags& tags);
