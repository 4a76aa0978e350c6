// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/text_model.h"

#include <algorithm>
#include <cstring>

namespace {

// Keeps a text's bytes in store_ and the entries they are cut into in table_, whose offsets must
// agree. Reset and Replace change the store first, cut entries from the new bytes and then hand
// those to the table, while style changes leave the store alone and rewrite the runs of the
// entries they touch. Lookups ask the table for the entry at a place and add the distance from its
// start. Widths and rows made here are estimates from the estimator, and a fresh id from nextId_
// marks each entry whose text or runs changed.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithFolded(std::string_view text, size_t at, const char* pattern) {
  size_t n = std::strlen(pattern);
  if (at + n > text.size()) return false;
  for (size_t i = 0; i < n; ++i)
    if (Fold(text[at + i]) != pattern[i]) return false;
  return true;
}

// Which marks a piece of text holds.
uint16_t MarksOf(std::string_view text) {
  uint16_t marks = 0;
  for (size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1)) {
    // Most tags are none of these: one look at the letter after "<" (or "</") settles it.
    size_t at = i + 1;
    if (at < text.size() && text[at] == '!') {
      if (text.compare(i, 4, "<!--") == 0) marks |= kMarkCommentOpen;
      continue;
    }
    bool closing = at < text.size() && text[at] == '/';
    char letter = at + closing < text.size() ? Fold(text[at + closing]) : '\0';
    if (letter != 'b' && letter != 'i' && letter != 'u' && letter != 'c') continue;
    // kMarkedTags alternates opening and closing tags, so closing ones have odd indexes. The index
    // is also the bit's place after kMarkTags: "</i>" is index 3 and sets 4 << 3, which is 32.
    for (int k = closing ? 1 : 0; k < 8; k += 2)
      if (StartsWithFolded(text, i, kMarkedTags[k])) marks |= static_cast<uint16_t>(kMarkTags << k);
  }
  if (text.find("-->") != std::string_view::npos) marks |= kMarkCommentClose;
  return marks;
}

}  // namespace

namespace {

// Counts the bytes that start a UTF-8 sequence, so a two-byte letter counts one.
int32_t Characters(std::string_view text) {
  int32_t count = 0;
  for (char c : text) count += IsContinuation(c) ? 0 : 1;
  return count;
}

}  // namespace

TextModel::TextModel() {
  // The estimator must be in place before Reset, which cuts an entry even for an empty text and
  // calls both functions for it; calling an empty std::function throws.
  SetEstimator({});
  Reset({});
}

void TextModel::SetEstimator(Estimator estimator) {
  estimate_ = std::move(estimator);
  // The fallbacks count one pixel (64 units) a character and one row a line, with later pieces of
  // a line taking none. They also fill in for just one function left empty.
  if (!estimate_.width) estimate_.width = [](int32_t characters) { return characters * 64; };
  if (!estimate_.rows) estimate_.rows = [](int32_t, int32_t, bool lineStart) { return lineStart ? 1 : 0; };
}

void TextModel::EstimateAll(bool widths) {
  size_t start = 0;
  std::string scratch;
  // `start` follows the entries through the store, which works because ChangeAll visits them in
  // order. Without `widths` the entries keep their widths, and only the rows are worked out again
  // from them.
  table_.ChangeAll([&](Entry& entry, bool lineStart) {
    if (widths) entry.width = estimate_.width(Characters(store_.View(start, start + static_cast<size_t>(entry.bytes), scratch)));
    entry.rows = estimate_.rows(entry.width, entry.bytes, lineStart);
    start += static_cast<size_t>(entry.bytes) + (entry.lineEnd ? 1 : 0);
  });
}

// ---- cutting the text into entries

