/*
 * Computes style runs for single lines and keeps the table of lines in chunks, with two Fenwick
 * trees that hold line and byte totals over the chunks. The run functions need runs sorted by
 * start, because they look styles up by binary search. In the table, Replace either patches the
 * trees in place or sets dirty_ when the list of chunks changes, and the next lookup that needs
 * the trees rebuilds them. Line and byte lookups then descend a tree to a chunk and finish inside
 * it.
 */
#include "platform/rich_edit_lines.h"

#include <algorithm>

// upper_bound finds the first run that starts after the offset, so the run before it covers the
// offset. With runs at 0 and 4, offset 4 gets the second run's style.
uint16_t StyleAt(const StyleRuns& runs, int32_t offset) {
  auto it = std::upper_bound(runs.begin(), runs.end(), offset,
                             [](int32_t value, const StyleRun& run) { return value < run.start; });
  return it == runs.begin() ? 0 : std::prev(it)->style;
}

void AppendRuns(StyleRuns& into, int32_t base, const StyleRuns& runs) {
  auto push = [&](int32_t start, uint16_t style) {
    // A run that starts where the last one does leaves that one with no characters, so it is
    // replaced. This must come before the style comparison, which then sees the run that really
    // precedes.
    if (!into.empty() && into.back().start == start) into.pop_back();
    if (!into.empty() && into.back().style == style) return;
    into.push_back({start, style});
  };
  // Characters before the first run have style 0. That has to be written out here, or they would
  // take on the last style already in `into`.
  if (runs.empty() || runs.front().start > 0) push(base, 0);
  for (const StyleRun& run : runs) push(base + run.start, run.style);
}

void NormalizeRuns(StyleRuns& runs, int32_t length) {
  StyleRuns out;
  out.reserve(runs.size());
  for (const StyleRun& run : runs) {
    // The first run is kept even at or beyond the length, so an empty line can still hold a style.
    if (run.start >= length && !out.empty()) break;
    if (!out.empty() && out.back().start == run.start) out.pop_back();
    if (!out.empty() && out.back().style == run.style) continue;
    out.push_back(run);
  }
  if (!out.empty() && out.front().start > 0) out.insert(out.begin(), {0, 0});
  bool plain = std::all_of(out.begin(), out.end(), [](const StyleRun& run) { return run.style == 0; });
  if (plain) out.clear();
  runs = std::move(out);
}

// Runs {0,1} {4,2} {9,1} cut to [5,12) give {0,2} {4,1}: the run covering `from` is restarted at 0
// and later starts drop by 5.
StyleRuns SliceRuns(const StyleRuns& runs, int32_t from, int32_t to) {
  StyleRuns out;
  if (runs.empty() || to <= from) return out;
  out.push_back({0, StyleAt(runs, from)});
  auto it = std::upper_bound(runs.begin(), runs.end(), from,
                             [](int32_t value, const StyleRun& run) { return value < run.start; });
  for (; it != runs.end() && it->start < to; ++it) {
    if (out.back().style == it->style) continue;
    out.push_back({it->start - from, it->style});
  }
  return out;
}

// Replacing [2,5) by 3 characters of style 5 in {0,1} {4,2} gives {0,1} {2,5} {5,2}. The line's
// length is not known here, so a run may be left starting at the line's new end; NormalizeRuns
// drops it.
StyleRuns SpliceRuns(const StyleRuns& runs, int32_t from, int32_t to, int32_t length, uint16_t style) {
  StyleRuns out;
  for (const StyleRun& run : runs) {
    if (run.start >= from) break;
    out.push_back(run);
  }
  if (runs.empty() && style == 0) return out;
  if (out.empty() && from > 0) out.push_back({0, 0});
  if (length > 0) AppendRuns(out, from, StyleRuns{{0, style}});
  // The text behind the replaced range must keep its style even if the run that set it began
  // inside the range, so that style is read from the old runs and restarted here.
  uint16_t after = StyleAt(runs, to);
  if (out.empty() || out.back().style != after) out.push_back({from + length, after});
  auto it = std::upper_bound(runs.begin(), runs.end(), to,
                             [](int32_t value, const StyleRun& run) { return value < run.start; });
  for (; it != runs.end(); ++it) {
    int32_t start = it->start - to + from + length;
    if (!out.empty() && out.back().start == start) out.pop_back();
    if (!out.empty() && out.back().style == it->style) continue;
    out.push_back({start, it->style});
  }
  return out;
}

