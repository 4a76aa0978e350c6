// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/colour/color_code.h"

#include "editor/colour/color_marking.h"
#include "shared/string_ops.h"

#include <algorithm>
#include <cstring>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif
#ifdef __SSE2__
#include <emmintrin.h>
#endif

std::string ProgressText(int percent) { return "Syntax Color Coding (" + std::to_string(percent) + "%)"; }

void InsertAt(std::string& text, std::string_view piece, int64_t position) {
  if (piece.empty()) return;
  size_t at = position < 1 ? 0 : static_cast<size_t>(position - 1);
  text.insert(std::min(at, text.size()), piece);
}

void Sink::Reserve(size_t capacity) {
  if (capacity <= out_.capacity()) return;
  out_.reserve(capacity);
#ifdef __linux__
  // A big document's RTF is written once into fresh memory; in huge pages that costs
  // a few hundred page faults instead of tens of thousands.
  constexpr uintptr_t kHuge = 2u << 20;
  auto begin = (reinterpret_cast<uintptr_t>(out_.data()) + kHuge - 1) & ~(kHuge - 1);
  auto end = (reinterpret_cast<uintptr_t>(out_.data()) + out_.capacity()) & ~(kHuge - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

namespace {

constexpr size_t npos = std::string_view::npos;

bool IsRtfSpecial(char c) { return c == '\\' || c == '{' || c == '}'; }

// The first backslash or brace at or after `from`; the text's length when there is none.
size_t FindRtfSpecial(std::string_view text, size_t from) {
  size_t i = from;
#ifdef __SSE2__
  const __m128i backslash = _mm_set1_epi8('\\'), open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}');
  for (; i + 16 <= text.size(); i += 16) {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(block, backslash),
                                _mm_or_si128(_mm_cmpeq_epi8(block, open), _mm_cmpeq_epi8(block, close)));
    if (int mask = _mm_movemask_epi8(hits)) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
#endif
  while (i < text.size() && !IsRtfSpecial(text[i])) ++i;
  return i;
}

// RTF's three special characters escaped; the text itself when it holds none.
std::string_view Escape(std::string_view text, std::string& storage) {
  size_t at = FindRtfSpecial(text, 0);
  if (at == text.size()) return text;
  storage.reserve(text.size() + text.size() / 16 + 16);
  size_t from = 0;
  while (at < text.size()) {
    storage.append(text.data() + from, at - from);
    storage += '\\';
    from = at;  // the character itself starts the next stretch
    at = FindRtfSpecial(text, at + 1);
  }
  storage.append(text.data() + from, text.size() - from);
  return storage;
}

size_t Find(std::string_view text, std::string_view needle, size_t from = 0) {
  if (from >= text.size()) return npos;
  const void* hit = memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
  return hit ? static_cast<size_t>(static_cast<const char*>(hit) - text.data()) : npos;
}

// Start of the last "<!--" in the text, npos when there is none. It looks for the "!",
// which is rare in HTML outside comments, and checks what stands around it.
size_t LastCommentOpen(std::string_view text) {
  size_t last = npos;
  for (size_t from = 1; from + 2 < text.size();) {
    const void* hit = std::memchr(text.data() + from, '!', text.size() - 2 - from);
    if (!hit) break;
    size_t at = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
    if (text[at - 1] == '<' && text[at + 1] == '-' && text[at + 2] == '-') last = at - 1;
    from = at + 1;
  }
  return last;
}

struct Span {
  size_t begin, end;
};

// Cuts the escaped text into chunks: at the first "<" from the 1000th character on,
// a chunk whose last "<!--" is still open running on through the next "-->" and the
// one character after it.
std::vector<Span> CutChunks(std::string_view text, const ColorProgress* progress, bool& shown) {
  std::vector<Span> chunks;
  const size_t n = text.size();
  if (n == 0) return {{0, 0}};
  size_t closeFrom = 0, closeAt = npos;  // the last "-->" search, for searches that follow it
  bool closeKnown = false;
  size_t rest = 0;
  while (rest < n) {
    if (n - rest <= kChunkLength) {
      chunks.push_back({rest, n});
      break;
    }
    shown = true;
    if (progress && progress->show) progress->show(0);
    size_t cut = text.find('<', rest + kChunkLength - 1);
    if (cut == npos) {
      chunks.push_back({rest, n});
      break;
    }
    size_t end = cut;
    std::string_view chunk = text.substr(rest, cut - rest);
    size_t open = LastCommentOpen(chunk);
    if (open != npos && Find(chunk, "-->", open) == npos) {
      if (!closeKnown || cut < closeFrom || (closeAt != npos && cut > closeAt)) {
        closeFrom = cut;
        closeAt = Find(text, "-->", cut);
        closeKnown = true;
      }
      if (closeAt != npos) end = std::min(n, closeAt + 4);
    }
    chunks.push_back({rest, end});
    rest = end;
  }
  return chunks;
}

// Marks one chunk in a single pass. While nothing has been inserted after the search
// position, every search of the marking rules sees the chunk's own characters, so
// each rule becomes "write the text up to here, then the piece".
class ChunkMarker {
 public:
  ChunkMarker(std::string_view chunk, const MarkPieces& pieces, Sink& out)
      : c_(chunk), p_(pieces), out_(out), find_(chunk) {}

  void Run() {
    size_t pos = 0;
    while (pos < c_.size()) {
      size_t s = c_.find('<', pos);
      if (s == npos) break;
      bool ltInHead = false;
      size_t t = HeadEnd(s, ltInHead);
      if (t == npos) break;  // no space or ">" left: the rest stays unmarked
      if (t - s >= 4 && c_[s + 1] == '!' && c_[s + 2] == '-' && c_[s + 3] == '-') {
        pos = Comment(s);
        continue;
      }
      size_t g = npos;
      if (!ltInHead) {
        if (c_[t] == '>') {
          g = t;
        } else {
          size_t x = FindEitherMemo(t + 1);
          if (x != npos && c_[x] == '>') g = x;
        }
      }
      if (g == npos) {
        size_t next = Malformed(s, t);
        if (next == npos) return;
        pos = next;
      } else if (c_[t] == ' ') {
        pos = TagWithAttributes(s, t, g);
      } else {
        Write(s);
        out_.Put(p_.rt);
        Write(g + 1);
        out_.Put(p_.rn);
        pos = g + 1;
      }
    }
    Write(c_.size());
  }

 private:
  // Writes the chunk text up to `to`.
  void Write(size_t to) {
    if (to > written_) out_.Text(c_.substr(written_, to - written_));
    written_ = std::max(written_, to);
  }

  // Where the head of the "<" at s ends (the first space or ">"), npos when nowhere,
  // and whether it holds a "<". A long head is measured by the remembered searches:
  // the heads of the "<" it holds end at the same place.
  size_t HeadEnd(size_t s, bool& ltInHead) {
    const size_t limit = std::min(c_.size(), s + 64);
    for (size_t t = s + 1; t < limit; ++t) {
      char ch = c_[t];
      if (ch == ' ' || ch == '>') return t;
      ltInHead |= ch == '<';
    }
    if (limit == c_.size()) return npos;
    size_t t = std::min(find_.Char(' ', limit), find_.Char('>', limit));
    if (!ltInHead && t != npos) ltInHead = find_.Char('<', limit) < t;
    return t;
  }

  size_t FindEither(size_t from, char a, char b) const {
    for (size_t i = from; i < c_.size(); ++i)
      if (c_[i] == a || c_[i] == b) return i;
    return npos;
  }

  // The first "<" or ">" at or after `from`; once there is none, none is looked for again.
  size_t FindEitherMemo(size_t from) {
    if (noAngle_) return npos;
    size_t at = FindEither(from, '<', '>');
    if (at == npos) noAngle_ = true;
    return at;
  }

  size_t Comment(size_t s) {
    size_t d = find_.CommentClose(s);
    size_t stop = OneCharacterAfter(c_, d != npos ? d + 3 : s + 4);
    Write(s);
    out_.Put(d != npos ? p_.rc : p_.re);
    Write(stop);
    out_.Put(p_.rn);
    return stop;
  }

  size_t Malformed(size_t s, size_t t) {
    // The search goes on as many characters after the "<" as the pieces inserted at it
    // are long; when the head reaches past that and holds another "<", that "<" is
    // marked inside the error colour, which only the slow marking can follow.
    size_t resume = s + p_.rn.size;
    if (resume < t && std::memchr(c_.data() + resume, '<', t - resume) != nullptr) {
      Write(s);
      size_t next = MarkTangle(c_, s, p_, find_, out_);
      written_ = next == npos ? c_.size() : next;
      return next;
    }
    Write(s);
    out_.Put(p_.re);
    Write(t + 1);
    out_.Put(p_.rn);
    return t + 1;
  }

  size_t TagWithAttributes(size_t s, size_t t, size_t g) {
    Write(s);
    out_.Put(p_.rt);
    MarkAttributeText(c_, t, g, p_, [this](size_t at, const Piece& piece, bool) {
      Write(at);
      out_.Put(piece);
    });
    Write(g);
    out_.Put(p_.rt);
    Write(g + 1);
    out_.Put(p_.rn);
    return g + 1;
  }

  std::string_view c_;
  const MarkPieces& p_;
  Sink& out_;
  ChunkFinder find_;
  size_t written_ = 0;
  bool noAngle_ = false;
};

}  // namespace

namespace {

// The engine proper: the RTF goes into `out`, and to `writer` (when given) after each
// chunk once a good amount has gathered.
void Colour(std::string_view text, const ColorScheme& scheme, const ColorCodeOptions& options,
            const ColorProgress* progress, std::string& out, const std::function<void(std::string_view)>* writer) {
  if (!options.colorText) {
    out.assign(text);
    return;
  }
  std::string storage;
  std::string_view escaped = Escape(text, storage);

  const std::string reset = ResetCode(scheme);
  auto code = [&](ColorClassId id) { return scheme.Class(id).code; };
  MarkPieces pieces{Piece(reset + code(ColorClassId::Normal)), Piece(reset + code(ColorClassId::Comment)),
                    Piece(reset + code(ColorClassId::Tag)),    Piece(reset + code(ColorClassId::Error)),
                    Piece(reset + code(ColorClassId::Param)),  Piece(reset),
                    Piece(code(ColorClassId::Value))};

  out = "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil MS Sans Serif;}{\\f1\\fnil\\fcharset2 Symbol;}"
        "{\\f2\\fswiss\\fprq2 System;}{\\f3\\fnil ";
  std::string fontStorage;  // a brace or backslash in the name would end the table early
  out += Escape(options.fontName, fontStorage);
  out += ";}}";
  out += scheme.colorTableText;
  out += "\\deflang1033\\pard\\plain\\f3\\fs";
  out += std::to_string(options.fontSize * 2);
  out += "\\cf0 ";
  out += code(ColorClassId::Normal);

  bool shown = false;
  std::vector<Span> chunks = CutChunks(escaped, progress, shown);
  size_t finished = 0;
  constexpr size_t kHandOver = 1 << 18;
  {
    // Each tag takes about three pieces: reserving for them at once saves copying the
    // output as it grows (an estimate too high costs address space, not memory). A
    // writer needs only a buffer it can use again.
    size_t tags = writer ? 0 : static_cast<size_t>(std::count(escaped.begin(), escaped.end(), '<'));
    Sink sink(out, writer ? 2 * kHandOver : escaped.size() + escaped.size() / 8 + tags * 56 + 4096);
    for (const Span& span : chunks) {
      ChunkMarker(escaped.substr(span.begin, span.end - span.begin), pieces, sink).Run();
      if (sink.Size() >= kHandOver) sink.Flush(writer);
      if (shown) {
        finished += span.end - span.begin;
        if (progress && progress->show)
          progress->show(PercentOf(static_cast<int64_t>(finished), static_cast<int64_t>(escaped.size())));
      }
    }
    sink.Put("}");
    sink.Flush(writer);
  }
  if (shown && progress && progress->done) progress->done();
}

}  // namespace

std::string ColorCodeText(std::string_view text, const ColorScheme& scheme, const ColorCodeOptions& options,
                          const ColorProgress* progress) {
  std::string out;
  Colour(text, scheme, options, progress, out, nullptr);
  return out;
}

void ColorCodeText(std::string_view text, const ColorScheme& scheme, const ColorCodeOptions& options,
                   const ColorProgress* progress, std::string& out) {
  Colour(text, scheme, options, progress, out, nullptr);
}

void ColorCodeText(std::string_view text, const ColorScheme& scheme, const ColorCodeOptions& options,
                   const ColorProgress* progress, const std::function<void(std::string_view)>& write) {
  std::string buffer;
  Colour(text, scheme, options, progress, buffer, &write);
  if (!options.colorText) write(buffer);
}
