// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/rtf_reader.h"

#include "shared/text_file.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Both members are C strings, so a case cannot contain a NUL byte; the random test builds
// std::string input and can.
struct TextCase {
  const char* rtf;
  const char* text;
};

TEST(RtfReader, TextOfDocuments) {
  const TextCase cases[] = {
      {"{\\rtf1 plain}", "plain"},
      // A CR LF of the document is written as CR and \par, with class switches between.
      {"{\\rtf1 a\r\\cf1\\b0\\i0\\cf1 \\par b}", "a\nb"},
      {"{\\rtf1 a\rb}", "a\nb"},              // a lone CR ends a line
      {"{\\rtf1 a\r\r\\par b}", "a\n\nb"},
      {"{\\rtf1 a\r\nb\nc}", "abc"},          // raw CR LF and LF are layout
      {"{\\rtf1 a\\line b\\\nc}", "a\nb\nc"},
      {"{\\rtf1 x\\{y\\}\\\\z}", "x{y}\\z"},
      {"{\\rtf1 caf\\'e9 \\u8364? \\u-4064?}", "caf\xC3\xA9 \xE2\x82\xAC \xEF\x80\xA0"},
      {"{\\rtf1 \\uc2\\u233 XYz}", "\xC3\xA9z"},
      {"{\\rtf1 a\\tab b\\~c}", "a\tb\xC2\xA0" "c"},
      {"{\\rtf1 {\\*\\generator Foo;}{\\info{\\title T}}keep\\unknownword123 me}", "keepme"},
      {"{\\rtf1 a\\bin3 {}xb}", "ab"},
      {"{\\rtf1 a}}b", "a"},                  // the document ends with its group
      {"}}{\\rtf1 {a", "a"},                  // closed too often, never closed
      {"{\\rtf1 \xE9t\xC3\xA9}", "\xC3\xA9t\xC3\xA9"},  // raw bytes: UTF-8 kept, others Windows-1252
      {"{\\rtf1 tail\\", "tail"},
      // Escaped line ends end lines like the raw ones of a text (CR LF once); a NUL is no text.
      {"{\\rtf1 a\\'0d\\'0ab\\'0dc\\'0a\\'0ad}", "a\nb\nc\n\nd"},
      {"{\\rtf1 a\\u13?\\u10?b\\u10 c}", "a\nb\n"},
      {"{\\rtf1 a\\'00b\\u0?c\\'Dg}", "abc\ng"},
      {"", ""},
  };
  for (const TextCase& c : cases) EXPECT_EQ(ReadRtf(c.rtf).text, c.text) << c.rtf;
}

TEST(RtfReader, StylesFontAndColours) {
  RtfContent content = ReadRtf(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil MS Sans Serif;}{\\f3\\fnil Courier New;}}"
      "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green127\\blue0;\\red0\\green0\\blue255;}"
      "\\pard\\plain\\f3\\fs20\\cf0 \\cf1 a\\cf1\\b0\\i0\\b\\cf3 <b>\\cf1\\b0\\i0\\cf1 \\i x\\plain y}");
  EXPECT_EQ(content.text, "a<b>xy");
  EXPECT_EQ(content.fontName, "Courier New");
  EXPECT_EQ(content.fontSize, 10);
  // Only the net style in front of a character counts: the many switches before "<b>" make one run
  // at 1, not one for each switch.
  ASSERT_EQ(content.runs.size(), 4u);
  EXPECT_EQ(content.runs[0].start, 0u);
  EXPECT_FALSE(content.runs[0].style.autoColor);
  EXPECT_EQ(content.runs[0].style.color, 0u);
  EXPECT_EQ(content.runs[1].start, 1u);
  // Entry 0 of the colour table is the empty one, so \cf3 is blue 255. Red sits in the low byte,
  // which gives 255 * 65536 = 16711680.
  EXPECT_EQ(content.runs[1].style, (RtfStyle{16711680, false, true, false}));
  EXPECT_EQ(content.runs[2].start, 4u);
  EXPECT_EQ(content.runs[2].style, (RtfStyle{0, false, false, true}));
  EXPECT_EQ(content.runs[3].start, 5u);
  EXPECT_TRUE(content.runs[3].style.autoColor);  // \plain: automatic colour

  // The font is reported even when there is no text. \fs counts half points, so 27 is 13.5 and
  // rounds up to 14.
  RtfContent empty = ReadRtf("{\\rtf1{\\fonttbl{\\f3\\fnil Liberation Mono;}}\\f3\\fs27 }");
  EXPECT_EQ(empty.fontName, "Liberation Mono");
  EXPECT_EQ(empty.fontSize, 14);
  EXPECT_TRUE(IsRtf("{\\rtf1}"));
  EXPECT_FALSE(IsRtf("plain {\\rtf1}"));
}

