// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/text_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Drives TextModel and a plain-string reference through the same random edits, then compares text,
// table entries, marks, styles, line ends and places; a second test compares its searches with
// those of std::string. Places come in two countings: the store, where a line end is the single
// byte "\n", and the editor's text, where it is the two bytes CR LF. The reference recomputes by
// whole scans what the model keeps in its table, so each edit has to reach both with the same
// range, piece, styles and line ends or they drift apart.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The store "a\nb" of 3 bytes becomes "a\r\nb" of 4, so a place moves on by one for each line end
// before it.
std::string EditorForm(const std::string& store) {
  std::string out;
  for (char c : store) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// Changes ASCII letters only and keeps the length, so a place found in the lowered text is the
// same place in the original.
std::string Lower(std::string text) {
  for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

// Counts in the half-open range: a line end at `to` itself is left out.
size_t LineEndsIn(const std::string& text, size_t from, size_t to) {
  return static_cast<size_t>(std::count(text.begin() + static_cast<ptrdiff_t>(from), text.begin() + static_cast<ptrdiff_t>(to), '\n'));
}

// The reference: the text as a string, the style of each byte and the kind of each line end,
// changed by the same rules the model follows.
struct Reference {
  // Between edits `styles` has one value for each byte of `text`, and `ends` one kind for each
  // "\n", in order.
  std::string text;
  std::vector<uint16_t> styles;
  LineEndKinds ends;

  void Replace(size_t from, size_t to, const std::string& piece, const std::vector<uint16_t>* pieceStyles,
               const LineEndKinds* pieceEnds = nullptr) {
    // Read before anything is erased: unstyled text takes the style of the byte before it, at the
    // very start that of the first byte left after the range, and 0 when there is none.
    uint16_t style = from > 0 ? styles[from - 1] : (to < text.size() ? styles[to] : 0);
    std::vector<uint16_t> inserted = pieceStyles ? *pieceStyles : std::vector<uint16_t>(piece.size(), style);
    // The line ends the piece brings are given, or those it replaces counted from its end.
    const size_t before = LineEndsIn(text, 0, from), removed = LineEndsIn(text, from, to);
    const size_t added = LineEndsIn(piece, 0, piece.size());
    LineEndKinds fresh;
    // Pairs line ends from the back. With 2 replaced and 3 added, the first has fromEnd 3 and
    // becomes New, while the second and third take over the kinds of the two replaced.
    for (size_t k = 0; k < added; ++k) {
      size_t fromEnd = added - k;
      if (pieceEnds) fresh.push_back((*pieceEnds)[k]);
      else fresh.push_back(fromEnd <= removed ? ends[before + removed - fromEnd] : LineEnd::New);
    }
    // The positions here were counted in the old text, so they must be worked out before `text`
    // changes.
    ends.erase(ends.begin() + static_cast<ptrdiff_t>(before), ends.begin() + static_cast<ptrdiff_t>(before + removed));
    ends.insert(ends.begin() + static_cast<ptrdiff_t>(before), fresh.begin(), fresh.end());
    text.replace(from, to - from, piece);
    styles.erase(styles.begin() + static_cast<ptrdiff_t>(from), styles.begin() + static_cast<ptrdiff_t>(to));
    styles.insert(styles.begin() + static_cast<ptrdiff_t>(from), inserted.begin(), inserted.end());
  }
};

// Repeatable kinds without a random draw: seed 1 gives CrLf, Lf, New, Cr and then starts over.
LineEndKinds SomeEnds(size_t count, size_t seed) {
  static const LineEnd kinds[] = {LineEnd::Lf, LineEnd::CrLf, LineEnd::Cr, LineEnd::New};
  LineEndKinds ends;
  for (size_t k = 0; k < count; ++k) ends.push_back(kinds[(k * 7 + seed) % 4]);
  return ends;
}

// A run holds its first byte and lasts until the next one starts: styles 0 0 0 1 1 give {0, 0} and
// {3, 1}. No bytes give no runs.
StyleRuns RunsOf(const std::vector<uint16_t>& styles) {
  StyleRuns runs;
  for (size_t i = 0; i < styles.size(); ++i)
    if (runs.empty() || runs.back().style != styles[i]) runs.push_back({static_cast<int32_t>(i), styles[i]});
  return runs;
}

// Everything the model says about its text agrees with the reference.
void ExpectAgrees(const TextModel& model, const Reference& ref) {
  // A failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // stop as well. The text is compared first because the checks below index into it.
  ASSERT_EQ(model.Bytes(0, model.Size()), ref.text);
  const EntryTable& table = model.Entries();
  const std::string editor = EditorForm(ref.text);
  ASSERT_EQ(model.EditorSize(), static_cast<int64_t>(editor.size()));
  ASSERT_EQ(model.LineCount(), static_cast<size_t>(std::count(ref.text.begin(), ref.text.end(), '\n')) + 1);

  size_t at = 0, lineEnds = 0;
  for (size_t k = 0; k < table.Count(); ++k) {
    const Entry& entry = table.At(k);
    if (entry.lineEnd) {
      ASSERT_LT(lineEnds, ref.ends.size());
      ASSERT_EQ(entry.end, ref.ends[lineEnds]) << "line end " << lineEnds << " (entry " << k << ")";
      ++lineEnds;
    }
    // A whole line is one entry up to kLineMax bytes; a longer one is cut in pieces.
    bool cutLine = (!entry.lineEnd && k + 1 < table.Count()) || (k > 0 && !table.At(k - 1).lineEnd);
    // An entry belongs to a cut line when it has no line end though another entry follows, or when
    // the entry before it has none.
    ASSERT_LE(entry.bytes, cutLine ? TextModel::kPieceMax : TextModel::kLineMax) << "entry " << k;
    ASSERT_EQ(table.StartOf(k).store, static_cast<int64_t>(at));
    std::string piece = ref.text.substr(at, static_cast<size_t>(entry.bytes));
    ASSERT_EQ(piece.find('\n'), std::string::npos);
    size_t end = at + static_cast<size_t>(entry.bytes);
    ASSERT_EQ(entry.lineEnd, end < ref.text.size() && ref.text[end] == '\n') << "entry " << k;
    if (!entry.lineEnd && end < ref.text.size()) {
      // A cut inside a line: never inside a character nor inside a mark.
      ASSERT_FALSE(IsContinuation(ref.text[end])) << "cut at " << end;
      // Nine bytes on either side are enough, as the longest mark, "</center>", has nine. `cut` is
      // where the cut lies in this window, less than 9 near the start of the text; a mark that
      // ends or starts right there is whole.
      std::string around = Lower(ref.text.substr(end >= 9 ? end - 9 : 0, 18));
      size_t cut = std::min<size_t>(end, 9);
      for (const char* mark : {"<!--", "-->", "<b>", "</b>", "<i>", "</i>", "<u>", "</u>", "<center>", "</center>"})
        for (size_t m = around.find(mark); m != std::string::npos; m = around.find(mark, m + 1))
          ASSERT_FALSE(m < cut && m + std::string(mark).size() > cut) << mark << " cut at " << end;
    }
    // Marks tell which kinds occur in this entry alone, not how often. Tags count in either case,
    // so "<B>" sets the bit of "<b>".
    uint16_t marks = 0;
    std::string lower = Lower(piece);
    if (piece.find("<!--") != std::string::npos) marks |= kMarkCommentOpen;
    if (piece.find("-->") != std::string::npos) marks |= kMarkCommentClose;
    for (int t = 0; t < 8; ++t)
      if (lower.find(kMarkedTags[t]) != std::string::npos) marks |= static_cast<uint16_t>(kMarkTags << t);
    ASSERT_EQ(entry.marks, marks) << "entry " << k;
    // The "\n" is not part of entry.bytes, so it is stepped over here.
    at = end + (entry.lineEnd ? 1 : 0);
  }
  ASSERT_EQ(at, ref.text.size());
  ASSERT_EQ(model.EndsOf(0, model.Size()), ref.ends);

  for (size_t i = 0; i < ref.text.size(); ++i) ASSERT_EQ(model.StyleOfByte(i), ref.styles[i]) << "byte " << i;
  size_t lineStart = 0;
  for (size_t line = 0; line < model.LineCount(); ++line) {
    size_t lineEnd = ref.text.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = ref.text.size();
    ASSERT_EQ(model.LineStart(line), lineStart) << "line " << line;
    ASSERT_EQ(model.LineEnd(line), lineEnd) << "line " << line;
    lineStart = lineEnd + 1;
  }
  // Walks both countings together, the end of the text included: for "a\nb" the store places 0, 1,
  // 2, 3 are 0, 1, 3, 4 in the editor. The way back is asked only at the start of a character.
  for (size_t s = 0, e = 0; s <= ref.text.size(); ++s) {
    ASSERT_EQ(model.EditorOf(s), static_cast<int64_t>(e));
    if (!IsContinuation(s < ref.text.size() ? ref.text[s] : 'x')) {
      ASSERT_EQ(model.StoreOf(static_cast<int64_t>(e)), s);
    }
    e += s < ref.text.size() && ref.text[s] == '\n' ? 2 : 1;
  }
}

struct EditCase {
  const char* name;
  std::string start;
};

// Random edits over short lines, long lines cut into pieces and empty text: the table's
// entries, marks, styles, line ends and places agree with the reference after each batch.
TEST(TextModel, RandomEditsKeepTheTableRight) {
  std::string longLine;
  while (longLine.size() < 30000) longLine += "<td class=x>cell \xC3\xA9\xE2\x82\xAC</td><!-- c -->";
  std::string noBreak(12000, 'a');  // nowhere better to cut than anywhere
  const EditCase cases[] = {{"short lines", "<b>one</b>\ntwo\n\nthree <!-- c\n--> four"},
                            {"one long line", longLine},
                            {"letters only", noBreak + "\n" + noBreak},
                            {"empty", ""}};
  const std::string pieces[] = {"x", "\n", "\xC3\xA9", "<!--", "-->", "<B>", "</center>", "",
                                "\n\n", std::string(5000, 'q'), "a\nb\nc", longLine.substr(0, 9000)};
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextModel model;
    LineEndKinds startEnds = SomeEnds(LineEndsIn(c.start, 0, c.start.size()), 1);
    model.Reset(c.start, &startEnds);
    Reference ref{c.start, std::vector<uint16_t>(c.start.size(), 0), startEnds};
    // Seeded anew for each case, so its edits don't depend on the draws of the cases before it.
    std::mt19937 rng(7);
    for (int step = 0; step < 120; ++step) {
      auto pick = [&](size_t max) { return std::uniform_int_distribution<size_t>(0, max)(rng); };
      // The range may start or end inside a character; the loops below widen it outwards until it
      // holds whole ones, even when it was empty.
      size_t from = pick(ref.text.size()), to = std::min(ref.text.size(), from + pick(40));
      while (from > 0 && from < ref.text.size() && IsContinuation(ref.text[from])) --from;
      while (to < ref.text.size() && IsContinuation(ref.text[to])) ++to;
      switch (step % 3) {
        case 0: {  // text in the style before it
          const std::string& piece = pieces[pick(std::size(pieces) - 1)];
          model.Replace(from, to, piece);
          ref.Replace(from, to, piece, nullptr);
          break;
        }
        case 1: {  // text with styles and line ends of its own
          const std::string& piece = pieces[pick(std::size(pieces) - 1)];
          std::vector<uint16_t> styles(piece.size());
          // Styles change every three bytes, 0 to 3 and round again, so runs also begin inside
          // characters and marks.
          for (size_t i = 0; i < styles.size(); ++i) styles[i] = static_cast<uint16_t>(i / 3 % 4);
          StyleRuns runs = RunsOf(styles);
          LineEndKinds ends = SomeEnds(LineEndsIn(piece, 0, piece.size()), static_cast<size_t>(step));
          model.Replace(from, to, piece, &runs, &ends);
          ref.Replace(from, to, piece, &styles, &ends);
          break;
        }
        default: {  // colours only
          uint16_t style = static_cast<uint16_t>(pick(5));
          std::vector<uint16_t> styles(to - from, style);
          // Text and line ends stay as they are, so the reference only has its styles overwritten.
          // An empty range passes no runs.
          model.SetRuns(from, to, RunsOf(styles));
          std::copy(styles.begin(), styles.end(), ref.styles.begin() + static_cast<ptrdiff_t>(from));
        }
      }
      // Compares after steps 29, 59, 89 and 119, as each comparison walks the whole text.
      if (step % 30 == 29) {
        ASSERT_NO_FATAL_FAILURE(ExpectAgrees(model, ref)) << "step " << step;
      }
    }
    ASSERT_NO_FATAL_FAILURE(ExpectAgrees(model, ref));
  }
}

// The model's searches find what a plain search of the text with CR LF line ends finds.
TEST(TextModel, SearchesMatchAPlainSearch) {
  std::string text;
  std::mt19937 rng(11);
  const char* words[] = {"<b>", "</B>", "<!--", "-->", "<center>", "cat", "Cat", "\n", " ", "x", "\xC3\xA9", "<", ">"};
  while (text.size() < 40000) text += words[std::uniform_int_distribution<size_t>(0, std::size(words) - 1)(rng)];
  TextModel model;
  model.Reset(text);
  const std::string editor = EditorForm(text);
  const std::string lower = Lower(editor);
  const int64_t total = static_cast<int64_t>(editor.size());
  for (const char* needle : {"<b>", "</b>", "<!--", "-->", "cat", "<", ">", "\r\nx", "<center>"}) {
    SCOPED_TRACE(needle);
    std::string n = needle, nl = Lower(needle);
    for (int round = 0; round < 60; ++round) {
      // Bounds are places in the editor's text and may fall inside a character or between CR and
      // LF.
      int64_t a = std::uniform_int_distribution<int64_t>(0, total)(rng);
      int64_t b = std::uniform_int_distribution<int64_t>(a, total)(rng);
      for (bool matchCase : {true, false}) {
        const std::string& hay = matchCase ? editor : lower;
        const std::string& want = matchCase ? n : nl;
        size_t hit = hay.find(want, static_cast<size_t>(a));
        // A match has to end by `b`: "cat" at 10 with `b` at 12 counts as not found. The first hit
        // decides, since later ones end later still.
        int64_t found = hit == std::string::npos || static_cast<int64_t>(hit + want.size()) > b ? -1 : static_cast<int64_t>(hit);
        ASSERT_EQ(model.Find(n, a, b, false, matchCase), found) << a << ".." << b << " case " << matchCase;
        if (n.find('\n') != std::string::npos) continue;
        int64_t last = -1;
        // rfind takes the last start allowed, so with `b` at 13 "cat" may start at 10 at the
        // latest. The check keeps the unsigned subtraction from wrapping when the needle is longer
        // than `b`.
        if (b >= static_cast<int64_t>(want.size())) {
          size_t at = hay.rfind(want, static_cast<size_t>(b) - want.size());
          if (at != std::string::npos && static_cast<int64_t>(at) >= a) last = static_cast<int64_t>(at);
        }
        // The backward search takes the upper bound first and the lower one second, the reverse of
        // Find.
        ASSERT_EQ(model.LastPositionOf(n, b, a, matchCase), last) << a << ".." << b << " case " << matchCase;
      }
    }
  }
}

}  // namespace