StyleRuns OverlayRuns(const StyleRuns& runs, int32_t from, int32_t to, const StyleRuns& inner) {
  StyleRuns out;
  for (const StyleRun& run : runs) {
    if (run.start >= from) break;
    out.push_back(run);
  }
  if (out.empty() && from > 0) out.push_back({0, 0});
  // The inner runs cover exactly [from, to), so later runs keep their starts, unlike in
  // SpliceRuns. AppendRuns leaves at least one run in `out`, which the out.back() below relies on.
  AppendRuns(out, from, inner);
  uint16_t after = StyleAt(runs, to);
  if (out.back().style != after) {
    if (out.back().start == to) out.pop_back();
    if (out.empty() || out.back().style != after) out.push_back({to, after});
  }
  auto it = std::upper_bound(runs.begin(), runs.end(), to,
                             [](int32_t value, const StyleRun& run) { return value < run.start; });
  for (; it != runs.end(); ++it) {
    if (!out.empty() && out.back().start == it->start) out.pop_back();
    if (!out.empty() && out.back().style == it->style) continue;
    out.push_back(*it);
  }
  return out;
}

LineTable::LineTable() { Reset({LineInfo{}}); }

// Counts a line end of two bytes for every line, the last one included; TotalBytes takes that
// surplus off again.
void LineTable::Resum(Chunk& chunk) {
  chunk.bytes = 0;
  chunk.marked = 0;
  for (const LineInfo& line : chunk.lines) {
    chunk.bytes += line.bytes + 2;
    if (line.mark != CommentMark::None) ++chunk.marked;
  }
}

void LineTable::Rebuild() const {
  size_t n = chunks_.size();
  fenLines_.assign(n + 1, 0);
  fenBytes_.assign(n + 1, 0);
  for (size_t i = 1; i <= n; ++i) {
    fenLines_[i] += static_cast<int64_t>(chunks_[i - 1].lines.size());
    fenBytes_[i] += chunks_[i - 1].bytes;
    // i & (~i + 1) is the lowest set bit of i, so node 6 passes its sum on to node 8. Each node is
    // complete when reached, which builds the tree in one linear pass.
    size_t parent = i + (i & (~i + 1));
    if (parent <= n) {
      fenLines_[parent] += fenLines_[i];
      fenBytes_[parent] += fenBytes_[i];
    }
  }
  dirty_ = false;
}

void LineTable::FenwickAdd(size_t chunk, int64_t lines, int64_t bytes) {
  // Stale trees are recomputed from the chunk sums later, so patching them now would be wasted.
  if (dirty_) return;
  for (size_t i = chunk + 1; i < fenLines_.size(); i += i & (~i + 1)) {
    fenLines_[i] += lines;
    fenBytes_[i] += bytes;
  }
}

std::pair<size_t, size_t> LineTable::Locate(size_t line) const {
  if (chunks_.empty()) return {0, 0};
  if (line >= count_) return {chunks_.size() - 1, chunks_.back().lines.size()};
  if (dirty_) Rebuild();
  size_t n = chunks_.size(), at = 0;
  int64_t rest = static_cast<int64_t>(line);
  size_t step = 1;
  while (step * 2 <= n) step *= 2;
  for (; step > 0; step /= 2) {
    if (at + step <= n && fenLines_[at + step] <= rest) {
      at += step;
      rest -= fenLines_[at];
    }
  }
  return {at, static_cast<size_t>(rest)};
}

const LineInfo& LineTable::At(size_t line) const {
  auto [c, k] = Locate(std::min(line, count_ - 1));
  return chunks_[c].lines[k];
}

// The chunk sums and trees are not updated through this reference, so a change to `bytes` or
// `mark` has to go through Replace.
LineInfo& LineTable::RunsOf(size_t line) {
  auto [c, k] = Locate(std::min(line, count_ - 1));
  return chunks_[c].lines[k];
}

void LineTable::Reset(std::vector<LineInfo> lines) {
  if (lines.empty()) lines.emplace_back();
  chunks_.clear();
  count_ = lines.size();
  for (size_t i = 0; i < lines.size(); i += kTarget) {
    Chunk chunk;
    size_t end = std::min(lines.size(), i + kTarget);
    chunk.lines.assign(std::make_move_iterator(lines.begin() + static_cast<ptrdiff_t>(i)),
                       std::make_move_iterator(lines.begin() + static_cast<ptrdiff_t>(end)));
    Resum(chunk);
    chunks_.push_back(std::move(chunk));
  }
  dirty_ = true;
}

