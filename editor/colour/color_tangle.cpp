// The slow marking: the rules applied by really inserting the pieces, on a window of
// the chunk that holds the inserted text and as little else as possible.
#include "editor/colour/color_code.h"
#include "editor/colour/color_marking.h"

#include <algorithm>

namespace {

constexpr size_t npos = std::string_view::npos;

// The chunk from a start position on, as the marking has changed it. Positions are
// 1-based from the start position. The text before `frozen_` is already written out;
// then come the changed characters in `buf_` (from `head_`), then the untouched rest
// of the chunk from `rest_`.
class Window {
 public:
  Window(std::string_view chunk, size_t start, Sink& out) : chunk_(chunk), rest_(start), out_(out) {}

  size_t Length() const { return frozen_ + Buffered() + (chunk_.size() - rest_); }

  char At(size_t p) const {
    size_t i = p - frozen_ - 1;
    return i < Buffered() ? buf_[head_ + i] : chunk_[rest_ + i - Buffered()];
  }

  // The first occurrence at or after p (1-based); 0 when there is none.
  size_t Find(std::string_view needle, size_t p) const {
    const size_t n = needle.size();
    p = std::max(p, frozen_ + 1);
    const size_t bufEnd = frozen_ + Buffered();  // last position held in buf_
    if (p <= bufEnd) {
      size_t hit = std::string_view(buf_).substr(head_).find(needle, p - frozen_ - 1);
      if (hit != npos) return hit + frozen_ + 1;
      for (size_t q = std::max(p, bufEnd + 2 > n ? bufEnd + 2 - n : 1); q <= bufEnd; ++q)
        if (Matches(needle, q)) return q;
      p = bufEnd + 1;
    }
    if (p > Length()) return 0;
    size_t hit = chunk_.find(needle, rest_ + (p - bufEnd - 1));
    return hit == npos ? 0 : hit - rest_ + bufEnd + 1;
  }

  void Insert(size_t p, const Piece& piece) { Insert(p, std::string_view(piece.bytes, piece.size)); }
  void Insert(size_t p, std::string_view piece) {
    if (piece.empty()) return;
    p = std::min(p, Length() + 1);
    Materialize(p - 1);
    buf_.insert(head_ + (p - frozen_ - 1), piece);
  }

  // Characters first..last (inclusive).
  std::string Copy(size_t first, size_t last) {
    Materialize(last);
    return buf_.substr(head_ + (first - frozen_ - 1), last - first + 1);
  }
  void Replace(size_t first, size_t last, const std::string& text) {
    Materialize(last);
    buf_.replace(head_ + (first - frozen_ - 1), last - first + 1, text);
  }

  // True when p lies in the untouched rest of the chunk.
  bool Untouched(size_t p) const { return p > frozen_ + Buffered(); }
  size_t ChunkIndex(size_t p) const { return rest_ + (p - frozen_ - Buffered() - 1); }

  // Writes out everything before p.
  void Freeze(size_t p) {
    if (p <= frozen_ + 1) return;
    size_t count = p - frozen_ - 1;
    size_t fromBuf = std::min(count, Buffered());
    out_.Text(std::string_view(buf_).substr(head_, fromBuf));
    head_ += fromBuf;
    size_t fromRest = count - fromBuf;
    out_.Text(chunk_.substr(rest_, fromRest));
    rest_ += fromRest;
    frozen_ += count;
    if (head_ > 4096 && head_ * 2 > buf_.size()) {
      buf_.erase(0, head_);
      head_ = 0;
    }
  }

  void FreezeAll() { Freeze(Length() + 1); }

 private:
  size_t Buffered() const { return buf_.size() - head_; }

  bool Matches(std::string_view needle, size_t q) const {
    if (q + needle.size() - 1 > Length()) return false;
    for (size_t k = 0; k < needle.size(); ++k)
      if (At(q + k) != needle[k]) return false;
    return true;
  }

