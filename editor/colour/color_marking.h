// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/colour/color_code.h"
#include "editor/colour/color_code_sink.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Internals of the colour engine shared by its files.
//
// The marking rules count positions in the RTF-escaped text, where a backslash or brace
// is two characters; the engine works on the text itself and counts such a character
// twice wherever a rule counts characters (the 1000 of a chunk, the distance a malformed
// tag's search resumes at). Every class switch falls between two whole characters of the
// text, so the runs hold the text's own offsets.

inline bool IsRtfSpecial(char c) { return c == '\\' || c == '{' || c == '}'; }
// How many characters the escaped text gives the character.
inline size_t EscapedWidth(char c) { return 1 + static_cast<size_t>((c == '\\') | (c == '{') | (c == '}')); }

// A class switch the marking puts into the text: the class it switches to and how many
// characters its RTF takes (the rules count them).
struct Piece {
  RunClass cls = RunClass::Normal;
  size_t size = 0;
};

// The pieces of the rules: the reset code R followed by a class code, R alone and the
// value code V alone.
struct MarkPieces {
  Piece rn, rc, rt, re, rp, r, v;
};
MarkPieces MarkPiecesOf(const ColorScheme& scheme);
// The RTF of each class switch, by RunClass: R and the class code; R alone for Plain; V
// alone for Value (it always follows R and an "=").
std::string SwitchRtf(const ColorScheme& scheme, RunClass cls);

// Gathers the class switches and hands them to the sink in batches. Switches given
// since a Mark can be taken back (a tag found malformed at its end); only Prepare hands
// a batch over, so the marking calls it where nothing is to be taken back.
class RunWriter {
 public:
  static constexpr size_t kBatch = 1024;
  RunWriter(std::string_view text, ColourSink& sink) : text_(text), sink_(sink), runs_(kBatch + 64) {
    runs_[0] = ColourRun(0, RunClass::Normal);
    next_ = runs_.data() + 1;
    end_ = runs_.data() + runs_.size();
  }
  RunWriter(const RunWriter&) = delete;
  RunWriter& operator=(const RunWriter&) = delete;

  // From `at` on the text is shown in `cls`; `at` never goes back.
  [[gnu::always_inline]] void Switch(size_t at, RunClass cls) {
    if (next_ == end_) [[unlikely]]
      Grow(1);
    *next_++ = ColourRun(at, cls);
  }
  [[gnu::always_inline]] void Switch(size_t at, const Piece& piece) { Switch(at, piece.cls); }
  // Room for `count` switches at once, written directly; Commit gives the new end.
  ColourRun* Room(size_t count) {
    if (static_cast<size_t>(end_ - next_) < count) [[unlikely]]
      Grow(count);
    return next_;
  }
  void Commit(ColourRun* end) { next_ = end; }
  // Takes back the switches from `at` on, but for one to Normal at `at` (the switch
  // after a ">" just before it).
  void TakeBackFrom(size_t at) {
    while (next_ > runs_.data() + 1 &&
           (next_[-1].Start() > at || (next_[-1].Start() == at && next_[-1].Class() != RunClass::Normal)))
      --next_;
  }
  size_t Mark() const { return Count(); }
  void TakeBack(size_t mark) { next_ = runs_.data() + mark; }
  // Hands over a batch once one has gathered: all runs but the last, still open.
  void Prepare() {
    if (next_ - runs_.data() >= static_cast<ptrdiff_t>(kBatch)) [[unlikely]]
      HandClosed();
  }
  void Finish() {
    sink_.Take({text_, runs_.data(), Count(), text_.size()});
    next_ = runs_.data();
  }

 private:
  size_t Count() const { return static_cast<size_t>(next_ - runs_.data()); }
  [[gnu::noinline]] void Grow(size_t room) {
    size_t count = Count();
    runs_.resize(std::max(runs_.size() * 2, count + room));
    next_ = runs_.data() + count;
    end_ = runs_.data() + runs_.size();
  }
  [[gnu::noinline]] void HandClosed() {
    size_t count = Count();
    sink_.Take({text_, runs_.data(), count - 1, runs_[count - 1].Start()});
    runs_[0] = runs_[count - 1];
    next_ = runs_.data() + 1;
  }
  std::string_view text_;
  ColourSink& sink_;
  std::vector<ColourRun> runs_;
  ColourRun* next_;
  ColourRun* end_;
};

