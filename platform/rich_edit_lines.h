#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The editor control's knowledge of its lines, kept beside the widget's document so
// that no call made per key walks or copies the whole text: per line its length in
// UTF-8 bytes (the positions the editor computes with) and in UTF-16 units (what the
// widget counts), its style runs and whether a comment mark is on it. Plain C++.

// A style run: from `start` (UTF-16 offset in the line) to the next run's start.
struct StyleRun {
  int32_t start = 0;
  uint16_t style = 0;
  bool operator==(const StyleRun&) const = default;
};
using StyleRuns = std::vector<StyleRun>;  // empty: the whole line in style 0

// The style of the character at `offset` (0 when there are no runs).
uint16_t StyleAt(const StyleRuns& runs, int32_t offset);
// The runs of [from, to), rebased to start at 0.
StyleRuns SliceRuns(const StyleRuns& runs, int32_t from, int32_t to);
// The runs after [from, to) is replaced by `length` characters in `style`.
StyleRuns SpliceRuns(const StyleRuns& runs, int32_t from, int32_t to, int32_t length, uint16_t style);
// `runs` with [from, from + length of `inner`) replaced by the runs `inner` (rebased to 0).
StyleRuns OverlayRuns(const StyleRuns& runs, int32_t from, int32_t to, const StyleRuns& inner);
// Appends `runs` (rebased to 0) at `base` to `into`, merging equal neighbours.
void AppendRuns(StyleRuns& into, int32_t base, const StyleRuns& runs);
// Drops empty and repeated runs; all style 0 becomes no runs at all.
void NormalizeRuns(StyleRuns& runs, int32_t length);

// The last comment mark on a line, for "inside a comment" questions.
enum class CommentMark : uint8_t { None, Open, Close };

struct LineInfo {
  int64_t bytes = 0;      // UTF-8 length without the line end
  int32_t units = 0;      // UTF-16 length without the line end
  uint16_t breakStyle = 0;  // the style of the line end
  CommentMark mark = CommentMark::None;
  bool applied = false;   // the runs are installed in the widget's layout of the line
  StyleRuns runs;
};

// The lines in order, in chunks of a few hundred, with per-chunk sums and a Fenwick
// tree over the chunks: finding a line by number or by byte offset costs O(log n) plus
// one chunk, and replacing a few lines touches one or two chunks.
class LineTable {
 public:
  LineTable();

  size_t Count() const { return count_; }
  const LineInfo& At(size_t line) const;
  // For changes that leave `bytes` and `mark` alone (runs, the applied flag).
  LineInfo& RunsOf(size_t line);

  void Reset(std::vector<LineInfo> lines);
  // Replaces `count` lines from `first` by `lines`.
  void Replace(size_t first, size_t count, std::vector<LineInfo> lines);

  // Byte offset of the line's first character, counting CR LF as two per line end.
  int64_t ByteStart(size_t line) const;
  // The total length in bytes: every line and a CR LF between each two.
  int64_t TotalBytes() const;
  // The line holding the byte offset (a line holds its line end); the last line for
  // offsets beyond the end, 0 for negative ones.
  size_t LineOfByte(int64_t offset) const;
  // The nearest line before `line` with a comment mark, or -1.
  int64_t PreviousMarkedLine(size_t line) const;

 private:
  struct Chunk {
    std::vector<LineInfo> lines;
    int64_t bytes = 0;  // Σ (bytes + 2)
    int marked = 0;
  };
  static constexpr size_t kTarget = 512;

  void Resum(Chunk& chunk);
  void Rebuild() const;
  // The chunk holding `line` and the line's index in it; for line == Count(), the end.
  std::pair<size_t, size_t> Locate(size_t line) const;
  void FenwickAdd(size_t chunk, int64_t lines, int64_t bytes);

  std::vector<Chunk> chunks_;
  size_t count_ = 0;
  mutable bool dirty_ = true;
  mutable std::vector<int64_t> fenLines_, fenBytes_;
};
