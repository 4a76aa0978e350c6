// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/entry_table.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

// Runs must be sorted by start. The run covering `offset` is the one before the result: with
// starts 0 and 5, offset 5 gives the end, and the run at 5 covers it.
auto FirstAfter(const StyleRuns& runs, int32_t offset) {
  return std::upper_bound(runs.begin(), runs.end(), offset,
                          [](int32_t value, const StyleRun& run) { return value < run.start; });
}

// Only `a` is folded to lower case, so `b` has to be lower case already. Both must hold at least
// `n` bytes.
bool SameLetters(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// Text before the first run, or with no runs at all, has style 0.
uint16_t StyleAt(const StyleRuns& runs, int32_t offset) {
  auto it = FirstAfter(runs, offset);
  return it == runs.begin() ? 0 : std::prev(it)->style;
}

// Adds `runs`, shifted by `base`, while keeping the list sorted and free of neighbours with the
// same style. `base` must not lie before the last start in `into`.
void AppendRuns(StyleRuns& into, int32_t base, const StyleRuns& runs) {
  auto push = [&](int32_t start, uint16_t style) {
    // A run with the same start would cover nothing, so the newer one takes its place. The style
    // is compared after that: adding style 1 at 5 to {0:1},{5:2} leaves {0:1}.
    if (!into.empty() && into.back().start == start) into.pop_back();
    if (!into.empty() && into.back().style == style) return;
    into.push_back({start, style});
  };
  // A missing beginning means plain text; without this run it would take on the style that
  // precedes `base`.
  if (runs.empty() || runs.front().start > 0) push(base, 0);
  for (const StyleRun& run : runs) push(base + run.start, run.style);
}

// Brings runs into their normal form: sorted input is cut at `length`, repeated styles are merged,
// and wholly plain text becomes an empty list. With length 8, {0:1},{3:1},{3:2},{9:4} becomes
// {0:1},{3:2}.
void NormalizeRuns(StyleRuns& runs, int32_t length) {
  // In place: runs only ever shrink here.
  size_t kept = 0;
  bool plain = true;
  for (size_t k = 0; k < runs.size(); ++k) {
    StyleRun run = runs[k];
    // The first run is kept even when it starts at `length`, so a stretch of length 0 can still
    // carry a style.
    if (run.start >= length && kept > 0) break;
    if (kept > 0 && runs[kept - 1].start == run.start) --kept;
    if (kept > 0 && runs[kept - 1].style == run.style) continue;
    runs[kept++] = run;
  }
  runs.resize(kept);
  for (const StyleRun& run : runs) plain = plain && run.style == 0;
  if (plain) {
    runs.clear();
    return;
  }
  // An empty list counts as plain and has returned above, so there is a front. Any other list has
  // to begin at 0.
  if (runs.front().start > 0) runs.insert(runs.begin(), {0, 0});
}

// Gives the runs of [from, to) counted from `from`. Slicing [2, 9) out of {0:1},{4:2},{9:3} gives
// {0:1},{2:2}. A plain slice of coloured text comes out as {0:0}, not as an empty list.
StyleRuns SliceRuns(const StyleRuns& runs, int32_t from, int32_t to) {
  StyleRuns out;
  if (runs.empty() || to <= from) return out;
  auto first = FirstAfter(runs, from);
  auto last = std::lower_bound(first, runs.end(), to, [](const StyleRun& run, int32_t value) { return run.start < value; });
  out.reserve(static_cast<size_t>(last - first) + 1);
  out.push_back({0, first == runs.begin() ? uint16_t{0} : std::prev(first)->style});
  for (auto it = first; it != last; ++it) {
    if (out.back().style == it->style) continue;
    out.push_back({it->start - from, it->style});
  }
  return out;
}

// Replaces [from, to) by `length` bytes of one style and shifts what follows. With {0:1},{6:2},
// putting 5 bytes of style 3 over [2, 4) gives {0:1},{2:3},{7:1},{9:2}. The whole length is
// unknown here, so a run may start right at the new end; NormalizeRuns drops it when given that
// length.
StyleRuns SpliceRuns(const StyleRuns& runs, int32_t from, int32_t to, int32_t length, uint16_t style) {
  StyleRuns out;
  for (const StyleRun& run : runs) {
    if (run.start >= from) break;
    out.push_back(run);
  }
  if (runs.empty() && style == 0) return out;
  if (out.empty() && from > 0) out.push_back({0, 0});
  if (length > 0) AppendRuns(out, from, StyleRuns{{0, style}});
  // The old style at `to` must resume after the new bytes, even where no old run started there.
  uint16_t after = StyleAt(runs, to);
  if (out.empty() || out.back().style != after) out.push_back({from + length, after});
  for (auto it = FirstAfter(runs, to); it != runs.end(); ++it) {
    int32_t start = it->start - to + from + length;
    if (!out.empty() && out.back().start == start) out.pop_back();
    if (!out.empty() && out.back().style == it->style) continue;
    out.push_back({start, it->style});
  }
  return out;
}

// Recolours [from, to) with `inner`, counted from `from`, without moving any text. Laying {0:4}
// over [2, 5) of {0:1} gives {0:1},{2:4},{5:1}.
StyleRuns OverlayRuns(const StyleRuns& runs, int32_t from, int32_t to, const StyleRuns& inner) {
  StyleRuns out;
  for (const StyleRun& run : runs) {
    if (run.start >= from) break;
    out.push_back(run);
  }
  if (out.empty() && from > 0) out.push_back({0, 0});
  AppendRuns(out, from, inner);
  // AppendRuns has left at least one run, even for an empty `inner`, so out.back() exists below.
  uint16_t after = StyleAt(runs, to);
  if (out.back().style != after) {
    if (out.back().start == to) out.pop_back();
    if (out.empty() || out.back().style != after) out.push_back({to, after});
  }
  for (auto it = FirstAfter(runs, to); it != runs.end(); ++it) {
    if (!out.empty() && out.back().start == it->start) out.pop_back();
    if (!out.empty() && out.back().style == it->style) continue;
    out.push_back(*it);
  }
  return out;
}

uint16_t MarkOf(const char* needle, size_t length, bool /*matchCase*/) {
  // The marks are found ignoring case, so they narrow a search that matches case as well.
  if (length == 4 && std::memcmp(needle, "<!--", 4) == 0) return kMarkCommentOpen;
  if (length == 3 && std::memcmp(needle, "-->", 3) == 0) return kMarkCommentClose;
  // A tag's index in kMarkedTags chooses its bit: index 2 gives kMarkTags << 2. Comparing lengths
  // first keeps SameLetters within both strings. A needle that matches none gives 0, so marks
  // cannot narrow its search.
  for (int i = 0; i < 8; ++i)
    if (std::strlen(kMarkedTags[i]) == length && SameLetters(needle, kMarkedTags[i], length))
      return static_cast<uint16_t>(kMarkTags << i);
  return 0;
}

// ---- the table

void EntryTable::Sums::Add(const Sums& other, int sign) {
  entries += sign * other.entries;
  lines += sign * other.lines;
  store += sign * other.store;
  editor += sign * other.editor;
  rows += sign * other.rows;
  width += sign * other.width;
}

EntryTable::Sums EntryTable::Sums::Of(const Entry& entry) {
  Sums sums;
  sums.entries = 1;
  sums.lines = entry.lineEnd ? 1 : 0;
  // A line end is one byte in the store and two in editor positions: 5 bytes with a line end count
  // 6 and 7.
  sums.store = entry.bytes + (entry.lineEnd ? 1 : 0);
  sums.editor = entry.bytes + (entry.lineEnd ? 2 : 0);
  sums.rows = entry.rows;
  sums.width = entry.width;
  return sums;
}

// The table holds at least one entry, if only an empty one, because Locate subtracts one from the
// count.
EntryTable::EntryTable() { Reset({}); }

// Counts a chunk afresh and passes the difference to the total and the tree. A new chunk starts
// with zero sums, so its whole content is added; a chunk taken away must have its sums subtracted
// by the caller.
void EntryTable::Resum(size_t c) {
  Forget();
  Chunk& chunk = chunks_[c];
  Sums old = chunk.sums;
  chunk.sums = {};
  chunk.marks = 0;
  for (const Entry& entry : chunk.entries) {
    chunk.sums.Add(Sums::Of(entry));
    chunk.marks |= entry.marks;
  }
  Sums delta = chunk.sums;
  delta.Add(old, -1);
  total_.Add(delta);
  FenwickAdd(c, delta);
}

// Builds the Fenwick tree in one pass over the chunks. Node i sums the chunks that end at i - 1,
// as many as the lowest set bit of i, and node 0 is unused. Lookups call this when the tree is out
// of date.
void EntryTable::Rebuild() const {
  size_t n = chunks_.size();
  fenwick_.assign(n + 1, Sums{});
  for (size_t i = 1; i <= n; ++i) {
    fenwick_[i].Add(chunks_[i - 1].sums);
    // i & (~i + 1) is the lowest set bit: node 6 has bit 2, so it adds itself to node 8.
    size_t parent = i + (i & (~i + 1));
    if (parent <= n) fenwick_[parent].Add(fenwick_[i]);
  }
  dirty_ = false;
}

void EntryTable::FenwickAdd(size_t chunk, const Sums& delta) {
  // A stale tree is rebuilt from the chunks' sums, which already include this change.
  if (dirty_) return;
  for (size_t i = chunk + 1; i < fenwick_.size(); i += i & (~i + 1)) fenwick_[i].Add(delta);
}

// Sums the chunks in front of `chunk`. For 6 it adds node 6 (chunks 4 and 5) and node 4 (chunks 0
// to 3).
EntryTable::Sums EntryTable::Before(size_t chunk) const {
  if (dirty_) Rebuild();
  Sums sum;
  for (size_t i = chunk; i > 0; i -= i & (~i + 1)) sum.Add(fenwick_[i]);
  return sum;
}

// Finds the chunk in which the running sum of `field` passes `value`, and what remains of the
// value inside it. With chunk sums 10, 20 and 5, value 12 gives chunk 1 and rest 2.
std::pair<size_t, int64_t> EntryTable::Descend(int64_t Sums::*field, int64_t value) const {
  if (dirty_) Rebuild();
  size_t n = chunks_.size(), at = 0;
  size_t step = 1;
  while (step * 2 <= n) step *= 2;
  for (; step > 0; step /= 2) {
    // With <=, a value exactly at a chunk's end belongs to the next one, and chunks holding none
    // of the field are passed over.
    if (at + step <= n && fenwick_[at + step].*field <= value) {
      at += step;
      value -= fenwick_[at].*field;
    }
  }
  // Past the end the last chunk is given, with the rest counted from its start: for sums 10, 20
  // and 5, value 40 gives chunk 2 and rest 10.
  if (at >= n) return {n - 1, value + chunks_[n - 1].sums.*field};
  return {at, value};
}

std::pair<size_t, size_t> EntryTable::Locate(size_t entry) const {
  entry = std::min(entry, count_ - 1);
  // Entries in the chunk found last need no tree lookup, which makes walking the table in order
  // cheap.
  if (located_.valid && entry >= located_.first && entry - located_.first < chunks_[located_.chunk].entries.size())
    return {located_.chunk, entry - located_.first};
  auto [c, rest] = Descend(&Sums::entries, static_cast<int64_t>(entry));
  located_ = {true, c, entry - static_cast<size_t>(rest)};
  return {c, static_cast<size_t>(rest)};
}

const Entry& EntryTable::At(size_t entry) const {
  auto [c, k] = Locate(entry);
  return chunks_[c].entries[k];
}

// Sums and marks are not recounted after a change through this reference, so it must not alter the
// entry's bytes, line end, rows, width or marks.
Entry& EntryTable::RunsOf(size_t entry) {
  auto [c, k] = Locate(entry);
  return chunks_[c].entries[k];
}

void EntryTable::SetViewField(size_t entry, int32_t Entry::*field, int64_t Sums::*sum, int32_t value) {
  auto [c, k] = Locate(entry);
  // The remembered result holds copies of sums that may change here. The remembered chunk may
  // stay, as no entry moves.
  recent_.valid = false;
  Entry& e = chunks_[c].entries[k];
  if (e.*field == value) return;
  Sums delta;
  delta.*sum = value - e.*field;
  e.*field = value;
  chunks_[c].sums.Add(delta);
  total_.Add(delta);
  FenwickAdd(c, delta);
}

void EntryTable::SetRows(size_t entry, int32_t rows) { SetViewField(entry, &Entry::rows, &Sums::rows, rows); }

void EntryTable::SetWidth(size_t entry, int32_t width) { SetViewField(entry, &Entry::width, &Sums::width, width); }

void EntryTable::ChangeAll(const std::function<void(Entry&, bool lineStart)>& change) {
  // Carried across chunks, because a line may run from one chunk into the next.
  bool lineStart = true;
  for (size_t c = 0; c < chunks_.size(); ++c) {
    for (Entry& entry : chunks_[c].entries) {
      change(entry, lineStart);
      lineStart = entry.lineEnd;
    }
    Resum(c);
  }
}

void EntryTable::Reset(std::vector<Entry> entries) {
  Forget();
  if (entries.empty()) entries.emplace_back();
  chunks_.clear();
  total_ = {};
  count_ = entries.size();
  for (size_t i = 0; i < entries.size(); i += kTarget) {
    Chunk chunk;
    size_t end = std::min(entries.size(), i + kTarget);
    chunk.entries.assign(std::make_move_iterator(entries.begin() + static_cast<ptrdiff_t>(i)),
                         std::make_move_iterator(entries.begin() + static_cast<ptrdiff_t>(end)));
    chunks_.push_back(std::move(chunk));
  }
  // Set before the recount, so that Resum leaves the old tree alone and the next lookup builds it
  // once.
  dirty_ = true;
  for (size_t c = 0; c < chunks_.size(); ++c) Resum(c);
}

// Removes first, chunk by chunk, then inserts the new entries in one place. A `first` beyond the
// end appends.
void EntryTable::Replace(size_t first, size_t count, std::vector<Entry> entries) {
  Forget();
  first = std::min(first, count_);
  count = std::min(count, count_ - first);
  while (count > 0) {
    // `first` stays the same in each pass, since later entries move down. With two chunks of 10,
    // removing 5 from 8 takes 2 out of the first chunk and then 3 out of the second.
    auto [c, k] = Locate(first);
    Chunk& chunk = chunks_[c];
    size_t n = std::min(count, chunk.entries.size() - k);
    chunk.entries.erase(chunk.entries.begin() + static_cast<ptrdiff_t>(k),
                        chunk.entries.begin() + static_cast<ptrdiff_t>(k + n));
    // Locate has just remembered a place that the erase made out of date.
    Forget();
    count_ -= n;
    count -= n;
    // One chunk stays even when empty, since Descend relies on there being a last one.
    if (chunk.entries.empty() && chunks_.size() > 1) {
      // The chunk's sums still include the entries just erased, so this takes out its whole share.
      total_.Add(chunk.sums, -1);
      chunks_.erase(chunks_.begin() + static_cast<ptrdiff_t>(c));
      dirty_ = true;
    } else {
      Resum(c);
    }
  }
  if (entries.empty()) {
    if (count_ == 0) Reset({});
    return;
  }
  size_t c = 0, k = 0;
  // Locate would clamp to the last entry, and cannot be asked when all entries were removed, so
  // adding at the end is handled apart.
  if (first >= count_) {
    c = chunks_.size() - 1;
    k = chunks_[c].entries.size();
  } else {
    std::tie(c, k) = Locate(first);
  }
  Chunk& chunk = chunks_[c];
  count_ += entries.size();
  Forget();
  chunk.entries.insert(chunk.entries.begin() + static_cast<ptrdiff_t>(k), std::make_move_iterator(entries.begin()),
                       std::make_move_iterator(entries.end()));
  // A chunk may grow to twice the target before it is split, so small insertions seldom move
  // chunks.
  if (chunk.entries.size() <= 2 * kTarget) {
    Resum(c);
    return;
  }
  std::vector<Entry> all = std::move(chunk.entries);
  std::vector<Chunk> pieces;
  for (size_t i = 0; i < all.size(); i += kTarget) {
    Chunk piece;
    size_t end = std::min(all.size(), i + kTarget);
    piece.entries.assign(std::make_move_iterator(all.begin() + static_cast<ptrdiff_t>(i)),
                         std::make_move_iterator(all.begin() + static_cast<ptrdiff_t>(end)));
    pieces.push_back(std::move(piece));
  }
  // Has to precede the erase, as `chunk` refers into chunks_. Its entries were moved out, but its
  // sums are intact.
  total_.Add(chunk.sums, -1);
  chunks_.erase(chunks_.begin() + static_cast<ptrdiff_t>(c));
  chunks_.insert(chunks_.begin() + static_cast<ptrdiff_t>(c), std::make_move_iterator(pieces.begin()),
                 std::make_move_iterator(pieces.end()));
  dirty_ = true;
  // `all` keeps its size though its entries were moved out. The division rounds up: 2 * kTarget +
  // 1 entries make 3 pieces.
  for (size_t p = c; p < c + (all.size() + kTarget - 1) / kTarget; ++p) Resum(p);
}

EntryTable::Place EntryTable::StartOf(size_t entry) const {
  // Any index past the last entry gives the end of the text.
  if (entry >= count_) {
    Sums total = Total();
    return {total.store, total.editor, total.lines, total.rows, total.width};
  }
  auto [c, k] = Locate(entry);
  Sums sum = Before(c);
  for (size_t j = 0; j < k; ++j) sum.Add(Sums::Of(chunks_[c].entries[j]));
  return {sum.store, sum.editor, sum.lines, sum.rows, sum.width};
}

// Finds the entry holding the value-th unit of `field` and where that entry starts in all the
// countings. Negative values count as 0.
EntryTable::Found EntryTable::Find(int64_t Sums::*field, int64_t value) const {
  if (value < 0) value = 0;
  if (recent_.valid) {
    const Sums& start = recent_.sums;
    const EntryTable::Place& place = recent_.found.start;
    int64_t from = field == &Sums::store    ? place.store
                   : field == &Sums::editor ? place.editor
                   : field == &Sums::rows   ? place.row
                   : field == &Sums::width  ? place.width
                                            : place.line;
    // The last result is reused while the value falls inside the same entry.
    if (value >= from && value - from < start.*field) return recent_.found;
  }
  auto [c, rest] = Descend(field, value);
  Sums sum = Before(c);
  const auto& entries = chunks_[c].entries;
  size_t k = 0;
  // Stops at the last entry, so a value beyond the end finds that one. For entries of 6 and 4
  // store bytes, offset 6 finds the second.
  for (; k + 1 < entries.size(); ++k) {
    Sums one = Sums::Of(entries[k]);
    if (rest < one.*field) break;
    rest -= one.*field;
    sum.Add(one);
  }
  Found found{static_cast<size_t>(sum.entries), {sum.store, sum.editor, sum.lines, sum.rows, sum.width}};
  recent_ = {true, found, Sums::Of(entries[k])};
  return found;
}

EntryTable::Found EntryTable::AtStore(int64_t offset) const { return Find(&Sums::store, offset); }
EntryTable::Found EntryTable::AtEditor(int64_t offset) const { return Find(&Sums::editor, offset); }
EntryTable::Found EntryTable::AtRow(int64_t row) const { return Find(&Sums::rows, row); }
EntryTable::Found EntryTable::AtWidth(int64_t width) const { return Find(&Sums::width, width); }

EntryTable::Found EntryTable::FirstOfLine(int64_t line) const {
  if (line <= 0) return {0, {}};
  // The entry after the line-th line end: the one in which the count of line ends passes line - 1.
  Found end = Find(&Sums::lines, line - 1);
  // With no entry after that line end, the entry found is itself the answer.
  if (end.entry + 1 >= count_) return end;
  const Entry& last = At(end.entry);
  EntryTable::Place next = end.start;
  // Adds the entry's own size rather than looking up the next one; the counting of line ends must
  // match Sums::Of.
  next.store += last.bytes + (last.lineEnd ? 1 : 0);
  next.editor += last.bytes + (last.lineEnd ? 2 : 0);
  next.line += last.lineEnd ? 1 : 0;
  next.row += last.rows;
  next.width += last.width;
  return {end.entry + 1, next};
}

// Gives the nearest entry strictly before `entry` that has at least one of `marks`, or npos.
size_t EntryTable::PreviousMarked(size_t entry, uint16_t marks) const {
  if (entry == 0 || count_ == 0) return npos;
  entry = std::min(entry, count_);
  auto [c, k] = Locate(entry - 1);
  size_t index = entry - 1;
  for (size_t chunk = c + 1; chunk-- > 0;) {
    const auto& entries = chunks_[chunk].entries;
    size_t from = chunk == c ? k + 1 : entries.size();
    // A chunk's marks combine those of its entries, so a chunk without a match is skipped whole.
    // With chunks of 10 and entry 25, the search starts at 24, and skipping 5 entries leads to 19.
    if ((chunks_[chunk].marks & marks) == 0) {
      index -= from;
      continue;
    }
    for (size_t j = from; j-- > 0; --index)
      if (entries[j].marks & marks) return index;
  }
  return npos;
}
