// The control's text searches: they read the lines they pass and nothing more, so a
// search near the caret costs the same in a small and in a huge document.
#include "platform/rich_edit.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

bool IsWordByte(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string FoldText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Fold(c);
  return out;
}

}  // namespace

std::string RichEdit::TextRange(int64_t start, int64_t end) const {
  const int64_t total = TextLength();
  start = std::clamp<int64_t>(start, 0, total);
  end = std::clamp<int64_t>(end, start, total);
  std::string out;
  if (end <= start) return out;
  size_t line = lines_.LineOfByte(start);
  int64_t lineStart = lines_.ByteStart(line);
  QTextBlock block = document()->findBlockByNumber(static_cast<int>(line));
  for (; block.isValid() && lineStart < end; block = block.next()) {
    std::string piece = block.text().toStdString();
    if (block.next().isValid()) piece += "\r\n";
    int64_t from = std::max<int64_t>(start - lineStart, 0);
    int64_t to = std::min<int64_t>(end - lineStart, static_cast<int64_t>(piece.size()));
    if (to > from) out.append(piece, static_cast<size_t>(from), static_cast<size_t>(to - from));
    lineStart += static_cast<int64_t>(piece.size());
  }
  return out;
}

int64_t RichEdit::Find(const std::string& text, int64_t start, int64_t end, bool wholeWord, bool matchCase) const {
  const int64_t total = TextLength();
  if (text.empty()) return -1;
  if (end < 0 || end > total) end = total;
  start = std::max<int64_t>(start, 0);
  const int64_t n = static_cast<int64_t>(text.size());
  if (start + n > end) return -1;
  const std::string needle = matchCase ? text : FoldText(text);

  // `window` holds the text from `windowStart` on, one line (and its CR LF) at a time;
  // it keeps one byte before the next candidate so that a whole word can be judged.
  size_t line = lines_.LineOfByte(start);
  QTextBlock block = document()->findBlockByNumber(static_cast<int>(line));
  int64_t windowStart = lines_.ByteStart(line);
  std::string window;
  int64_t from = start;  // next candidate start
  while (true) {
    bool atEnd = !block.isValid();
    if (!atEnd) {
      std::string piece = block.text().toStdString();
      block = block.next();
      if (block.isValid()) piece += "\r\n";
      window += matchCase ? piece : FoldText(piece);
    }
    const int64_t windowEnd = windowStart + static_cast<int64_t>(window.size());
    // A candidate is judged once the byte after it is known (or the text has ended).
    int64_t lastCandidate = std::min(atEnd || !block.isValid() ? windowEnd - n : windowEnd - n - 1, end - n);
    while (from <= lastCandidate) {
      size_t hit = window.find(needle, static_cast<size_t>(from - windowStart));
      if (hit == std::string::npos || static_cast<int64_t>(hit) + windowStart > lastCandidate) {
        from = lastCandidate + 1;
        break;
      }
      int64_t at = static_cast<int64_t>(hit) + windowStart;
      bool whole = true;
      if (wholeWord) {
        // A window starting at a line start has the LF before it, which is no word byte.
        bool before = hit > 0 && IsWordByte(static_cast<unsigned char>(window[hit - 1])) &&
                      IsWordByte(static_cast<unsigned char>(needle.front()));
        bool after = at + n < total && IsWordByte(static_cast<unsigned char>(window[hit + static_cast<size_t>(n)])) &&
                     IsWordByte(static_cast<unsigned char>(needle.back()));
        whole = !before && !after;
      }
      if (whole) return at;
      from = at + 1;
    }
    if (atEnd || from > end - n) return -1;
    // Keep only what later candidates need: the byte before `from` and what follows.
    int64_t keep = std::max<int64_t>(from - 1, windowStart);
    window.erase(0, static_cast<size_t>(keep - windowStart));
    windowStart = keep;
  }
}

int64_t RichEdit::LastPositionOf(std::string_view needle, int64_t before, int64_t from) const {
  if (needle.empty() || needle.find_first_of("\r\n") != std::string_view::npos) return -1;
  const int64_t total = TextLength();
  before = std::clamp<int64_t>(before, 0, total);
  from = std::max<int64_t>(from, 0);
  const bool commentMark = needle == "<!--" || needle == "-->";
  const int64_t n = static_cast<int64_t>(needle.size());
  int64_t line = static_cast<int64_t>(lines_.LineOfByte(before));
  while (line >= 0) {
    int64_t lineStart = lines_.ByteStart(static_cast<size_t>(line));
    if (lineStart + lines_.At(static_cast<size_t>(line)).bytes < from) return -1;
    if (!commentMark || lines_.At(static_cast<size_t>(line)).mark != CommentMark::None) {
      std::string text = document()->findBlockByNumber(static_cast<int>(line)).text().toStdString();
      int64_t limit = std::min<int64_t>(before - lineStart - n, static_cast<int64_t>(text.size()) - n);
      if (limit >= 0) {
        size_t hit = text.rfind(needle, static_cast<size_t>(limit));
        if (hit != std::string::npos) {
          int64_t at = lineStart + static_cast<int64_t>(hit);
          return at >= from ? at : -1;
        }
      }
    }
    line = commentMark ? lines_.PreviousMarkedLine(static_cast<size_t>(line)) : line - 1;
  }
  return -1;
}