size_t TextModel::CutPoint(size_t from, size_t to) const {
  // Best after a tag or a word, where a row of wrapped text would end anyway; else at a
  // character start that splits no mark ("<" within the eight bytes before, or "-->").
  size_t low = from + kPieceMin, high = std::min(to - 1, from + kPieceMax);
  // Searching down from the top gives the longest piece that ends well. Cut calls this only for
  // more than kPieceMax bytes, so `high` is inside the text.
  for (size_t p = high; p > low; --p) {
    char before = store_.At(p - 1);
    if (before == '>' || before == ' ' || before == '\t') return p;
  }
  // Marks are recorded per entry, so one split between two entries would be found in neither. The
  // longest, "</center>", has nine bytes, so a cut inside it has its "<" at most eight bytes back;
  // skipping places after '-' keeps "-->" whole.
  for (size_t p = high; p > low; --p) {
    if (IsContinuation(store_.At(p)) || store_.At(p - 1) == '-') continue;
    bool inTag = false;
    for (size_t q = p; q > from && q + 8 >= p && !inTag;) inTag = store_.At(--q) == '<';
    if (!inTag) return p;
  }
  // No place in the range passed, as in a long row of hyphens, so only the character start still
  // counts. Stopping at from + 1 keeps the piece from being empty, without which the loop in Cut
  // would not move on.
  size_t p = high;
  while (p > from + 1 && IsContinuation(store_.At(p))) --p;
  return p;
}

// Builds an entry from bytes that must already be in the store. `from` is a store offset while
// `runsFrom` counts within `runs`; the runs cover the line end too, hence `length`, but the marks
// and width are of the text alone. The kind of line end stays New here and is set by Cut.
Entry TextModel::MakeEntry(size_t from, int32_t bytes, bool lineEnd, const StyleRuns& runs, int32_t runsFrom,
                           bool lineStart) {
  Entry entry;
  entry.bytes = bytes;
  entry.lineEnd = lineEnd;
  int32_t length = bytes + (lineEnd ? 1 : 0);
  entry.runs = SliceRuns(runs, runsFrom, runsFrom + length);
  NormalizeRuns(entry.runs, length);
  std::string scratch;
  std::string_view text = store_.View(from, from + static_cast<size_t>(bytes), scratch);
  entry.marks = MarksOf(text);
  entry.width = estimate_.width(Characters(text));
  entry.rows = estimate_.rows(entry.width, bytes, lineStart);
  entry.id = nextId_++;
  return entry;
}

// Cuts [from, to) of the store, which must already hold the new text. `runs` is rebased to `from`,
// `ends` has a kind for each '\n' in order, and `goesOn` tells that the entry after `to` continues
// the last line. The result can be empty, when the range is empty and no last line of the text has
// to be made.
std::vector<Entry> TextModel::Cut(size_t from, size_t to, const StyleRuns& runs, bool lineStart, bool goesOn,
                                  const LineEndKinds& ends) {
  std::vector<Entry> entries;
  size_t at = from, nextEnd = 0;
  auto push = [&](size_t start, size_t end, bool lineEnd) {
    entries.push_back(MakeEntry(start, static_cast<int32_t>(end - start), lineEnd, runs,
                                static_cast<int32_t>(start - from), lineStart));
    // A line end beyond the kinds given keeps New, so an empty `ends` makes them all New.
    if (lineEnd && nextEnd < ends.size()) entries.back().end = ends[nextEnd];
    nextEnd += lineEnd ? 1 : 0;
    lineStart = lineEnd;
  };
  while (at < to) {
    size_t end = store_.Find('\n', at, to);
    bool lineEnd = end != TextStore::npos;
    if (!lineEnd) end = to;
    // A whole line up to kLineMax is one entry; a longer one, or a piece of one, goes in pieces.
    bool whole = lineStart && (lineEnd || !goesOn);
    if (!whole || end - at > static_cast<size_t>(kLineMax)) {
      while (end - at > static_cast<size_t>(kPieceMax)) {
        size_t cut = CutPoint(at, end);
        push(at, cut, false);
        at = cut;
      }
    }
    // An empty line still gets an entry, with no bytes, to hold its line end.
    if (lineEnd || end > at) push(at, end, lineEnd);
    at = lineEnd ? end + 1 : end;
  }
  // The text's last line, empty after a final line end (or in an empty text).
  if (lineStart && to == store_.Size()) push(to, to, false);
  return entries;
}

bool TextModel::LineStartsAt(size_t entry) const { return entry == 0 || table_.At(entry - 1).lineEnd; }