  // Moves the chunk's characters up to position p into the buffer.
  void Materialize(size_t p) {
    size_t have = frozen_ + Buffered();
    if (p <= have) return;
    size_t take = std::min(p - have, chunk_.size() - rest_);
    buf_.append(chunk_.substr(rest_, take));
    rest_ += take;
  }

  std::string_view chunk_;
  size_t rest_;
  Sink& out_;
  std::string buf_;
  size_t head_ = 0;
  size_t frozen_ = 0;
};

// The attribute text (from the space through the ">") with its pieces inserted.
void MarkAttributes(std::string& a, const MarkPieces& pieces) {
  auto text = [](const Piece& piece) { return std::string_view(piece.bytes, piece.size); };
  auto find = [&](char c, size_t from) -> size_t {  // 1-based, 0 for none
    if (from < 1 || from > a.size()) return 0;
    size_t hit = a.find(c, from - 1);
    return hit == npos ? 0 : hit + 1;
  };
  size_t j = 1;
  while (a[j - 1] != '>') {
    char ch = a[j - 1];
    if (ch == ' ') {
      InsertAt(a, text(pieces.rp), static_cast<int64_t>(j));
      j += pieces.rp.size;
    } else if (ch == '=') {
      InsertAt(a, text(pieces.r), static_cast<int64_t>(j));
      j += pieces.r.size;
      InsertAt(a, text(pieces.v), static_cast<int64_t>(j + 1));
      j += pieces.v.size;
    } else if (ch == '"') {
      size_t q = find('"', j + 1);
      if (q != 0 && q < a.size()) j = q;
    }
    ++j;
    size_t best = 0;
    for (char c : {' ', '=', '"'}) {
      size_t at = find(c, j);
      if (at != 0 && at < a.size() && (best == 0 || at < best)) best = at;
    }
    j = best != 0 ? best : a.size();
  }
}

}  // namespace

size_t MarkTangle(std::string_view chunk, size_t start, const MarkPieces& p, Sink& out) {
  Window w(chunk, start, out);
  size_t pos = 1;
  for (bool first = true;; first = false) {
    size_t s = w.Find("<", pos);
    if (s == 0) {
      w.FreezeAll();
      return npos;
    }
    if (!first && w.Untouched(s)) {
      size_t index = w.ChunkIndex(s);
      w.Freeze(s);
      return index;
    }
    w.Freeze(s);
    const size_t before = w.Length();
    size_t sp = w.Find(" ", s), gt = w.Find(">", s);
    size_t term = sp && gt ? std::min(sp, gt) : std::max(sp, gt);
    if (term == 0) {
      w.FreezeAll();
      return npos;
    }
    size_t headLength = term - s;
    bool comment = headLength >= 4 && w.At(s + 1) == '!' && w.At(s + 2) == '-' && w.At(s + 3) == '-';
    if (comment) {
      size_t d = w.Find("-->", s);
      if (d != 0) {
        w.Insert(d + 4, p.rn);
        w.Insert(s, p.rc);
        s = d + 3;
      } else {
        w.Insert(s + 5, p.rn);
        w.Insert(s, p.re);
        s = s + 4;
      }
    } else {
      size_t g = gt, k = w.Find("<", s + 1);
      if (g == 0 || (k != 0 && k < g)) {
        w.Insert(s + headLength + 1, p.rn);
        w.Insert(s, p.re);
      } else if (sp != 0 && sp < g) {
        w.Insert(s, p.rt);
        size_t aFirst = sp + p.rt.size, aLast = g + p.rt.size;
        std::string a = w.Copy(aFirst, aLast);
        MarkAttributes(a, p);
        w.Replace(aFirst, aLast, a);
        size_t close = aFirst + a.size() - 1;
        w.Insert(close + 1, p.rn);
        w.Insert(close, p.rt);
      } else {
        w.Insert(g + 1, p.rn);
        w.Insert(s, p.rt);
      }
    }
    pos = s + (w.Length() - before);
  }
}