void LineTable::Replace(size_t first, size_t count, std::vector<LineInfo> lines) {
  first = std::min(first, count_);
  count = std::min(count, count_ - first);
  auto touch = [&](size_t c, int64_t oldLines, int64_t oldBytes) {
    Resum(chunks_[c]);
    FenwickAdd(c, static_cast<int64_t>(chunks_[c].lines.size()) - oldLines, chunks_[c].bytes - oldBytes);
  };
  while (count > 0) {
    // Erasing moves the following lines down to `first`, so the same number is located again until
    // `count` is used up, even across several chunks.
    auto [c, k] = Locate(first);
    Chunk& chunk = chunks_[c];
    size_t n = std::min(count, chunk.lines.size() - k);
    int64_t oldLines = static_cast<int64_t>(chunk.lines.size()), oldBytes = chunk.bytes;
    chunk.lines.erase(chunk.lines.begin() + static_cast<ptrdiff_t>(k), chunk.lines.begin() + static_cast<ptrdiff_t>(k + n));
    count_ -= n;
    count -= n;
    // The only chunk stays even when empty, so that the insertion below has a place to go.
    if (chunk.lines.empty() && chunks_.size() > 1) {
      chunks_.erase(chunks_.begin() + static_cast<ptrdiff_t>(c));
      dirty_ = true;
    } else {
      touch(c, oldLines, oldBytes);
    }
  }
  if (lines.empty()) {
    // The table keeps at least one line, since At and RunsOf compute count_ - 1.
    if (count_ == 0) Reset({});
    return;
  }
  auto [c, k] = Locate(first);
  Chunk& chunk = chunks_[c];
  int64_t oldLines = static_cast<int64_t>(chunk.lines.size()), oldBytes = chunk.bytes;
  count_ += lines.size();
  chunk.lines.insert(chunk.lines.begin() + static_cast<ptrdiff_t>(k), std::make_move_iterator(lines.begin()),
                     std::make_move_iterator(lines.end()));
  // A chunk may grow to 1024 lines before it is split into pieces of 512, so ordinary insertions
  // only patch the trees. A chunk reaching 1100 lines becomes 512, 512 and 76.
  if (chunk.lines.size() <= 2 * kTarget) {
    touch(c, oldLines, oldBytes);
    return;
  }
  std::vector<LineInfo> all = std::move(chunk.lines);
  std::vector<Chunk> pieces;
  for (size_t i = 0; i < all.size(); i += kTarget) {
    Chunk piece;
    size_t end = std::min(all.size(), i + kTarget);
    piece.lines.assign(std::make_move_iterator(all.begin() + static_cast<ptrdiff_t>(i)),
                       std::make_move_iterator(all.begin() + static_cast<ptrdiff_t>(end)));
    Resum(piece);
    pieces.push_back(std::move(piece));
  }
  chunks_.erase(chunks_.begin() + static_cast<ptrdiff_t>(c));
  chunks_.insert(chunks_.begin() + static_cast<ptrdiff_t>(c), std::make_move_iterator(pieces.begin()),
                 std::make_move_iterator(pieces.end()));
  dirty_ = true;
}

int64_t LineTable::ByteStart(size_t line) const {
  if (line == 0) return 0;
  if (line >= count_) return TotalBytes() + 2;
  if (dirty_) Rebuild();
  auto [c, k] = Locate(line);
  int64_t sum = 0;
  // Node c of the tree ends at the chunk just before this one, so the walk adds up the chunks in
  // front; the lines ahead in the same chunk are added one by one.
  for (size_t i = c; i > 0; i -= i & (~i + 1)) sum += fenBytes_[i];
  for (size_t j = 0; j < k; ++j) sum += chunks_[c].lines[j].bytes + 2;
  return sum;
}

int64_t LineTable::TotalBytes() const {
  int64_t sum = 0;
  for (const Chunk& chunk : chunks_) sum += chunk.bytes;
  return count_ == 0 ? 0 : sum - 2;
}

size_t LineTable::LineOfByte(int64_t offset) const {
  if (offset <= 0 || count_ == 0) return 0;
  if (dirty_) Rebuild();
  size_t n = chunks_.size(), at = 0;
  int64_t rest = offset;
  size_t step = 1;
  while (step * 2 <= n) step *= 2;
  for (; step > 0; step /= 2) {
    if (at + step <= n && fenBytes_[at + step] <= rest) {
      at += step;
      rest -= fenBytes_[at];
    }
  }
  if (at >= n) return count_ - 1;
  size_t line = 0;
  for (size_t i = at; i > 0; i -= i & (~i + 1)) line += static_cast<size_t>(fenLines_[i]);
  for (const LineInfo& info : chunks_[at].lines) {
    if (rest < info.bytes + 2) return line;
    rest -= info.bytes + 2;
    ++line;
  }
  return std::min(line, count_ - 1);
}

int64_t LineTable::PreviousMarkedLine(size_t line) const {
  if (line == 0 || count_ == 0) return -1;
  line = std::min(line, count_);
  auto [c, k] = Locate(line - 1);
  int64_t index = static_cast<int64_t>(line) - 1;
  for (size_t chunk = c + 1; chunk-- > 0;) {
    const auto& lines = chunks_[chunk].lines;
    size_t from = chunk == c ? k + 1 : lines.size();
    // Chunks without marks are skipped whole. The starting chunk is excluded because only its
    // first k + 1 lines count, so taking off its full size would put the index wrong.
    if (chunk != c && chunks_[chunk].marked == 0) {
      index -= static_cast<int64_t>(lines.size());
      continue;
    }
    for (size_t j = from; j-- > 0; --index)
      if (lines[j].mark != CommentMark::None) return index;
  }
  return -1;
}
