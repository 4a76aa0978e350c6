// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/document/entry_table.h"
#include "editor/document/text_store.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// What the editor control holds: the text, its entries with their style runs, and the edits
// on them. Plain C++.
//
// Offsets called `store` count a line end as one byte, the '\n' the store holds; offsets
// called `editor` count it as two, the CR LF of the positions the editor computes with. Both
// are byte offsets into UTF-8. A store offset is turned into an editor one by adding the line
// ends before it.
class TextModel {
 public:
  // A line longer than kLineMax bytes is cut into pieces of kPieceMin to kPieceMax bytes,
  // small enough that laying one out again per key costs what a short line costs.
  static constexpr int32_t kLineMax = 4096;
  static constexpr int32_t kPieceMin = 512;
  static constexpr int32_t kPieceMax = 1024;

  TextModel();

  // What the view estimates for an entry it has not laid out yet: the width (1/64 pixel) of
  // so many characters on one row, and the rows an entry of that width and length takes.
  // By default (and for what an estimator leaves empty) a character is one pixel wide and
  // each line takes one row.
  struct Estimator {
    std::function<int32_t(int32_t characters)> width;
    std::function<int32_t(int32_t width, int32_t bytes, bool lineStart)> rows;
  };
  void SetEstimator(Estimator estimator);
  // Every entry's rows estimated again (the wrapping or the width changed), with `widths`
  // their widths as well (the font changed).
  void EstimateAll(bool widths);
  void SetWidth(size_t entry, int32_t width) { table_.SetWidth(entry, width); }

  // The whole text, '\n' line ends and valid UTF-8, in style 0; with `ends`, the kind of
  // each of its line ends (else all New).
  void Reset(std::string_view text, const LineEndKinds* ends = nullptr);
  // Replaces [from, to) by `text`. With `runs` (over the bytes of `text`) the text takes
  // them; else it takes the style of the byte before it (at a line start that of the line
  // end before; at the very start that of the byte after the change). With `ends` its line
  // ends are of those kinds; else they take the kinds of the line ends the replacement
  // removes, counted from the end (a line split in two keeps its end on the second part, two
  // lines joined keep the second one's), and those beyond are New.
  // What a replacement changed: the entries from `first` on (so many before, so many now) and
  // whether the display rows after them moved.
  struct Change {
    size_t first = 0, before = 0, after = 0;
    bool rowsMoved = false;
  };
  Change Replace(size_t from, size_t to, std::string_view text, const StyleRuns* runs = nullptr,
                 const LineEndKinds* ends = nullptr);
  // The kinds of the line ends in [from, to), in order.
  LineEndKinds EndsOf(size_t from, size_t to) const;
  // [from, to) takes `runs` (over to - from bytes); the text stays.
  void SetRuns(size_t from, size_t to, const StyleRuns& runs);
  // Each style in [from, to) becomes change(style); the text stays.
  void Restyle(size_t from, size_t to, const std::function<uint16_t(uint16_t)>& change);
  // The runs of [from, to), rebased to 0.
  StyleRuns RunsOf(size_t from, size_t to) const;
  uint16_t StyleOfByte(size_t at) const;

  size_t Size() const { return store_.Size(); }
  int64_t EditorSize() const { return table_.EditorSize(); }
  size_t LineCount() const { return table_.LineCount(); }
  const TextStore& Store() const { return store_; }
  void Reserve(size_t bytes) { store_.Reserve(bytes); }
  const EntryTable& Entries() const { return table_; }
  void SetRows(size_t entry, int32_t rows) { table_.SetRows(entry, rows); }

  std::string Bytes(size_t from, size_t to) const;
  // [from, to) with CR LF line ends.
  std::string EditorText(size_t from, size_t to) const;
  // The text of [from, to) in the editor's counting; it may begin or end inside a CR LF.
  std::string EditorRange(int64_t from, int64_t to) const;

  int64_t EditorOf(size_t store) const;
  // Inside a CR LF: the place before it; inside a UTF-8 sequence: its start.
  size_t StoreOf(int64_t editor) const;
  size_t LineOf(size_t store) const;
  size_t LineStart(size_t line) const;
  // Where the line's line end is (its text ends), or Size() for the last line.
  size_t LineEnd(size_t line) const;
  // The start of the UTF-8 sequence holding the byte at `store`.
  size_t CharacterStart(size_t store) const;

  // Searches in the editor's counting, CR LF included; -1 when there is none.
  //   Find: the first `needle` starting in [start, end - size] (end -1: the text's end).
  //   Without matchCase ASCII letters match either case; a whole word is not preceded or
  //   followed by a letter, digit or underscore (any non-ASCII character counts as a letter).
  //   LastPositionOf: the start of the last `needle` (no line ends in it) that starts at or
  //   after `from` and ends at or before `before`. Needles with a mark search only the
  //   entries that hold it.
  int64_t Find(std::string_view needle, int64_t start, int64_t end, bool wholeWord, bool matchCase) const;
  int64_t LastPositionOf(std::string_view needle, int64_t before, int64_t from, bool matchCase = true) const;

 private:
  // Cuts the store's [from, to) into entries whose runs come from `runs` (over those bytes)
  // and whose line ends are `ends` in turn (New where it has none left).
  // `lineStart`: whether `from` starts a line; `goesOn`: whether the line at `to` goes on
  // in the entry after (then the last piece is a piece of a cut line).
  std::vector<Entry> Cut(size_t from, size_t to, const StyleRuns& runs, bool lineStart, bool goesOn,
                         const LineEndKinds& ends);
  Entry MakeEntry(size_t from, int32_t bytes, bool lineEnd, const StyleRuns& runs, int32_t runsFrom, bool lineStart);
  size_t CutPoint(size_t from, size_t to) const;
  // The first entry [from, to) touches, the last one, and the store offset where the first starts.
  struct Span {
    size_t first, last;
    size_t start, end;  // store offsets: the first entry's start and the last entry's end (with its line end)
  };
  Span SpanOf(size_t from, size_t to) const;
  void RestyleSpan(size_t from, size_t to, const std::function<StyleRuns(const StyleRuns&, int32_t, int32_t)>& change);
  bool LineStartsAt(size_t entry) const;

  TextStore store_;
  EntryTable table_;
  uint32_t nextId_ = 1;
  Estimator estimate_;
};
