// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/typing_aids.h"

#include "editor/document/document.h"
#include "shared/string_ops.h"

#include <algorithm>

namespace {

bool HasLineEnd(std::string_view text) { return text.find("\r\n") != std::string_view::npos; }

}  // namespace

std::optional<std::string> IndentedLines(std::string_view selected) {
  if (!HasLineEnd(selected)) return std::nullopt;
  std::string text(selected);
  bool endsWithBreak = text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0;
  if (endsWithBreak) text.resize(text.size() - 2);
  std::string result = "\t" + text;
  ReplaceAll(result, "\r\n", "\r\n\t");
  if (endsWithBreak) result += "\r\n";
  return result;
}

std::optional<std::string> OutdentedLines(std::string_view selected) {
  if (!HasLineEnd(selected)) return std::nullopt;
  std::string_view text = selected;
  if (!text.empty() && text[0] == '\t') text.remove_prefix(1);
  // Only the one tab right after each line end goes; a replacement of CR LF + tab by CR LF
  // would resume where it replaced and take every leading tab of the line.
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    result += text[i];
    if (text[i] == '\n' && i > 0 && text[i - 1] == '\r' && i + 1 < text.size() && text[i + 1] == '\t') ++i;
  }
  return result;
}

std::string AutoIndentBreak(const Document& doc, int64_t caret) {
  // Only the line's head and its last character count, so a long line costs no more.
  int64_t start = doc.LineIndex(doc.LineFromChar(caret));
  int64_t end = start + doc.LineLength(start);
  std::string head = FirstCharacters(doc.TextRange(start, std::min(end, start + 1024)), 256);
  size_t i = 0;
  while (i < head.size() && head[i] == ' ') ++i;
  size_t tabs = 0;
  while (i < head.size() && head[i] == '\t') ++i, ++tabs;
  if (end > start && doc.TextRange(end - 1, end) == "{") ++tabs;
  return "\r\n" + std::string(tabs, '\t');
}

bool TabBeforeCaret(const Document& doc, int64_t caret) { return caret > 0 && doc.TextRange(caret - 1, caret) == "\t"; }

bool CaretInComment(const Document& doc, int64_t caret) {
  int64_t open = doc.LastPositionOf("<!--", caret);
  if (open < 0) return false;
  return doc.LastPositionOf("-->", caret, open + 1) < 0;
}

// Both searches stop at the nearest bracket before the caret.
bool CaretInTag(const Document& doc, int64_t caret) {
  int64_t reach = std::max<int64_t>(0, caret - kCaretTagReach);
  int64_t close = doc.LastPositionOf(">", caret, reach);
  return doc.LastPositionOf("<", caret, std::max(close + 1, reach)) >= 0;
}

std::string TagAtCaret(const Document& doc, int64_t caret) {
  if (!CaretInTag(doc, caret)) return {};
  int64_t open = doc.LastPositionOf("<", caret, std::max<int64_t>(0, caret - kCaretTagReach));
  if (open < 0) return {};
  int64_t close = doc.Find(">", caret, caret + kCaretTagReach, false, true);
  return doc.TextRange(open, close < 0 ? caret : close + 1);
}
