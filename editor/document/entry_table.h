// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/document/line_ends.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The editor control's table of its text's pieces, kept beside the text so that no call made
// per key walks or copies the whole of it. Plain C++.
//
// The text is cut into entries: each line is one entry, and a line longer than a few KB is
// several, cut where a tag or a word ends (never inside a UTF-8 sequence; a line end is one
// byte here, so never inside a CR LF either). Each entry is laid out and painted on its own,
// so an edit in a line of megabytes costs what an edit in a short line costs. An entry keeps
// its style runs, which of the searched marks its text holds, how wide its text is and how
// many display rows it takes; the table sums these in chunks so that finding an entry by
// line, byte, row or place on a row costs O(log n) plus one chunk.

// A style run: from `start` (byte offset in its piece of text) to the next run's start.
struct StyleRun {
  int32_t start = 0;
  uint16_t style = 0;
  bool operator==(const StyleRun&) const = default;
};
using StyleRuns = std::vector<StyleRun>;  // empty: all in style 0

// The style of the byte at `offset` (0 when there are no runs).
uint16_t StyleAt(const StyleRuns& runs, int32_t offset);
// The runs of [from, to), rebased to start at 0.
StyleRuns SliceRuns(const StyleRuns& runs, int32_t from, int32_t to);
// The runs after [from, to) is replaced by `length` bytes in `style`.
StyleRuns SpliceRuns(const StyleRuns& runs, int32_t from, int32_t to, int32_t length, uint16_t style);
// `runs` with [from, to) given the runs `inner` (rebased to 0).
StyleRuns OverlayRuns(const StyleRuns& runs, int32_t from, int32_t to, const StyleRuns& inner);
// Appends `runs` (rebased to 0) at `base` to `into`, merging equal neighbours.
void AppendRuns(StyleRuns& into, int32_t base, const StyleRuns& runs);
// Drops empty and repeated runs and those at or after `length`; all style 0 becomes no runs.
void NormalizeRuns(StyleRuns& runs, int32_t length);

// Texts whose places the control finds quickly: an entry records which of them it holds.
// The tags are those whose open state the format panel shows, matched ignoring case.
enum Mark : uint16_t {
  kMarkCommentOpen = 1 << 0,   // "<!--"
  kMarkCommentClose = 1 << 1,  // "-->"
  kMarkTags = 1 << 2,          // "<b>" "</b>" "<i>" "</i>" "<u>" "</u>" "<center>" "</center>", one bit each
};
inline constexpr const char* kMarkedTags[8] = {"<b>", "</b>", "<i>", "</i>", "<u>", "</u>", "<center>", "</center>"};
// The mark of a needle the control can find by marks; 0 for any other.
uint16_t MarkOf(const char* needle, size_t length, bool matchCase);

struct Entry {
  int32_t bytes = 0;     // without the line end
  bool lineEnd = false;  // a line end ends it; else its line goes on in the next entry (or the text ends)
  LineEnd end = LineEnd::New;  // which line end, when it has one
  uint16_t marks = 0;
  int32_t rows = 1;      // display rows it takes (0: it is painted on the row of the entry before it)
  int32_t width = 0;     // its text on one row, in 1/64 pixel; estimated until it is laid out
  uint32_t id = 0;       // new whenever its text or its runs change: the key of its layout
  StyleRuns runs;        // over its bytes and its line end
};

class EntryTable {
 public:
  EntryTable();

  size_t Count() const { return count_; }
  size_t LineCount() const { return static_cast<size_t>(Total().lines) + 1; }
  int64_t StoreSize() const { return Total().store; }    // a line end counts one
  int64_t EditorSize() const { return Total().editor; }  // a line end counts two (CR LF)
  int64_t RowCount() const { return Total().rows; }

  const Entry& At(size_t entry) const;
  // For changes that leave its bytes, line end and marks alone (runs, id).
  Entry& RunsOf(size_t entry);
  void SetRows(size_t entry, int32_t rows);
  void SetWidth(size_t entry, int32_t width);
  // Lets `change` set the rows and width of every entry in turn (told whether it starts a
  // line), summing each chunk once: for the whole text at the cost of a walk through it.
  void ChangeAll(const std::function<void(Entry&, bool lineStart)>& change);

  void Reset(std::vector<Entry> entries);
  // Replaces `count` entries from `first` by `entries`.
  void Replace(size_t first, size_t count, std::vector<Entry> entries);

  // Where an entry starts: its offsets in the store and in the editor's counting, its line
  // and its first display row.
  struct Place {
    int64_t store = 0, editor = 0, line = 0, row = 0, width = 0;
  };
  Place StartOf(size_t entry) const;
  struct Found {
    size_t entry = 0;
    Place start;
  };
  // The entry holding a byte (an entry holds its line end); the last one past the end.
  Found AtStore(int64_t offset) const;
  Found AtEditor(int64_t offset) const;
  Found FirstOfLine(int64_t line) const;
  // The entry holding a display row; the last one past the end.
  Found AtRow(int64_t row) const;
  // The entry at a place of the text laid on one row, measured as the widths before it.
  Found AtWidth(int64_t width) const;
  size_t EntryAtStore(int64_t offset) const { return AtStore(offset).entry; }
  size_t EntryAtEditor(int64_t offset) const { return AtEditor(offset).entry; }
  size_t FirstEntryOfLine(int64_t line) const { return FirstOfLine(line).entry; }
  size_t EntryAtRow(int64_t row) const { return AtRow(row).entry; }
  // The nearest entry before `entry` holding any of `marks`; npos when none does.
  size_t PreviousMarked(size_t entry, uint16_t marks) const;

  static constexpr size_t npos = static_cast<size_t>(-1);

 private:
  struct Sums {
    int64_t entries = 0, lines = 0, store = 0, editor = 0, rows = 0, width = 0;
    void Add(const Sums& other, int sign = 1);
    static Sums Of(const Entry& entry);
  };
  struct Chunk {
    std::vector<Entry> entries;
    Sums sums;
    uint16_t marks = 0;
  };
  static constexpr size_t kTarget = 128;

  const Sums& Total() const { return total_; }
  void Resum(size_t chunk);
  void Rebuild() const;
  void FenwickAdd(size_t chunk, const Sums& delta);
  // Sums of the chunks before `chunk`.
  Sums Before(size_t chunk) const;
  // The chunk in which the running sum of `field` passes `value`, and what is left of
  // `value` at its start; the last chunk when it never does.
  std::pair<size_t, int64_t> Descend(int64_t Sums::*field, int64_t value) const;
  std::pair<size_t, size_t> Locate(size_t entry) const;
  void SetViewField(size_t entry, int32_t Entry::*field, int64_t Sums::*sum, int32_t value);
  // The entry of the chunk in which the running sum of `field` passes `value`.
  Found Find(int64_t Sums::*field, int64_t value) const;

  void Forget() const { recent_.valid = located_.valid = false; }

  std::vector<Chunk> chunks_;
  Sums total_;
  size_t count_ = 0;
  mutable bool dirty_ = true;
  mutable std::vector<Sums> fenwick_;
  // The entry found last and the chunk located last: most questions come in runs about the
  // same place (painting, moving the caret, searching).
  mutable struct {
    bool valid = false;
    Found found;
    Sums sums;
  } recent_;
  mutable struct {
    bool valid = false;
    size_t chunk = 0, first = 0;  // the chunk and the index of its first entry
  } located_;
};
