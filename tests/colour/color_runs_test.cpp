// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's runs: what the runs sink keeps, that it says what the RTF says, and that
// every scan level gives the same runs and the same RTF.
#include "editor/colour/color_code.h"

#include "bench/colour/html_pages.h"
#include "generated_html.h"

#include "platform/rtf_reader.h"
#include "shared/text_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <utility>

void PrintTo(const RunLook& look, std::ostream* os) {
  *os << "colour " << look.color << (look.bold ? " bold" : "") << (look.italic ? " italic" : "");
}

namespace {

using Runs = std::vector<ColourRun>;

ColorScheme OtherScheme() {  // other class codes change where a malformed tag's search resumes
  ColorScheme scheme = DefaultColorScheme();
  scheme.Class(ColorClassId::Normal).style = 3;
  scheme.Class(ColorClassId::Tag).style = 0;
  scheme.Class(ColorClassId::Value).style = 1;
  scheme.Class(ColorClassId::Comment).color = 1193046;
  BuildColorScheme(scheme);
  return scheme;
}

// Every batch as the engine hands it over, checked against what a sink may rely on.
class CheckingSink : public ColourSink {
 public:
  void Take(const ColourRunBatch& batch) override {
    for (size_t i = 0; i < batch.count; ++i) {
      if (first_) {
        EXPECT_EQ(batch.runs[i], ColourRun(0, RunClass::Normal));
        first_ = false;
      }
      EXPECT_EQ(batch.runs[i].Start(), end_) << "run " << i << " does not start where the one before ended";
      end_ = batch.runs[i].Start() + batch.Length(i);
      EXPECT_LE(end_, batch.text.size());
    }
    EXPECT_EQ(end_, batch.end);
    ++batches;
  }
  size_t end_ = 0;
  bool first_ = true;
  int batches = 0;
};

TEST(ColourRuns, RunsOfSmallTexts) {
  using R = RunClass;
  const struct {
    const char* text;
    Runs runs;
  } cases[] = {
      {"", {}},
      {"plain", {{0, R::Normal}}},
      {"<b>bold</b>", {{0, R::Tag}, {3, R::Normal}, {7, R::Tag}}},
      {"<a href=x>t", {{0, R::Tag}, {2, R::Param}, {7, R::Plain}, {8, R::Value}, {9, R::Tag}, {10, R::Normal}}},
      {"<a t=\"x y\">", {{0, R::Tag}, {2, R::Param}, {4, R::Plain}, {5, R::Value}, {10, R::Tag}}},
      {"<!-- c -->x<b>", {{0, R::Comment}, {11, R::Tag}}},
      {"<!-- open", {{0, R::Error}, {5, R::Normal}}},
      {"if a < b", {{0, R::Normal}, {5, R::Error}, {7, R::Normal}}},
      {"a<b", {{0, R::Normal}}},
      {"<!--x-->}", {{0, R::Comment}, {8, R::Normal}}},  // the colour stops before a brace
  };
  for (const auto& c : cases) EXPECT_EQ(ColourRunsOf(c.text, DefaultColorScheme()), c.runs) << c.text;
}

// The looks the RTF reader gives the text of `input`, rebuilt from the runs: each line
// end is one '\n' in the look of its last byte (a CR LF's LF, where "\par" is written),
// each byte that is not UTF-8 its Windows-1252 character, a UTF-8 sequence the look of
// its first byte. Runs of one look are merged.
std::vector<std::pair<size_t, RunLook>> ShownLooks(std::string_view input, const Runs& runs, const ColorScheme& scheme) {
  std::vector<RunLook> looks(input.size());
  for (size_t k = 0; k < runs.size(); ++k) {
    size_t end = k + 1 < runs.size() ? runs[k + 1].Start() : input.size();
    for (size_t i = runs[k].Start(); i < end; ++i) looks[i] = LookOfRun(scheme, runs[k].Class());
  }
  std::string lines;
  std::vector<RunLook> lineLooks;
  for (size_t i = 0; i < input.size(); ++i) {
    if (input[i] == '\r' && i + 1 < input.size() && input[i + 1] == '\n') ++i;
    lines += input[i] == '\r' ? '\n' : input[i];
    lineLooks.push_back(looks[i]);
  }
  std::vector<std::pair<size_t, RunLook>> out;
  size_t at = 0;
  for (size_t i = 0; i < lines.size();) {
    auto lead = static_cast<unsigned char>(lines[i]);
    size_t n = lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::string piece = lines.substr(i, n);
    if (n == 1 || !IsValidUtf8(piece)) piece = ToValidUtf8(lines.substr(i, n = 1));
    if (out.empty() || !(out.back().second == lineLooks[i])) out.push_back({at, lineLooks[i]});
    at += piece.size();
    i += n;
  }
  return out;
}

// The looks of the RTF as the reader gives them, each run starting at a character (the
// reader may start one inside a UTF-8 sequence; the control snaps it to the next).
std::vector<std::pair<size_t, RunLook>> ReadLooks(const std::string& rtf) {
  RtfContent content = ReadRtf(rtf);
  auto snap = [&](size_t at) {
    while (at < content.text.size() && (static_cast<unsigned char>(content.text[at]) & 0xC0) == 0x80) ++at;
    return at;
  };
  std::vector<std::pair<size_t, RunLook>> out;
  for (size_t k = 0; k < content.runs.size(); ++k) {
    size_t end = snap(k + 1 < content.runs.size() ? content.runs[k + 1].start : content.text.size());
    size_t start = snap(content.runs[k].start);
    if (end == start) continue;
    const RtfStyle& style = content.runs[k].style;
    RunLook look{static_cast<int32_t>(style.color), style.bold, style.italic};
    if (out.empty() || !(out.back().second == look)) out.push_back({start, look});
  }
  return out;
}

// The runs sink and the RTF sink say the same: the runs read back from the RTF by the
// editor's reader are the runs sink's, over texts made to hit the rules' odd corners and
// over generated web pages, in two schemes.
TEST(ColourRuns, TheRunsAreWhatTheRtfShows) {
  HtmlGenerator generator(99);
  const ColorScheme schemes[] = {DefaultColorScheme(), OtherScheme()};
  for (int i = 0; i < 20000; ++i) {
    size_t length = i % 50 == 0 ? 900 + generator.Random()() % 4000 : generator.Random()() % 150;
    std::string text = generator.Next(length);
    const ColorScheme& scheme = schemes[i % 2];
    CheckingSink check;
    ColourText(text, scheme, check);
    ASSERT_EQ(check.end_, text.size());
    Runs runs = ColourRunsOf(text, scheme);
    for (size_t k = 0; k < runs.size(); ++k) {
      ASSERT_LT(runs[k].Start(), text.size());
      if (k > 0) ASSERT_LT(runs[k - 1].Start(), runs[k].Start());
      if (k > 0) ASSERT_NE(runs[k - 1].Class(), runs[k].Class());
    }
    if (!text.empty()) ASSERT_EQ(runs.front().Start(), 0u);
    ASSERT_EQ(ShownLooks(text, runs, scheme), ReadLooks(ColorCodeText(text, scheme, {}))) << "input #" << i << ": " << text;
  }
  std::string pages = GeneratedPages(1 << 20, 5);
  EXPECT_EQ(ShownLooks(pages, ColourRunsOf(pages, schemes[1]), schemes[1]),
            ReadLooks(ColorCodeText(pages, schemes[1], {})));
}

// Every scan level gives the same runs and the same RTF: generated texts of every
// length around the 64-byte blocks the scans read, long texts that are handed over in
// many batches, and generated pages.
TEST(ColourRuns, EveryScanLevelGivesTheSameOutput) {
  const ScanLevel levels[] = {ScanLevel::Scalar, ScanLevel::Sse2, ScanLevel::Avx2};
  std::vector<std::string> texts;
  HtmlGenerator generator(2024);
  for (size_t length = 0; length < 300; ++length) texts.push_back(generator.Next(length).substr(0, length));
  for (int i = 0; i < 3000; ++i) texts.push_back(generator.Next(generator.Random()() % 3000));
  texts.push_back(generator.Next(400000));
  texts.push_back(GeneratedPages(2 << 20, 11));
  const ColorScheme schemes[] = {DefaultColorScheme(), OtherScheme()};
  for (size_t i = 0; i < texts.size(); ++i) {
    const ColorScheme& scheme = schemes[i % 2];
    const Runs expected = ColourRunsOf(texts[i], scheme, ScanLevel::Scalar);
    std::string expectedRtf;
    {
      RtfColourSink sink(scheme, {}, expectedRtf, texts[i].size(), ScanLevel::Scalar);
      ColourText(texts[i], scheme, sink, nullptr, ScanLevel::Scalar);
      sink.Close();
    }
    ASSERT_EQ(expectedRtf, ColorCodeText(texts[i], scheme, {})) << "text #" << i;
    for (ScanLevel level : levels) {
      if (!ScanLevelAvailable(level)) continue;
      ASSERT_EQ(ColourRunsOf(texts[i], scheme, level), expected) << "text #" << i << " level " << int(level);
      std::string rtf;
      RtfColourSink sink(scheme, {}, rtf, 0, level);
      ColourText(texts[i], scheme, sink, nullptr, level);
      sink.Close();
      ASSERT_EQ(rtf, expectedRtf) << "text #" << i << " level " << int(level);
    }
  }
  EXPECT_TRUE(ScanLevelAvailable(ScanLevel::Scalar));
  CheckingSink check;
  ColourText(texts.back(), DefaultColorScheme(), check);
  EXPECT_GT(check.batches, 10);
}

// Every run exactly as it was handed over, empty ones included.
class RecordingSink : public ColourSink {
 public:
  void Take(const ColourRunBatch& batch) override {
    for (size_t i = 0; i < batch.count; ++i) runs.push_back({batch.runs[i], batch.Length(i)});
  }
  std::vector<std::pair<ColourRun, size_t>> runs;
};

// backslash and braces escaped and each LF as \par, then the closing brace.
// its closing brace), then each run's class switch (none for the first) and its text with
// backslash and braces escaped and each LF as "\\par ", then the closing brace.
std::string RtfWrittenRunByRun(std::string_view text, const ColorScheme& scheme, ScanLevel level) {
  std::string head = ColorCodeText("", scheme, {});
  head.pop_back();
  auto code = [&](ColorClassId id) { return scheme.Class(id).code; };
  const std::string reset = ResetCode(scheme);
  const std::string switches[kRunClassCount] = {reset + code(ColorClassId::Normal),  reset + code(ColorClassId::Comment),
                                                reset + code(ColorClassId::Tag),     code(ColorClassId::Value),
                                                reset + code(ColorClassId::Param),   reset + code(ColorClassId::Error),
                                                reset};
  RecordingSink recorded;
  ColourText(text, scheme, recorded, nullptr, level);
  std::string out = head;
  for (size_t i = 0; i < recorded.runs.size(); ++i) {
    const auto& [run, length] = recorded.runs[i];
    if (i > 0) out += switches[static_cast<size_t>(run.Class())];
    for (char c : text.substr(run.Start(), length)) {
      if (c == '\n') {
        out += "\\par ";
        continue;
      }
      if (c == '\\' || c == '{' || c == '}') out += '\\';
      out += c;
    }
  }
  return out + "}";
}

// Texts whose runs are dense in escapes and line ends, of lengths around the 32- and
// 64-byte moves of the writer, many ending within a few blocks of the text's end.
std::vector<std::string> EscapeDenseTexts() {
  std::mt19937 rng(77);
  auto below = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  static const char kAlphabet[] = "<>  ==\"ab\\{}\n\r!-x";
  std::vector<std::string> texts;
  for (int i = 0; i < 4000; ++i) {
    std::string text;
    const size_t pieces = below(12);
    for (size_t p = 0; p < pieces; ++p) {
      switch (below(4)) {
        case 0: text += "<p class=\"a\">"; break;
        case 1: text += std::string(28 + below(110), 'a'); break;  // a plain run about a move long
        case 2: text += "</p>\n"; break;
        default:
          for (size_t k = below(90); k > 0; --k) text += kAlphabet[below(sizeof kAlphabet - 1)];
      }
    }
    texts.push_back(std::move(text));
  }
  return texts;
}

// The RTF sink's fast paths (escape bits worked out per batch, runs moved in whole
// blocks) write exactly what writing each run's switch and escaped text one character at
// a time writes, at every scan level, into a string and handed on in pieces.
TEST(ColourRuns, RtfIsTheRunsWrittenOneByOne) {
  std::vector<std::string> texts = EscapeDenseTexts();
  HtmlGenerator generator(99);
  for (int i = 0; i < 500; ++i) texts.push_back(generator.Next(generator.Random()() % 5000));
  texts.push_back(GeneratedPages(1 << 20, 3));
  const ColorScheme schemes[] = {DefaultColorScheme(), OtherScheme()};
  for (size_t i = 0; i < texts.size(); ++i) {
    const ColorScheme& scheme = schemes[i % 2];
    const std::string expected = RtfWrittenRunByRun(texts[i], scheme, ScanLevel::Scalar);
    for (ScanLevel level : {ScanLevel::Scalar, ScanLevel::Sse2, ScanLevel::Avx2}) {
      if (!ScanLevelAvailable(level)) continue;
      std::string rtf;
      RtfColourSink sink(scheme, {}, rtf, 0, level);
      ColourText(texts[i], scheme, sink, nullptr, level);
      sink.Close();
      ASSERT_EQ(rtf, expected) << "text #" << i << " level " << int(level);
    }
    std::string pieces;
    ColorCodeText(texts[i], scheme, {}, nullptr, [&](std::string_view piece) { pieces += piece; });
    ASSERT_EQ(pieces, expected) << "text #" << i << " in pieces";
  }
}

}  // namespace
