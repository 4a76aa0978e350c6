// SPDX-License-Identifier: GPL-3.0-or-later
// A long random run over the colour engine and the RTF reader:
//   - the engine's RTF, read back, shows exactly the text it was made from;
//   - wherever the literal insertion rules keep the text, the engine writes exactly
//     what they write (where they damage it, the engine departs from them);
//   - the runs the engine hands over cover the text exactly, in order, without overlap,
//     and the runs sink keeps them merged, each starting inside the text; every scan
//     level gives the same runs;
//   - the reader takes any damaged RTF without failing.
// Usage: colour_fuzz [SECONDS] [SEED] (default 60 seconds, a random seed). It prints
// how many texts it ran and how many of them the literal rules damage. Built with the
// address and undefined-behaviour sanitizers when the compiler offers them.
#include "platform/rtf_reader.h"
#include "tests/colour/generated_html.h"
#include "tests/colour/literal_color_code.h"

#include "editor/colour/color_code.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

std::string Mutate(std::mt19937& rng, std::string rtf) {
  std::uniform_int_distribution<int> byte(0, 255);
  int edits = 1 + static_cast<int>(rng() % 8);
  for (int k = 0; k < edits && !rtf.empty(); ++k) {
    size_t at = rng() % rtf.size();
    switch (rng() % 4) {
      case 0: rtf[at] = static_cast<char>(byte(rng)); break;
      case 1: rtf.erase(at, rng() % 16); break;
      case 2: rtf.insert(at, 1, "{}\\;'"[rng() % 5]); break;
      default: rtf.insert(at, rtf.substr(rng() % rtf.size(), rng() % 32)); break;
    }
  }
  return rtf;
}

void Report(const char* what, const std::string& text, unsigned seed) {
  std::fprintf(stderr, "colour_fuzz (seed %u): %s on: ", seed, what);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
}

// Other class codes change the lengths of the pieces, and with them where the rules
// search a malformed tag's text again.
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

}  // namespace

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 60;
  unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : std::random_device{}();
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  HtmlGenerator generator(seed);
  std::mt19937& rng = generator.Random();
  const ColorScheme schemes[] = {DefaultColorScheme(), OtherScheme()};
  long texts = 0, literalDamaged = 0, equal = 0, documents = 0, damaged = 0, differ = 0, badRuns = 0;
  size_t bytes = 0;
  while (std::chrono::steady_clock::now() < until) {
    for (int batch = 0; batch < 256; ++batch) {
      size_t length = rng() % 20 == 0 ? 500 + rng() % 5000 : rng() % 200;
      std::string text = generator.Next(length);
      const ColorScheme& scheme = schemes[texts % 4 == 3];
      std::string fast = ColorCodeText(text, scheme, {});
      if (!ShowsExactly(fast, text) && damaged++ == 0) Report("the engine's RTF does not show the text", text, seed);
      CoverCheck cover;
      ColourText(text, scheme, cover);
      std::vector<ColourRun> runs = ColourRunsOf(text, scheme);
      bool levelsAgree = ColourRunsOf(text, scheme, ScanLevel::Scalar) == runs &&
                         ColourRunsOf(text, scheme, ScanLevel::Sse2) == runs;
      if (!(cover.Covers(text.size()) && RunsKept(runs, text.size()) && levelsAgree) && badRuns++ == 0)
        Report("the runs do not cover the text exactly or differ between scan levels", text, seed);
      std::string literal = LiteralColorCodeText(text, scheme, {});
      if (ShowsExactly(literal, text)) {
        if (fast != literal && differ++ == 0)
          Report("the engine and the literal rules differ where the rules keep the text", text, seed);
        ++equal;
      } else {
        ++literalDamaged;
      }
      ++texts;
      bytes += text.size();
      RtfContent content = ReadRtf(Mutate(rng, fast));
      if (!content.runs.empty() && content.runs.front().start != 0) return 2;
      ++documents;
    }
  }
  auto percent = [&](long count) { return texts ? 100.0 * static_cast<double>(count) / static_cast<double>(texts) : 0.0; };
  std::printf(
      "colour_fuzz (seed %u): %ld texts (%.1f MB); the engine's RTF changes %ld of them (%.2f%%); the literal rules "
      "change %ld (%.2f%%); of the %ld they keep, the engine writes %ld otherwise than the rules; %ld damaged RTF "
      "documents read; %ld texts with faulty runs\n",
      seed, texts, static_cast<double>(bytes) / 1e6, damaged, percent(damaged), literalDamaged, percent(literalDamaged),
      equal, differ, documents, badRuns);
  return damaged == 0 && differ == 0 && badRuns == 0 ? 0 : 1;
}