// The searches of the marking in one chunk, each remembering its last answer. The
// marking asks again and again from positions that only move forward (a malformed
// tag's head is searched from each "<" it holds), and so each part of the chunk is
// read once however the tags nest.
class ChunkFinder {
 public:
  static constexpr size_t npos = std::string_view::npos;
  explicit ChunkFinder(std::string_view chunk) : c_(chunk) {}
  std::string_view Chunk() const { return c_; }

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
// the one character that follows, or right after the mark when that character is a
// backslash or brace, whose escape a colour change would cut in two. `at` is the index
// of that character in the chunk; the result is where the switch goes.
inline size_t OneCharacterAfter(std::string_view chunk, size_t at) {
  return at < chunk.size() && !IsRtfSpecial(chunk[at]) ? at + 1 : std::min(at, chunk.size());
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
// been put), every switch before it handed to `out`; npos when the chunk is done.
// `base` is the chunk's offset in the text.
size_t MarkTangle(std::string_view chunk, size_t base, size_t start, const MarkPieces& pieces, ChunkFinder& find,
                  RunWriter& out);

// Writes a string from its start through a raw cursor: the RTF is made of many short
// pieces, and a capacity check per piece is all they should cost. What the string held
// is written over (it is room that needs no clearing), and cut off at the end.
class RtfBuffer {
 public:
  RtfBuffer(std::string& out, size_t expected) : out_(out), size_(0) { Reserve(expected); }
  ~RtfBuffer() { out_.resize(size_); }
  RtfBuffer(const RtfBuffer&) = delete;
  RtfBuffer& operator=(const RtfBuffer&) = delete;

  size_t Size() const { return size_; }
  // The string holds what was written, and no more.
  void Settle() { out_.resize(size_); }
  // Room for `need` bytes at the cursor: write there, then Commit the new end.
  char* Room(size_t need) {
    if (size_ + need > out_.size()) Grow(need);
    return out_.data() + size_;
  }
  void Commit(const char* end) { size_ = static_cast<size_t>(end - out_.data()); }
  char* Begin() { return out_.data(); }
  char* Cursor() { return out_.data() + size_; }
  // The end of the room made so far: Room keeps it at least `need` bytes past the cursor.
  char* RoomEnd() { return out_.data() + out_.size(); }
  void Put(std::string_view piece) {
    std::memcpy(Room(piece.size()), piece.data(), piece.size());
    size_ += piece.size();
  }
  // Hands what has been written so far to the writer and starts again at the front.
  void HandTo(const std::function<void(std::string_view)>& writer) {
    if (size_ == 0) return;
    writer(std::string_view(out_.data(), size_));
    size_ = 0;
  }

 private:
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

// A class switch's RTF, padded so that it is copied in one fixed-size move.
struct SwitchBytes {
  static constexpr size_t kMax = 48;
  alignas(32) char bytes[64] = {};  // kMax and what a second 32-byte move reads past it
  size_t size = 0;
};

struct RtfColourSink::State {
  State(std::string& out, size_t expected) : buffer(out, expected) {}
  RtfBuffer buffer;
  SwitchBytes switches[kRunClassCount];
  const std::function<void(std::string_view)>* writer = nullptr;
  size_t pieceSize = 0;
  bool started = false;  // the first run follows the head's normal class code: no switch
  std::vector<uint64_t> escapes;  // the escape bits of the batch being written
  void (*write)(State& state, const ColourRunBatch& batch) = nullptr;
};

// The engine at one scan level: marks `text` chunk by chunk and hands the runs to `out`,
// with progress as ColorCodeText shows it. And the RTF writer of a batch of runs.
struct EngineLevel {
  void (*mark)(std::string_view text, const MarkPieces& pieces, const ColorProgress* progress, RunWriter& out);
  void (*writeRtf)(RtfColourSink::State& state, const ColourRunBatch& batch);
  size_t (*countTags)(const char* text, size_t size);  // how many "<"
};
const EngineLevel& EngineAt(ScanLevel level);
