// SPDX-License-Identifier: GPL-3.0-or-later
// The colour engine and the RTF reader on any text:
//   - the engine's RTF, read back, shows exactly the text it was made from;
//   - wherever the literal insertion rules keep the text, the engine writes exactly
//     what they write (where they damage it, the engine departs from them, also where
//     the damage happens to show the same text);
//   - the runs the engine hands over cover the text exactly, in order, without overlap,
//     and the runs sink keeps them merged, each starting inside the text; every scan
//     level gives the same runs;
//   - the reader takes the engine's RTF cut short or damaged without failing.
// One text in four is coloured with other class codes, which change the lengths of the
// pieces and with them where the rules search a malformed tag's text again.
#include "fuzz/fuzz_support.h"
#include "platform/rtf_reader.h"
#include "tests/colour/generated_html.h"
#include "tests/colour/literal_color_code.h"

#include "editor/colour/color_code.h"

namespace {

// True when the batches cover the text from 0 to its end, each run starting where the
// one before ended, the first in Normal at 0.
class CoverCheck : public ColourSink {
 public:
  void Take(const ColourRunBatch& batch) override {
    for (size_t i = 0; i < batch.count; ++i) {
      if (first_ && !(batch.runs[i] == ColourRun(0, RunClass::Normal))) good_ = false;
      first_ = false;
      if (batch.runs[i].Start() != end_) good_ = false;
      end_ = batch.runs[i].Start() + batch.Length(i);
    }
    if (end_ != batch.end || end_ > batch.text.size()) good_ = false;
  }
  bool Covers(size_t size) const { return good_ && end_ == size; }

 private:
  size_t end_ = 0;
  bool first_ = true, good_ = true;
};

bool RunsKept(const std::vector<ColourRun>& runs, size_t size) {
  for (size_t k = 0; k < runs.size(); ++k) {
    if (runs[k].Start() >= size) return false;
    if (k == 0 ? runs[k].Start() != 0 : runs[k].Start() <= runs[k - 1].Start() || runs[k].Class() == runs[k - 1].Class())
      return false;
  }
  return true;
}

ColorScheme OtherScheme() {
  ColorScheme scheme = DefaultColorScheme();
  scheme.Class(ColorClassId::Normal).style = 3;
  scheme.Class(ColorClassId::Tag).style = 0;
  scheme.Class(ColorClassId::Value).style = 1;
  BuildColorScheme(scheme);
  return scheme;
}

// The RTF with a piece of itself put in at a place the text chooses, and cut short.
std::string Damaged(const std::string& rtf, std::string_view text) {
  if (rtf.empty()) return rtf;
  size_t seed = 0;
  for (unsigned char c : text) seed = seed * 131 + c;
  std::string damaged = rtf;
  damaged.insert(seed % damaged.size(), rtf.substr((seed / 7) % rtf.size(), seed % 32));
  damaged.resize(damaged.size() - (seed / 13) % damaged.size());
  return damaged;
}

// True when the rules put the reset code between the two bytes of an escape (a "\",
// "{" or "}" of the text right after "-->"): the RTF then holds text turned into control
// words, or braces that open groups, damage that can show the same text by chance (as
// for a text "-->\cf1x"). Text never yields the reset code with single backslashes, so
// the code was spliced when an even number of backslashes stands before its first word.
bool ResetSplicedIntoEscape(const std::string& rtf, const ColorScheme& scheme) {
  std::string code = ResetCode(scheme).substr(1);  // the reset's control words without its first backslash
  for (size_t at = rtf.find(code); at != std::string::npos; at = rtf.find(code, at + 1)) {
    size_t slashes = 0;
    while (slashes < at && rtf[at - 1 - slashes] == '\\') ++slashes;
    if (slashes > 0 && slashes % 2 == 0) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ColorScheme schemes[] = {DefaultColorScheme(), OtherScheme()};
  std::string text = FuzzText(data, size);
  if (text.find('\0') != std::string::npos) return 0;  // binary: never opened as a page
  const ColorScheme& scheme = schemes[size % 4 == 3];
  std::string fast = ColorCodeText(text, scheme, {});
  FUZZ_CHECK(ShowsExactly(fast, text), text);
  std::string literal = LiteralColorCodeText(text, scheme, {});
  if (ShowsExactly(literal, text) && !ResetSplicedIntoEscape(literal, scheme)) FUZZ_CHECK(fast == literal, text);

  CoverCheck cover;
  ColourText(text, scheme, cover);
  FUZZ_CHECK(cover.Covers(text.size()), text);
  std::vector<ColourRun> runs = ColourRunsOf(text, scheme);
  FUZZ_CHECK(RunsKept(runs, text.size()), text);
  FUZZ_CHECK(ColourRunsOf(text, scheme, ScanLevel::Scalar) == runs, text);
  FUZZ_CHECK(ColourRunsOf(text, scheme, ScanLevel::Sse2) == runs, text);

  RtfContent content = ReadRtf(Damaged(fast, text));
  FUZZ_CHECK(content.runs.empty() || content.runs.front().start == 0, text);
  return 0;
}
