// SPDX-License-Identifier: GPL-3.0-or-later
// The marking where a malformed tag's own text is searched again for further "<". The
// rules count positions in the chunk as it grows with the inserted pieces; here the
// pieces wait beside the text, in a group before the character they precede, and the
// positions the rules count over text and pieces together are counted over both (a
// backslash or brace counting two, as escaped). Every search sees only the text and
// every piece goes between two whole characters of it (never inside another piece or
// an escape), so the RTF always shows the text; where the inserted pieces are never
// searched, this gives what inserting them gives.
#include "editor/colour/color_code.h"
#include "editor/colour/color_marking.h"

#include <algorithm>
#include <vector>

namespace {

constexpr size_t npos = std::string_view::npos;

// The pieces waiting before the character `at` (the chunk's length: its end): `front`
// in reverse, then `back`.
struct Group {
  size_t at;
  std::vector<const Piece*> front, back;
  size_t chars = 0;
};

// A place for a piece: before the character `at`, after the pieces already waiting
// there or (`front`) before them.
struct Place {
  size_t at;
  bool front;
};

class Tangle {
 public:
  Tangle(std::string_view chunk, size_t base, const MarkPieces& pieces, ChunkFinder& find, RunWriter& out)
      : c_(chunk), base_(base), p_(pieces), find_(find), out_(out) {}

  size_t Run(size_t start) {
    size_t pos = start;
    for (bool first = true;; first = false) {
      out_.Prepare();
      size_t s = find_.Char('<', pos);
      if (s == npos) return Finish();
      if (!first && (groups_.empty() || groups_.back().at <= s)) {  // nothing waits beyond s
        WriteBefore(s, true);
        return s;
      }
      WriteBefore(s, false);  // no piece goes before s any more
      size_t space = find_.Char(' ', s), gt = find_.Char('>', s);
      size_t term = std::min(space, gt);
      if (term == npos) return Finish();  // the rest stays unmarked
      if (term - s >= 4 && c_.compare(s + 1, 3, "!--") == 0 && Bare(s + 1, s + 3)) {
        pos = Comment(s);
        continue;
      }
      size_t k = find_.Char('<', s + 1);
      if (gt == npos || (k != npos && k < gt)) {
        Put({term + 1, true}, p_.rn);
        Put({s, false}, p_.re);
        pos = Resume(s);
      } else if (space < gt) {
        pos = TagWithAttributes(s, space, gt);
      } else {
        Put({gt + 1, true}, p_.rn);
        Put({s, false}, p_.rt);
        pos = Resume(s);
      }
    }
  }

 private:
  size_t Comment(size_t s) {
    size_t d = find_.CommentClose(s);
    Place stop = OneAfter(d != npos ? d + 3 : s + 4);
    Put(stop, p_.rn);
    Put({s, false}, d != npos ? p_.rc : p_.re);
    return stop.at;  // the search goes on behind the piece just put
  }

  // After the one character that follows a comment mark; right after the mark when
  // that "character" is a piece already waiting there or an escape.
  Place OneAfter(size_t at) const {
    if (Chars(at) > 0) return {at, true};
    return {OneCharacterAfter(c_, at), true};
  }

  size_t TagWithAttributes(size_t s, size_t space, size_t close) {
    Put({s, false}, p_.rt);
    // The pieces that end a malformed tag around this one wait right after its first
    // space; the parameter colour that space starts goes on after them.
    if (Chars(space + 1) > 0) Put({space + 1, false}, p_.rp);
    MarkAttributeText(c_, space, close, p_,
                      [this](size_t at, const Piece& piece, bool front) { Put({at, front}, piece); });
    Put({close + 1, true}, p_.rn);
    Put({close, false}, p_.rt);
    return close + 1;
  }

  // Where the search for the next "<" starts once the "<" at s is marked: the rules go
  // on as many characters after the "<" as the pieces put for it are long, less those
  // put before it, which leaves the length of R N; the pieces waiting on the way count
  // as characters. Landing among pieces, the search starts at the character they precede.
  size_t Resume(size_t s) const {
    size_t left = p_.rn.size;
    for (size_t at = s + 1;; ++at) {
      size_t group = Chars(at);
      if (left <= group) return at;
      left -= group;
      if (at >= c_.size()) return c_.size();
      size_t width = EscapedWidth(c_[at]);
      if (left <= width) return at;
      left -= width;
    }
  }

  void Put(Place place, const Piece& piece) {
    auto it = Find(place.at);
    if (it == groups_.end() || it->at != place.at) it = groups_.insert(it, Group{place.at, {}, {}, 0});
    (place.front ? it->front : it->back).push_back(&piece);
    it->chars += piece.size;
  }

  // The first group at or after `at`. Few groups wait at a time: those of the "<" being
  // marked and the one after the malformed tag's head.
  std::vector<Group>::iterator Find(size_t at) {
    return std::lower_bound(groups_.begin(), groups_.end(), at, [](const Group& g, size_t a) { return g.at < a; });
  }
  std::vector<Group>::const_iterator Find(size_t at) const {
    return std::lower_bound(groups_.begin(), groups_.end(), at, [](const Group& g, size_t a) { return g.at < a; });
  }

  size_t Chars(size_t at) const {
    auto it = Find(at);
    return it == groups_.end() || it->at != at ? 0 : it->chars;
  }

  // True when no piece waits before the characters first..last.
  bool Bare(size_t first, size_t last) const {
    auto it = Find(first);
    return it == groups_.end() || it->at > last;
  }

  // Hands over the pieces waiting before `end` (and those before `end` itself when
  // `withEnd`).
  void WriteBefore(size_t end, bool withEnd) {
    auto it = groups_.begin();
    for (; it != groups_.end() && (it->at < end || (withEnd && it->at == end)); ++it) {
      for (auto piece = it->front.rbegin(); piece != it->front.rend(); ++piece) out_.Switch(base_ + it->at, **piece);
      for (const Piece* piece : it->back) out_.Switch(base_ + it->at, *piece);
    }
    groups_.erase(groups_.begin(), it);
  }

  size_t Finish() {
    WriteBefore(c_.size(), true);
    return npos;
  }

  std::string_view c_;
  size_t base_;
  const MarkPieces& p_;
  ChunkFinder& find_;
  RunWriter& out_;
  std::vector<Group> groups_;  // by `at`
};

}  // namespace

size_t MarkTangle(std::string_view chunk, size_t base, size_t start, const MarkPieces& pieces, ChunkFinder& find,
                  RunWriter& out) {
  return Tangle(chunk, base, pieces, find, out).Run(start);
}
