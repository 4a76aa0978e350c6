// SPDX-License-Identifier: GPL-3.0-or-later
// The control's text searches: they read the part of the text they pass and nothing more,
// so a search near the caret costs the same in a small and in a huge document.
#include "editor/document/text_model.h"

#include <algorithm>

namespace {

bool IsWordByte(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

void FoldInPlace(std::string& text) {
  for (char& c : text) c = Fold(c);
}

// Searches look at the text in windows, the first small (most hits lie near) and each next
// one four times larger, up to this size.
constexpr int64_t kFirstWindow = 1 << 10;
constexpr int64_t kLargestWindow = 1 << 18;

}  // namespace

std::string TextModel::EditorRange(int64_t from, int64_t to) const {
  from = std::clamp<int64_t>(from, 0, EditorSize());
  to = std::clamp<int64_t>(to, from, EditorSize());
  std::string out;
  if (to <= from) return out;
  auto [k, place] = table_.AtEditor(from);
  int64_t column = from - place.editor;
  const int64_t bytes = table_.At(k).bytes;
  size_t store = static_cast<size_t>(place.store + std::min(column, bytes));
  if (column == bytes + 1) {  // between the CR and the LF
    out += '\n';
    ++store;
  }
  out += EditorText(store, std::min(Size(), store + static_cast<size_t>(to - from)));
  out.resize(static_cast<size_t>(to - from));
  return out;
}

int64_t TextModel::Find(std::string_view text, int64_t start, int64_t end, bool wholeWord, bool matchCase) const {
  const int64_t total = EditorSize();
  if (text.empty()) return -1;
  if (end < 0 || end > total) end = total;
  start = std::max<int64_t>(start, 0);
  const auto n = static_cast<int64_t>(text.size());
  std::string needle(text);
  if (!matchCase) FoldInPlace(needle);
  int64_t window = kFirstWindow;
  for (int64_t from = start; from + n <= end;) {
    // The window holds one byte before `from` and one after its last candidate, for the
    // whole-word test.
    int64_t windowStart = std::max<int64_t>(from - 1, 0);
    int64_t lastCandidate = std::min(end - n, from + window);
    std::string piece = EditorRange(windowStart, std::min(total, lastCandidate + n + 1));
    if (!matchCase) FoldInPlace(piece);
    for (size_t at = piece.find(needle, static_cast<size_t>(from - windowStart)); at != std::string::npos;
         at = piece.find(needle, at + 1)) {
      int64_t hit = windowStart + static_cast<int64_t>(at);
      if (hit > lastCandidate) break;
      if (wholeWord) {
        bool before = at > 0 && IsWordByte(static_cast<unsigned char>(piece[at - 1])) &&
                      IsWordByte(static_cast<unsigned char>(needle.front()));
        size_t next = at + needle.size();
        bool after = next < piece.size() && IsWordByte(static_cast<unsigned char>(piece[next])) &&
                     IsWordByte(static_cast<unsigned char>(needle.back()));
        if (before || after) continue;
      }
      return hit;
    }
    from = lastCandidate + 1;
    window = std::min(window * 4, kLargestWindow);
  }
  return -1;
}

int64_t TextModel::LastPositionOf(std::string_view text, int64_t before, int64_t from, bool matchCase) const {
  if (text.empty() || text.find_first_of("\r\n") != std::string_view::npos) return -1;
  const int64_t total = EditorSize();
  before = std::clamp<int64_t>(before, 0, total);
  from = std::max<int64_t>(from, 0);
  const auto n = static_cast<int64_t>(text.size());
  std::string needle(text);
  if (!matchCase) FoldInPlace(needle);
  auto lastIn = [&](int64_t windowStart, int64_t windowEnd) -> int64_t {
    if (windowEnd - windowStart < n) return -1;
    std::string piece = EditorRange(windowStart, windowEnd);
    if (!matchCase) FoldInPlace(piece);
    size_t at = piece.rfind(needle);
    return at == std::string::npos ? -1 : windowStart + static_cast<int64_t>(at);
  };

  if (uint16_t mark = MarkOf(needle.data(), needle.size(), matchCase)) {
    // A marked text lies within one entry: only the entries holding its mark are read.
    size_t k = table_.EntryAtEditor(std::max<int64_t>(before - 1, 0));
    if (!(table_.At(k).marks & mark)) k = table_.PreviousMarked(k, mark);
    for (; k != EntryTable::npos; k = table_.PreviousMarked(k, mark)) {
      EntryTable::Place place = table_.StartOf(k);
      if (place.editor + table_.At(k).bytes < from) return -1;
      int64_t hit = lastIn(std::max(place.editor, from), std::min(before, place.editor + table_.At(k).bytes));
      if (hit >= 0) return hit;
    }
    return -1;
  }
  int64_t window = std::max(kFirstWindow, 2 * n);
  for (int64_t windowEnd = before; windowEnd - from >= n;) {
    int64_t windowStart = std::max(from, windowEnd - window);
    int64_t hit = lastIn(windowStart, windowEnd);
    if (hit >= 0) return hit;
    if (windowStart == from) break;
    windowEnd = windowStart + n - 1;  // an occurrence across the window's start is seen next time
    window = std::min(window * 4, kLargestWindow);
  }
  return -1;
}
