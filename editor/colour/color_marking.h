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

// Marks the chunk from the "<" at `start` on, the slow way: on a copy of the text
// around it into which the pieces are really inserted. Used where a malformed tag's
// own text is searched again, which the one-pass marking cannot follow. Returns where
// the one-pass marking can go on (the position of a "<" after which nothing has been
// inserted), with everything before it written to `out`; npos when the chunk is done
// and written whole.
size_t MarkTangle(std::string_view chunk, size_t start, const MarkPieces& pieces, Sink& out);
