// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

// Internals of the colour engine shared by its two files.

// A piece of RTF the marking inserts, padded so that it is copied in one fixed-size
// move (the sink keeps room for the overshoot).
struct Piece {
  static constexpr size_t kMax = 48;
  char bytes[kMax] = {};
  size_t size = 0;
  Piece() = default;
  explicit Piece(std::string_view text) : size(std::min(text.size(), kMax)) { std::memcpy(bytes, text.data(), size); }
};

// The pieces the marking inserts: the reset code R followed by a class code, R alone
// and the value code V alone.
struct MarkPieces {
  Piece rn, rc, rt, re, rp, r, v;
};

// Writes to the end of a string through a raw cursor: the marking writes many short
// pieces, and a capacity check per piece is all they should cost.
class Sink {
 public:
  // `expected`: the likely length of the whole output, reserved at once.
  Sink(std::string& out, size_t expected) : out_(out), size_(out.size()) { Reserve(expected); }
  ~Sink() { out_.resize(size_); }
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  // Hands what has been written so far to the writer, if there is one, and starts
  // again at the front of the buffer.
  void Flush(const std::function<void(std::string_view)>* writer) {
    if (!writer || size_ == 0) return;
    (*writer)(std::string_view(out_.data(), size_));
    size_ = 0;
  }
  size_t Size() const { return size_; }

  void Put(std::string_view piece) {
    Room(piece.size());
    std::memcpy(out_.data() + size_, piece.data(), piece.size());
    size_ += piece.size();
  }
  void Put(const Piece& piece) {
    Room(Piece::kMax);
    std::memcpy(out_.data() + size_, piece.bytes, Piece::kMax);
    size_ += piece.size;
  }
  // Chunk text, every LF written as "\par ".
  void Text(std::string_view text) {
    if (text.size() <= 32) {  // most text between two pieces is short: no library call
      Room(text.size() * 5);
      char* p = out_.data() + size_;
      for (char c : text) {
        if (c == '\n') {
          std::memcpy(p, "\\par ", 5);
          p += 5;
        } else {
          *p++ = c;
        }
      }
      size_ = static_cast<size_t>(p - out_.data());
      return;
    }
    while (!text.empty()) {
      const void* lf = std::memchr(text.data(), '\n', text.size());
      if (!lf) {
        Put(text);
        return;
      }
      size_t at = static_cast<size_t>(static_cast<const char*>(lf) - text.data());
      Put(text.substr(0, at));
      Put("\\par ");
      text.remove_prefix(at + 1);
    }
  }

 private:
  void Room(size_t need) {
    if (size_ + need > out_.size()) Grow(need);
  }
  // The string is extended a little at a time so that fresh memory is touched once,
  // while it is written; past the reserved capacity the reservation doubles.
  void Grow(size_t need) {
    if (size_ + need + kStep > out_.capacity()) Reserve(std::max(out_.capacity() * 2, size_ + need + kStep));
    out_.resize(std::min(out_.capacity(), size_ + need + kStep));
  }
  void Reserve(size_t capacity);
  static constexpr size_t kStep = 1 << 16;
  std::string& out_;
  size_t size_;
};

// The searches of the marking in one chunk, each remembering its last answer. The
// marking asks again and again from positions that only move forward (a malformed
// tag's head is searched from each "<" it holds), and so each part of the chunk is
// read once however the tags nest.
class ChunkFinder {
 public:
  static constexpr size_t npos = std::string_view::npos;
  explicit ChunkFinder(std::string_view chunk) : c_(chunk) {}

  // The first `c` at or after `from`, npos when there is none: `c` is ' ', '>' or '<'.
  size_t Char(char c, size_t from) {
    Memo& memo = memo_[c == ' ' ? 0 : c == '>' ? 1 : 2];
    if (Answers(memo, from)) return memo.hit;
    const void* hit = from < c_.size() ? std::memchr(c_.data() + from, c, c_.size() - from) : nullptr;
    return Remember(memo, from, hit ? static_cast<size_t>(static_cast<const char*>(hit) - c_.data()) : npos);
  }
  // The first "-->" at or after `from`.
  size_t CommentClose(size_t from) {
    Memo& memo = memo_[3];
    if (Answers(memo, from)) return memo.hit;
    size_t hit = from < c_.size() ? c_.find("-->", from) : npos;
    return Remember(memo, from, hit);
  }

 private:
  struct Memo {
    size_t from = npos;  // npos: nothing asked yet
    size_t hit = npos;
  };
  // An answer found from `memo.from` holds for every start up to it.
  static bool Answers(const Memo& memo, size_t from) {
    return memo.from != npos && memo.from <= from && (memo.hit == npos || from <= memo.hit);
  }
  static size_t Remember(Memo& memo, size_t from, size_t hit) {
    memo = {from, hit};
    return hit;
  }

  std::string_view c_;
  Memo memo_[4];
};

// Where the colour after a comment's "-->" (or after an unclosed "<!--") ends: after
// the one character that follows, or right after the mark when that character is an
// escaped backslash or brace, which a colour change would cut in two. `at` is the
// index of that character in the escaped chunk; the result is where the change goes.
inline size_t OneCharacterAfter(std::string_view chunk, size_t at) {
  return at < chunk.size() && chunk[at] != '\\' ? at + 1 : std::min(at, chunk.size());
}

// Marks the attribute text of a tag, from the space `space` through the ">" at `close`
// (the chunk text between holds no "<"): a space starts the parameter colour, "=" is
// normal and starts the value colour, a double-quoted value keeps the value colour to
// its closing quote. `put(at, piece, beforeOthers)` puts a piece before the chunk
// character at `at`: after the pieces already there, or before them when
// `beforeOthers` (a piece that follows a character rather than preceding one). The
// pieces come in the order of their places.
template <typename Put>
void MarkAttributeText(std::string_view chunk, size_t space, size_t close, const MarkPieces& pieces, Put put) {
  size_t j = space;
  while (j != close) {
    char ch = chunk[j];
    if (ch == ' ') {
      put(j, pieces.rp, false);
    } else if (ch == '=') {
      put(j, pieces.r, false);
      put(j + 1, pieces.v, true);
    } else if (ch == '"') {
      const void* q = std::memchr(chunk.data() + j + 1, '"', close - j - 1);
      if (q) j = static_cast<size_t>(static_cast<const char*>(q) - chunk.data());
    }
    ++j;
    while (j < close && chunk[j] != ' ' && chunk[j] != '=' && chunk[j] != '"') ++j;
  }
}

// Marks the chunk from the "<" at `start` on where a malformed tag's own text is
// searched again for further "<", with the same rules as the one-pass marking but
// with the pieces kept beside the text until the marking has passed them. Returns
// where the one-pass marking can go on (the position of a "<" after which nothing has
// been inserted), with everything before it written to `out`; npos when the chunk is
// done and written whole.
size_t MarkTangle(std::string_view chunk, size_t start, const MarkPieces& pieces, ChunkFinder& find, Sink& out);