// The entry at `to` belongs to the span even when the change stops right before it, because
// removing a line end joins the next line on. In "ab\ncd", removing byte 2 asks for bytes 2 and 3,
// so both entries are cut anew as "abcd".
TextModel::Span TextModel::SpanOf(size_t from, size_t to) const {
  Span span;
  EntryTable::Found first = table_.AtStore(static_cast<int64_t>(from));
  EntryTable::Found last = to == from ? first : table_.AtStore(static_cast<int64_t>(to));
  if (last.entry < first.entry) last = first;
  span.first = first.entry;
  span.last = last.entry;
  span.start = static_cast<size_t>(first.start.store);
  const Entry& end = table_.At(span.last);
  span.end = static_cast<size_t>(last.start.store) + static_cast<size_t>(end.bytes) + (end.lineEnd ? 1 : 0);
  return span;
}

void TextModel::Reset(std::string_view text, const LineEndKinds* ends) {
  // Cut reads the store, so the text is assigned first.
  store_.Assign(text);
  table_.Reset(Cut(0, text.size(), {}, true, false, ends ? *ends : LineEndKinds{}));
}

LineEndKinds TextModel::EndsOf(size_t from, size_t to) const {
  LineEndKinds ends;
  if (to <= from) return ends;
  auto [k, place] = table_.AtStore(static_cast<int64_t>(from));
  for (auto start = static_cast<size_t>(place.store); k < table_.Count() && start < to; ++k) {
    const Entry& entry = table_.At(k);
    size_t end = start + static_cast<size_t>(entry.bytes);  // where its line end is
    // A line end counts when its own byte lies in [from, to). Replace relies on this: its three
    // neighbouring ranges share out the span's line ends with none lost or taken twice.
    if (entry.lineEnd && end >= from && end < to) ends.push_back(entry.end);
    start = end + (entry.lineEnd ? 1 : 0);
  }
  return ends;
}

// Cuts anew just the entries the change touches. The old runs, line end kinds and row count are
// gathered from the table before its entries are replaced; between the store's change and the
// table's, the two disagree, and only Cut's reading of the new bytes belongs there.
TextModel::Change TextModel::Replace(size_t from, size_t to, std::string_view text, const StyleRuns* runs,
                                     const LineEndKinds* given) {
  const size_t size = Size();
  from = std::min(from, size);
  to = std::clamp(to, from, size);
  Span span = SpanOf(from, to);
  StyleRuns region;
  int32_t length = 0;
  int64_t rowsBefore = 0;
  for (size_t k = span.first; k <= span.last; ++k) {
    const Entry& entry = table_.At(k);
    AppendRuns(region, length, entry.runs);
    length += entry.bytes + (entry.lineEnd ? 1 : 0);
    rowsBefore += entry.rows;
  }
  const auto a = static_cast<int32_t>(from - span.start), b = static_cast<int32_t>(to - span.start);
  const auto n = static_cast<int32_t>(text.size());
  StyleRuns fresh;
  if (runs) {
    // The splice makes room in style 0 and the overlay then fills it, so `runs` counts from the
    // start of the new text.
    fresh = OverlayRuns(SpliceRuns(region, a, b, n, 0), a, a + n, *runs);
  } else {
    // Text without runs takes the style of the byte before it, at the text's start that of the
    // byte after what is replaced, and 0 when there is neither.
    uint16_t style = from > 0 ? StyleOfByte(from - 1) : (to < size ? StyleOfByte(to) : 0);
    fresh = SpliceRuns(region, a, b, n, style);
  }
  // The line ends of the span's entries: those before and after the change stay, the
  // text's own are given or take the kinds of those it replaces, counted from its end.
  LineEndKinds ends = EndsOf(span.start, from);
  LineEndKinds after = EndsOf(to, span.end);
  const auto added = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  const LineEndKinds removed = given ? LineEndKinds{} : EndsOf(from, to);
  for (size_t k = 0; k < added; ++k) {
    size_t fromEnd = added - k;  // 1 for the text's last line end
    if (given) ends.push_back(k < given->size() ? (*given)[k] : LineEnd::New);
    else ends.push_back(fromEnd <= removed.size() ? removed[removed.size() - fromEnd] : LineEnd::New);
  }
  ends.insert(ends.end(), after.begin(), after.end());
  store_.Replace(from, to, text);
  // The end of the span in the changed store, where Cut must stop.
  size_t end = span.end + text.size() - (to - from);
  bool lineStart = LineStartsAt(span.first);
  bool endedLine = table_.At(span.last).lineEnd;
  std::vector<Entry> entries =
      Cut(span.start, end, fresh, lineStart, !endedLine && span.last + 1 < table_.Count(), ends);
  // When nothing is left of the span, the next entry follows directly on what stood before it.
  bool endsLine = entries.empty() ? lineStart : entries.back().lineEnd;
  Change change{span.first, span.last - span.first + 1, entries.size(), false};
  int64_t rowsAfter = 0;
  for (const Entry& entry : entries) rowsAfter += entry.rows;
  change.rowsMoved = rowsAfter != rowsBefore;
  size_t next = span.first + entries.size();
  table_.Replace(span.first, span.last - span.first + 1, std::move(entries));
  // The entry after the change may start its line now, or no longer.
  if (endsLine != endedLine && next < table_.Count()) {
    // Its text has not changed, so its width stands and only the rows depend on whether it starts
    // a line.
    table_.SetRows(next, estimate_.rows(table_.At(next).width, table_.At(next).bytes, endsLine));
    change.rowsMoved = true;
  }
  return change;
}