// Raw bytes of one UTF-8 character written in groups of different styles: the character
// takes the style of its first byte, and the runs that began inside it, styling nothing,
// go (the starts stay ascending and inside the text).
TEST(RtfReader, ACharacterSplitAcrossStylesKeepsTheStyleOfItsFirstByte) {
  struct Case {
    const char* rtf;
    const char* text;
    std::vector<size_t> starts;
    bool firstBold;
  } cases[] = {
      {"{\\rtf1 \xEC{\\i \xA4}{\\b \xA4}x}", "\xEC\xA4\xA4x", {0, 3}, false},  // bytes that are no UTF-8 alone
      {"{\\rtf1 \xEC{\\i \xA4\xA4}}", "\xEC\xA4\xA4", {0}, false},
      {"{\\rtf1 {\\b \xC3}{\\i \xA9}a}", "\xC3\xA9" "a", {0, 2}, true},            // a text that is UTF-8 whole
      {"{\\rtf1 {\\b \xFF}{\\i \xA9}}", "\xC3\xBF\xC2\xA9", {0, 2}, true},       // Windows-1252 bytes
  };
  for (const auto& c : cases) {
    RtfContent content = ReadRtf(c.rtf);
    EXPECT_EQ(content.text, c.text) << c.rtf;
    std::vector<size_t> starts;
    for (const RtfRun& run : content.runs) starts.push_back(run.start);
    EXPECT_EQ(starts, c.starts) << c.rtf;
    ASSERT_FALSE(content.runs.empty()) << c.rtf;
    EXPECT_EQ(content.runs[0].style.bold, c.firstBold) << c.rtf;
  }
}

TEST(RtfReader, DeepNestingAndRandomInputNeverBreakIt) {
  // A reader that called itself for each group could run out of stack here; most of these groups
  // are also left open.
  std::string deep = "{\\rtf1 " + std::string(200000, '{') + "deep" + std::string(100, '}');
  EXPECT_EQ(ReadRtf(deep).text, "deep");

  // The fixed seed gives the same inputs on each run of a build, so a failure can be repeated.
  std::mt19937 rng(7);
  static const char* const kTokens[] = {"{", "}", "\\", "\\b", "\\i0", "\\cf", "\\cf99999999999", "\\'", "\\'4",
                                        "\\u", "\\u-", "\\uc9", "\\bin", "\\bin99999", "\\*", "\\fonttbl",
                                        "\\colortbl;", "\\red300", ";", "\r", "\n", "\\par", "x", "\xC3", "\xA9",
                                        "\xFF", " ", "\\f", "-", "9", "\\fs-5", "\\u55357\\u56832", "\\\r"};
  // Both bounds are inclusive, hence the - 1.
  std::uniform_int_distribution<size_t> pick(0, std::size(kTokens) - 1), length(0, 400);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 20000; ++i) {
    std::string rtf = i % 2 ? "{\\rtf1 " : "";
    size_t n = length(rng);
    for (size_t k = 0; k < n; ++k) {
      if (i % 5 == 0) rtf += static_cast<char>(byte(rng));
      else rtf += kTokens[pick(rng)];
    }
    RtfContent content = ReadRtf(rtf);
    ASSERT_TRUE(IsValidUtf8(content.text)) << rtf;
    for (size_t r = 0; r < content.runs.size(); ++r) {
      // A start equal to the text size is allowed: a style may change after the last character.
      ASSERT_LT(content.runs[r].start, content.text.size() + 1) << rtf;
      if (r > 0) {
        ASSERT_GT(content.runs[r].start, content.runs[r - 1].start) << rtf;
      }
    }
    if (!content.text.empty()) {
      ASSERT_EQ(content.runs.front().start, 0u) << rtf;
    }
  }
}

}  // namespace
