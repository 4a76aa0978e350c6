// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find/document_search.h"

#include <algorithm>

namespace {

// Bytes read on either side of a window: one whole character before it for the whole-word
// test, and one after the longest hit.
constexpr int64_t kMargin = 4;
// With the default first window of 4096 the steps grow to 16384, 65536, 262144 and then stay at
// 1048576, which bounds what one read has to copy.
constexpr int64_t kLargestWindow = 1 << 20;

// The offsets in `match` stay relative to `text`; only `at` is moved into the document by adding
// `textStart`. Without a hit `at` keeps its -1.
DocumentHit Hit(MatchStatus status, TextMatch match, std::string text, int64_t textStart) {
  DocumentHit hit;
  hit.status = status;
  if (status == MatchStatus::Found) {
    hit.at = textStart + static_cast<int64_t>(match.at);
    hit.length = static_cast<int64_t>(match.length);
  }
  hit.match = std::move(match);
  hit.text = std::move(text);
  hit.textStart = textStart;
  return hit;
}

}  // namespace

DocumentHit FindInDocument(const TextMatcher& matcher, const ReadDocumentRange& read, int64_t total, int64_t start,
                           int64_t firstWindow) {
  start = std::clamp<int64_t>(start, 0, total);
  TextMatch match;
  if (matcher.NeedsWholeText()) {
    std::string text = read(0, total);
    MatchStatus status = matcher.Find(text, static_cast<size_t>(start), std::string::npos, match);
    return Hit(status, std::move(match), std::move(text), 0);
  }
  const auto longest = static_cast<int64_t>(matcher.LongestHit());
  int64_t window = std::max<int64_t>(firstWindow, 1);
  for (int64_t from = start; from < total;) {
    // Hits may start from `from` up to and including this offset; the piece reads on beyond it, so
    // that a hit starting on the last candidate is still whole.
    int64_t lastCandidate = std::min(total - 1, from + window);
    int64_t pieceStart = std::max<int64_t>(from - kMargin, 0);
    int64_t pieceEnd = std::min(total, lastCandidate + longest + kMargin);
    std::string piece = read(pieceStart, pieceEnd);
    MatchStatus status = matcher.Find(piece, static_cast<size_t>(from - pieceStart),
                                      static_cast<size_t>(lastCandidate - pieceStart), match);
    if (status != MatchStatus::NotFound) return Hit(status, std::move(match), std::move(piece), pieceStart);
    // Steps neither overlap nor leave a gap: from 0 with a window of 4096 the candidates are 0 to
    // 4096, and the next step begins at 4097.
    from = lastCandidate + 1;
    window = std::min(window * 4, kLargestWindow);
  }
  return Hit(MatchStatus::NotFound, {}, {}, 0);
}