void TextModel::RestyleSpan(size_t from, size_t to,
                            const std::function<StyleRuns(const StyleRuns&, int32_t, int32_t)>& change) {
  if (to <= from) return;
  auto [first, place] = table_.AtStore(static_cast<int64_t>(from));
  int64_t start = place.store;
  for (size_t k = first; k < table_.Count() && start < static_cast<int64_t>(to); ++k) {
    Entry& entry = table_.RunsOf(k);
    int32_t length = entry.bytes + (entry.lineEnd ? 1 : 0);
    // `a` and `b` count from the entry's start. For bytes 10 to 30, an entry of 12 bytes at 8 gets
    // 2 to 12, and one at 20 starts from 0. `change` returns the runs of the whole entry, not just
    // of that part.
    auto a = static_cast<int32_t>(std::max<int64_t>(static_cast<int64_t>(from) - start, 0));
    auto b = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(to) - start, length));
    if (b > a) {
      entry.runs = change(entry.runs, a, b);
      NormalizeRuns(entry.runs, length);
      entry.id = nextId_++;
    }
    start += length;
  }
}

void TextModel::SetRuns(size_t from, size_t to, const StyleRuns& runs) {
  // The pieces are laid over each entry in turn, so the offsets into `runs` follow the entries.
  auto [first, place] = table_.AtStore(static_cast<int64_t>(from));
  int64_t start = place.store;
  for (size_t k = first; k < table_.Count() && start < static_cast<int64_t>(to); ++k) {
    Entry& entry = table_.RunsOf(k);
    int32_t length = entry.bytes + (entry.lineEnd ? 1 : 0);
    // Here `a` and `b` are store offsets, rebased once to `from` for `runs` and once to `start`
    // for the entry. For bytes 10 to 30, an entry of 15 bytes at 20 takes bytes 10 to 20 of `runs`
    // over its first ten.
    int64_t a = std::max<int64_t>(static_cast<int64_t>(from), start), b = std::min<int64_t>(static_cast<int64_t>(to), start + length);
    if (b > a) {
      // No runs are all style 0, on either side.
      StyleRuns inner = SliceRuns(runs, static_cast<int32_t>(a - static_cast<int64_t>(from)),
                                  static_cast<int32_t>(b - static_cast<int64_t>(from)));
      if (a == start && b == start + length) entry.runs = std::move(inner);  // the whole entry
      else entry.runs = OverlayRuns(entry.runs, static_cast<int32_t>(a - start), static_cast<int32_t>(b - start), inner);
      NormalizeRuns(entry.runs, length);
      entry.id = nextId_++;
    }
    start += length;
  }
}

