// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tags/open_tags.h"

#include "shared/string_ops.h"

// Works out which of four elements are open before the caret by comparing the last opening tag
// with the last closing tag, and words the result for a panel.
OpenTags UpdateOpenTags(const std::function<int64_t(const std::string& pattern)>& lastBefore) {
  bool flags[4] = {false, false, false, false};
  for (int i = 0; i < 4; ++i) {
    int64_t open = lastBefore(std::string("<") + kOpenTagNames[i]);
    if (open == 0) continue;
    int64_t close = lastBefore(std::string("</") + kOpenTagNames[i]);
    // A missing closing tag gives 0, below any found position; "<b>x</b>" gives 1 and 5, so
    // closed.
    flags[i] = close < open;
  }
  return {flags[0], flags[1], flags[2], flags[3]};
}

OpenTags UpdateOpenTags(std::string_view textBeforeCaret) {
  std::string lower = LowerCase(textBeforeCaret);
  return UpdateOpenTags([&](const std::string& pattern) { return LastPositionOf(lower, pattern); });
}

std::string FormatPanelText(const OpenTags& tags) {
  std::string text;
  if (tags.bold) text += "B";
  if (tags.italic) text += "I";
  if (tags.underline) text += "U";
  if (tags.center) text += "C";
  return text.empty() ? "NONE" : text;
}
