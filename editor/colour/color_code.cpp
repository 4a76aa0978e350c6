// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/colour/color_code.h"

#include "editor/colour/color_marking.h"

#include <algorithm>

#ifdef __linux__
#include <sys/mman.h>
#endif

// Turns HTML text into runs of colour classes and, from those, into an RTF document. A scheme is
// first reduced to the lengths of its switch codes, the marking engine for the chosen scan level
// then finds the runs, and a sink either stores them or writes them as RTF. The RTF can be
// returned, put into a caller's string or passed on in pieces, and with colouring off the plain
// text takes the same route without the engine.
std::string ProgressText(int percent) { return "Syntax Color Coding (" + std::to_string(percent) + "%)"; }

void InsertAt(std::string& text, std::string_view piece, int64_t position) {
  if (piece.empty()) return;
  // Positions below 1 count as the start; testing before the cast keeps a negative number from
  // becoming a huge size. In "abc", position 2 inserts before "b" and position 9 appends.
  size_t at = position < 1 ? 0 : static_cast<size_t>(position - 1);
  text.insert(std::min(at, text.size()), piece);
}

void RtfBuffer::Reserve(size_t capacity) {
  if (capacity <= out_.capacity()) return;
  out_.reserve(capacity);
#ifdef __linux__
  // A big document's RTF is written once into fresh memory; in huge pages that costs
  // a few hundred page faults instead of tens of thousands.
  constexpr uintptr_t kHuge = 2u << 20;
  // The start is rounded up and the end down to 2 MB borders, so only whole huge pages inside the
  // buffer are advised. A buffer from 3 MB to 9 MB gets the advice for 4 MB to 8 MB; one that
  // holds no whole huge page is skipped. The result is ignored because this is only a hint.
  auto begin = (reinterpret_cast<uintptr_t>(out_.data()) + kHuge - 1) & ~(kHuge - 1);
  auto end = (reinterpret_cast<uintptr_t>(out_.data()) + out_.capacity()) & ~(kHuge - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

std::string SwitchRtf(const ColorScheme& scheme, RunClass cls) {
  auto code = [&](ColorClassId id) { return scheme.Class(id).code; };
  switch (cls) {
    // Value is the one class written without a reset, so its code adds to the formatting already
    // in force; the others start from the reset state.
    case RunClass::Value: return code(ColorClassId::Value);
    case RunClass::Plain: return ResetCode(scheme);
    case RunClass::Normal: return ResetCode(scheme) + code(ColorClassId::Normal);
    case RunClass::Comment: return ResetCode(scheme) + code(ColorClassId::Comment);
    case RunClass::Tag: return ResetCode(scheme) + code(ColorClassId::Tag);
    case RunClass::Param: return ResetCode(scheme) + code(ColorClassId::Param);
    case RunClass::Error: return ResetCode(scheme) + code(ColorClassId::Error);
  }
  return {};
}

MarkPieces MarkPiecesOf(const ColorScheme& scheme) {
  // Only the length of each switch is kept, which is what the engine measures distances with. A
  // change to the codes in SwitchRtf therefore can also change how malformed tags are marked.
  auto piece = [&](RunClass cls) { return Piece{cls, SwitchRtf(scheme, cls).size()}; };
  return {piece(RunClass::Normal), piece(RunClass::Comment), piece(RunClass::Tag), piece(RunClass::Error),
          piece(RunClass::Param),  piece(RunClass::Plain),   piece(RunClass::Value)};
}

void ColourText(std::string_view text, const ColorScheme& scheme, ColourSink& sink, const ColorProgress* progress,
                ScanLevel level) {
  const MarkPieces pieces = MarkPiecesOf(scheme);
  RunWriter writer(text, sink);
  EngineAt(level).mark(text, pieces, progress, writer);
}

std::vector<ColourRun> ColourRunsOf(std::string_view text, const ColorScheme& scheme, ScanLevel level) {
  std::vector<ColourRun> runs;
  // A starting guess of one run per 16 characters; the vector still grows if the text has more.
  runs.reserve(text.size() / 16 + 16);
  ColourRunsSink sink(runs);
  ColourText(text, scheme, sink, nullptr, level);
  return runs;
}

std::string ColorCodeText(std::string_view text, const ColorScheme& scheme, const ColorCodeOptions& options,
                          const ColorProgress* progress) {
  std::string out;
  ColorCodeText(text, scheme, options, progress, out);
  return out;
}

void ColorCodeText(std::string_view text, const ColorScheme& scheme, const ColorCodeOptions& options,
                   const ColorProgress* progress, std::string& out) {
  // With colouring off, `progress` is not called at all, not even done().
  if (!options.colorText) {
    out.assign(text);
    return;
  }
  // Each tag takes about three switches: reserving for them at once saves copying the
  // output as it grows (an estimate too high costs address space, not memory).
  const size_t tags = EngineAt(BestScanLevel()).countTags(text.data(), text.size());
  // For 80,000 characters with 1,000 tags this asks for 80,000 + 10,000 + 56,000 + 4,096 = 150,096
  // bytes.
  RtfColourSink sink(scheme, options, out, text.size() + text.size() / 8 + tags * 56 + 4096);
  ColourText(text, scheme, sink, progress);
  sink.Close();
}

void ColorCodeText(std::string_view text, const ColorScheme& scheme, const ColorCodeOptions& options,
                   const ColorProgress* progress, const std::function<void(std::string_view)>& write) {
  if (!options.colorText) {
    write(text);
    return;
  }
  constexpr size_t kPiece = 1 << 18;
  std::string buffer;
  // The buffer has room for two pieces of 256 KB. It is declared before the sink that refers to
  // it, so it outlives the sink.
  RtfColourSink sink(scheme, options, buffer, 2 * kPiece);
  sink.SetWriter(&write, kPiece);
  ColourText(text, scheme, sink, progress);
  // Close must follow the last run, since the sink completes its output there.
  sink.Close();
}