void TextModel::Restyle(size_t from, size_t to, const std::function<uint16_t(uint16_t)>& change) {
  RestyleSpan(from, to, [&](const StyleRuns& old, int32_t a, int32_t b) {
    // An entry without runs is all style 0; it needs an explicit run here, or `change` would have
    // nothing to work on.
    StyleRuns inner = old.empty() ? StyleRuns{{0, 0}} : SliceRuns(old, a, b);
    for (StyleRun& run : inner) run.style = change(run.style);
    return OverlayRuns(old, a, b, inner);
  });
}

StyleRuns TextModel::RunsOf(size_t from, size_t to) const {
  StyleRuns out;
  if (to <= from) return out;
  auto [first, place] = table_.AtStore(static_cast<int64_t>(from));
  int64_t start = place.store;
  int32_t length = 0;
  for (size_t k = first; k < table_.Count() && start < static_cast<int64_t>(to); ++k) {
    const Entry& entry = table_.At(k);
    int32_t size = entry.bytes + (entry.lineEnd ? 1 : 0);
    int64_t a = std::max<int64_t>(static_cast<int64_t>(from), start), b = std::min<int64_t>(static_cast<int64_t>(to), start + size);
    if (b > a) {
      // `length` is what has been gathered so far, so the runs count from `from`, and equal styles
      // on both sides of an entry's border become one run.
      AppendRuns(out, length, SliceRuns(entry.runs, static_cast<int32_t>(a - start), static_cast<int32_t>(b - start)));
      length += static_cast<int32_t>(b - a);
    }
    start += size;
  }
  NormalizeRuns(out, length);
  return out;
}

uint16_t TextModel::StyleOfByte(size_t at) const {
  auto [k, place] = table_.AtStore(static_cast<int64_t>(at));
  return StyleAt(table_.At(k).runs, static_cast<int32_t>(static_cast<int64_t>(at) - place.store));
}

// ---- text and positions

std::string TextModel::Bytes(size_t from, size_t to) const {
  std::string out;
  store_.AppendTo(out, from, to);
  return out;
}

std::string TextModel::EditorText(size_t from, size_t to) const {
  to = std::min(to, Size());
  std::string out;
  if (from >= to) return out;
  // Leaves room for a CR about every 16 bytes; with more line ends the string just grows.
  out.reserve(to - from + (to - from) / 16);
  while (from < to) {
    size_t end = store_.Find('\n', from, to);
    if (end == TextStore::npos) {
      store_.AppendTo(out, from, to);
      break;
    }
    store_.AppendTo(out, from, end);
    out += "\r\n";
    from = end + 1;
  }
  return out;
}

int64_t TextModel::EditorOf(size_t store) const {
  store = std::min(store, Size());
  EntryTable::Place place = table_.AtStore(static_cast<int64_t>(store)).start;
  // A line end can only be an entry's last byte, so inside an entry both countings advance
  // together. In "ab\ncd", store offset 4 is one past the entry at store 3, editor 4, which gives
  // 5.
  return place.editor + (static_cast<int64_t>(store) - place.store);
}

size_t TextModel::StoreOf(int64_t editor) const {
  if (editor <= 0) return 0;
  if (editor >= EditorSize()) return Size();
  auto [k, place] = table_.AtEditor(editor);
  // An editor position between CR and LF has no store offset of its own, so the column stops at
  // the line end. In "ab\ncd", both 2 and 3 give 2.
  int64_t column = std::min<int64_t>(editor - place.editor, table_.At(k).bytes);
  return CharacterStart(static_cast<size_t>(place.store + column));
}

size_t TextModel::CharacterStart(size_t store) const {
  while (store > 0 && store < Size() && IsContinuation(store_.At(store))) --store;
  return store;
}

size_t TextModel::LineOf(size_t store) const {
  // All pieces of a long line carry the same line number, so the entry's start is enough.
  return static_cast<size_t>(table_.AtStore(static_cast<int64_t>(store)).start.line);
}

size_t TextModel::LineStart(size_t line) const {
  return static_cast<size_t>(table_.FirstOfLine(static_cast<int64_t>(line)).start.store);
}

// The byte before the next line's start is this line's '\n', so the result is the offset of the
// line end itself; the last line has none and ends with the text.
size_t TextModel::LineEnd(size_t line) const { return line + 1 >= LineCount() ? Size() : LineStart(line + 1) - 1; }
