// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a plain text, with letter case folded by Unicode unless it must match.
#include "editor/find/case_fold.h"
#include "editor/find/matcher_parts.h"

namespace {

// Finds a fixed text either byte for byte or, when case is ignored, by folding both sides and
// searching the folded forms. Hits in folded text are mapped back to offsets of the original, and
// those that begin or end inside the fold of one character are dropped. Each candidate then passes
// through Take, which applies the whole-word test and fills in the match. Nothing changes after
// construction, so one matcher can serve many searches.
class PlainMatcher : public TextMatcher {
 public:
  PlainMatcher(const SearchQuery& query)
      : needle_(query.matchCase ? query.text : FoldCase(query.text)),
        matchCase_(query.matchCase),
        wholeWord_(query.wholeWord) {}

  MatchStatus Find(std::string_view text, size_t from, size_t lastStart, TextMatch& match) const override {
    // Without this test substr below would throw for a start beyond the end.
    if (from > text.size()) return MatchStatus::NotFound;
    if (matchCase_) {
      for (size_t at = text.find(needle_, from); at != std::string_view::npos && at <= lastStart;
           at = text.find(needle_, at + 1))
        if (Take(text, at, needle_.size(), match)) return MatchStatus::Found;
      return MatchStatus::NotFound;
    }
    // Only the part from `from` on is folded, so its offsets count from there. Take gets the whole
    // text, letting the whole-word test see the character before `from`.
    FoldedText folded(text.substr(from));
    for (size_t p = folded.Text().find(needle_); p != std::string::npos; p = folded.Text().find(needle_, p + 1)) {
      size_t start = folded.OriginalOffset(p), end = folded.OriginalOffset(p + needle_.size());
      // Looking for "s" in "ß" hits both letters of the folded "ss", but the first hit ends and
      // the second starts inside one character, so neither counts.
      if (start == FoldedText::npos || end == FoldedText::npos) continue;
      if (from + start > lastStart) break;
      if (Take(text, from + start, end - start, match)) return MatchStatus::Found;
    }
    return MatchStatus::NotFound;
  }

  MatchStatus ForEach(std::string_view text, const std::function<bool(const TextMatch&)>& each) const override {
    TextMatch match;
    if (matchCase_) {
      for (size_t at = text.find(needle_); at != std::string_view::npos;) {
        if (!Take(text, at, needle_.size(), match)) {
          at = text.find(needle_, at + 1);
          continue;
        }
        if (!each(match)) break;
        // Goes on behind the hit, so hits never overlap: "aa" in "aaaa" is reported at 0 and 2.
        // The folded search below gets the same from `after`.
        at = text.find(needle_, at + needle_.size());
      }
      return MatchStatus::Found;
    }
    FoldedText folded(text);
    size_t after = 0;  // the end of the last hit, in the text
    for (size_t p = folded.Text().find(needle_); p != std::string::npos; p = folded.Text().find(needle_, p + 1)) {
      size_t start = folded.OriginalOffset(p), end = folded.OriginalOffset(p + needle_.size());
      if (start == FoldedText::npos || end == FoldedText::npos || start < after) continue;
      if (!Take(text, start, end - start, match)) continue;
      if (!each(match)) break;
      after = end;
    }
    return MatchStatus::Found;
  }

  // With first and last start both at `at`, only a hit right there counts; its length is compared
  // in bytes of the original text.
  bool MatchesExactly(std::string_view text, size_t at, size_t length, TextMatch& match) const override {
    return Find(text, at, at, match) == MatchStatus::Found && match.length == length;
  }

  bool NeedsWholeText() const override { return false; }
  // Every character of the text folds to at least one byte and is at most four.
  size_t LongestHit() const override { return matchCase_ ? needle_.size() : 4 * needle_.size(); }
  int GroupCount() const override { return 0; }

 private:
  bool Take(std::string_view text, size_t at, size_t length, TextMatch& match) const {
    if (wholeWord_ && !StandsAsWord(text, at, length)) return false;
    match.at = at;
    match.length = length;
    // The whole hit is entered as group 0, the only one a plain text has.
    match.groups.assign(1, {at, length});
    return true;
  }

  std::string needle_;
  bool matchCase_;
  bool wholeWord_;
};

}  // namespace

std::unique_ptr<TextMatcher> MakePlainMatcher(const SearchQuery& query) {
  return std::make_unique<PlainMatcher>(query);
}
