// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/colour/color_code.h"

#include "generated_html.h"
#include "literal_color_code.h"

#include "platform/rtf_reader.h"

#include <gtest/gtest.h>

#include <random>

namespace {

const char kHead[] =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil MS Sans Serif;}{\\f1\\fnil\\fcharset2 Symbol;}"
    "{\\f2\\fswiss\\fprq2 System;}{\\f3\\fnil Courier New;}}{\\colortbl;\\red0\\green0\\blue0;\\red0\\green127\\blue0;"
    "\\red0\\green0\\blue255;\\red127\\green0\\blue0;\\red0\\green0\\blue127;\\red255\\green0\\blue0;}"
    "\\deflang1033\\pard\\plain\\f3\\fs20\\cf0 ";

std::string Body(const std::string& text) {
  std::string rtf = ColorCodeText(text, DefaultColorScheme(), ColorCodeOptions{});
  EXPECT_EQ(rtf.rfind(kHead, 0), 0u) << rtf;
  return rtf.substr(sizeof(kHead) - 1);
}

struct Example {
  const char* input;
  const char* body;
};

// The documented examples, with the default scheme, "Courier New" and 10 points.
const Example kExamples[] = {
    {"", "\\cf1 }"},
    {"<b>bold</b>", "\\cf1 \\cf1\\b0\\i0\\b\\cf3 <b>\\cf1\\b0\\i0\\cf1 bold\\cf1\\b0\\i0\\b\\cf3 </b>\\cf1\\b0\\i0\\cf1 }"},
    {"<a href=x>",
     "\\cf1 \\cf1\\b0\\i0\\b\\cf3 <a\\cf1\\b0\\i0\\b\\cf5  href\\cf1\\b0\\i0=\\i\\cf4 x\\cf1\\b0\\i0\\b\\cf3 >\\cf1\\b0\\i0\\cf1 }"},
    {"<a href=\"x y\" name=z>t",
     "\\cf1 \\cf1\\b0\\i0\\b\\cf3 <a\\cf1\\b0\\i0\\b\\cf5  href\\cf1\\b0\\i0=\\i\\cf4 \"x y\"\\cf1\\b0\\i0\\b\\cf5  name"
     "\\cf1\\b0\\i0=\\i\\cf4 z\\cf1\\b0\\i0\\b\\cf3 >\\cf1\\b0\\i0\\cf1 t}"},
    {"<a href = x>",
     "\\cf1 \\cf1\\b0\\i0\\b\\cf3 <a\\cf1\\b0\\i0\\b\\cf5  href\\cf1\\b0\\i0\\b\\cf5  \\cf1\\b0\\i0=\\i\\cf4 \\cf1\\b0\\i0"
     "\\b\\cf5  x\\cf1\\b0\\i0\\b\\cf3 >\\cf1\\b0\\i0\\cf1 }"},
    {"<a title=\"a>b\">c",
     "\\cf1 \\cf1\\b0\\i0\\b\\cf3 <a\\cf1\\b0\\i0\\b\\cf5  title\\cf1\\b0\\i0=\\i\\cf4 \"a\\cf1\\b0\\i0\\b\\cf3 >"
     "\\cf1\\b0\\i0\\cf1 b\">c}"},
    {"<!-- c -->x", "\\cf1 \\cf1\\b0\\i0\\cf2 <!-- c -->x\\cf1\\b0\\i0\\cf1 }"},
    {"<!--c-->", "\\cf1 \\cf1\\b0\\i0\\cf2 <!--c-->\\cf1\\b0\\i0\\cf1 }"},
    {"<!-- c --><b>x</b>",
     "\\cf1 \\cf1\\b0\\i0\\cf2 <!-- c --><\\cf1\\b0\\i0\\cf1 b>x\\cf1\\b0\\i0\\b\\cf3 </b>\\cf1\\b0\\i0\\cf1 }"},
    {"<!-- c -->\r\n<b>x</b>",
     "\\cf1 \\cf1\\b0\\i0\\cf2 <!-- c -->\r\\cf1\\b0\\i0\\cf1 \\par \\cf1\\b0\\i0\\b\\cf3 <b>\\cf1\\b0\\i0\\cf1 x"
     "\\cf1\\b0\\i0\\b\\cf3 </b>\\cf1\\b0\\i0\\cf1 }"},
    {"<!-- open", "\\cf1 \\cf1\\b0\\i0\\b\\cf6 <!-- \\cf1\\b0\\i0\\cf1 open}"},
    {"<a<b>c", "\\cf1 \\cf1\\b0\\i0\\b\\cf6 <a<b>\\cf1\\b0\\i0\\cf1 c}"},
    {"if a < b", "\\cf1 if a \\cf1\\b0\\i0\\b\\cf6 < \\cf1\\b0\\i0\\cf1 b}"},
    {"a<b", "\\cf1 a<b}"},
    {"x{y}\\z", "\\cf1 x\\{y\\}\\\\z}"},
    {"a\r\nb", "\\cf1 a\r\\par b}"},
};

TEST(ColorCodeText, DocumentedExamples) {
  EXPECT_EQ(ColorCodeText("", DefaultColorScheme(), ColorCodeOptions{}), std::string(kHead) + "\\cf1 }");
  for (const Example& example : kExamples) {
    EXPECT_EQ(Body(example.input), example.body) << "input: " << example.input;
    EXPECT_EQ(ColorCodeText(example.input, DefaultColorScheme(), ColorCodeOptions{}),
              LiteralColorCodeText(example.input, DefaultColorScheme(), ColorCodeOptions{}))
        << "input: " << example.input;
  }
}

TEST(ColorCodeText, OffReturnsTheTextAndFontAndSizeAreWritten) {
  ColorCodeOptions off;
  off.colorText = false;
  EXPECT_EQ(ColorCodeText("{a}\\b<i>", DefaultColorScheme(), off), "{a}\\b<i>");
  ColorCodeOptions font;
  font.fontName = "Liberation Mono";
  font.fontSize = 13;
  std::string rtf = ColorCodeText("x", DefaultColorScheme(), font);
  EXPECT_NE(rtf.find("{\\f3\\fnil Liberation Mono;}}"), std::string::npos);
  EXPECT_NE(rtf.find("\\f3\\fs26\\cf0 \\cf1 x}"), std::string::npos);
}

TEST(ColorCodeText, NonAsciiBytesPassUntouched) {
  // UTF-8 and legacy 8-bit bytes alike; the byte after "-->" is the first of a character.
  EXPECT_EQ(Body("<!--x-->\xC3\xA9 \xE9"), "\\cf1 \\cf1\\b0\\i0\\cf2 <!--x-->\xC3\\cf1\\b0\\i0\\cf1 \xA9 \xE9}");
  EXPECT_EQ(Body("<!--\xE2\x82\xAC"), "\\cf1 <!--\xE2\x82\xAC}");
  EXPECT_EQ(Body("<!--\xE2\x82\xAC x"), "\\cf1 \\cf1\\b0\\i0\\b\\cf6 <!--\xE2\\cf1\\b0\\i0\\cf1 \x82\xAC x}");
}

// Texts whose colours the rules, followed literally, put inside an escape or inside a
// piece inserted before: the RTF then shows other text than the document's. The colour
// after a comment ends right after its "-->" (after an unclosed "<!--" likewise), and
// no piece is cut by another.
TEST(ColorCodeText, TheRtfShowsTheTextWhereTheLiteralRulesWouldChangeIt) {
  const std::string crs(20, '\r'), letters(20, 'a');
  const struct {
    std::string input, body;
  } cases[] = {
      {"<!-- end of header -->}", "\\cf1 \\cf1\\b0\\i0\\cf2 <!-- end of header -->\\cf1\\b0\\i0\\cf1 \\}}"},
      {"<!-- nav -->{{> menu}}", "\\cf1 \\cf1\\b0\\i0\\cf2 <!-- nav -->\\cf1\\b0\\i0\\cf1 \\{\\{> menu\\}\\}}"},
      {"<!-- x -->\\\\server", "\\cf1 \\cf1\\b0\\i0\\cf2 <!-- x -->\\cf1\\b0\\i0\\cf1 \\\\\\\\server}"},
      {"<!--\\x y", "\\cf1 \\cf1\\b0\\i0\\b\\cf6 <!--\\cf1\\b0\\i0\\cf1 \\\\x y}"},
      {"<!--{ y", "\\cf1 \\cf1\\b0\\i0\\b\\cf6 <!--\\cf1\\b0\\i0\\cf1 \\{ y}"},
      // A malformed tag whose long head holds a "<": the rules search its text again
      // with the pieces already in it.
      {"<b" + crs + "<b class=\"a\">",
       "\\cf1 \\cf1\\b0\\i0\\b\\cf6 <b" + crs + "\\cf1\\b0\\i0\\b\\cf3 <b\\cf1\\b0\\i0\\b\\cf5  \\cf1\\b0\\i0\\cf1 "
       "\\cf1\\b0\\i0\\b\\cf5 class\\cf1\\b0\\i0=\\i\\cf4 \"a\"\\cf1\\b0\\i0\\b\\cf3 >\\cf1\\b0\\i0\\cf1 }"},
      {"<b" + crs + "<!-->",
       "\\cf1 \\cf1\\b0\\i0\\b\\cf6 <b" + crs + "\\cf1\\b0\\i0\\cf2 <!-->\\cf1\\b0\\i0\\cf1 \\cf1\\b0\\i0\\cf1 }"},
      {"<b" + letters + "<!--x-->}",
       "\\cf1 \\cf1\\b0\\i0\\b\\cf6 <b" + letters + "\\cf1\\b0\\i0\\cf2 <!--x-->\\cf1\\b0\\i0\\cf1 \\cf1\\b0\\i0\\cf1 \\}}"},
      // The first chunk runs on through "-->" and one character, here half an escape.
      {"<!--" + std::string(1000, 'a') + "<b>-->\\x",
       "\\cf1 \\cf1\\b0\\i0\\cf2 <!--" + std::string(1000, 'a') + "<b>-->\\cf1\\b0\\i0\\cf1 \\\\x}"},
  };
  for (const auto& c : cases) {
    std::string rtf = ColorCodeText(c.input, DefaultColorScheme(), ColorCodeOptions{});
    EXPECT_EQ(Body(c.input), c.body) << "input: " << c.input;
    EXPECT_TRUE(ShowsExactly(rtf, c.input)) << "input: " << c.input;
    EXPECT_FALSE(ShowsExactly(LiteralColorCodeText(c.input, DefaultColorScheme(), {}), c.input))
        << "the literal rules keep this text; it belongs with the documented examples: " << c.input;
  }
  // The comment's colour still covers the one character after "-->" when it is text.
  EXPECT_EQ(Body("<!--x-->y}"), "\\cf1 \\cf1\\b0\\i0\\cf2 <!--x-->y\\cf1\\b0\\i0\\cf1 \\}}");
}

// A font name from the store goes into the font table escaped, so that the document
// after it is still read (a brace there used to end the table, and the document, early).
TEST(ColorCodeText, FontNamesAreEscapedInTheFontTable) {
  const struct {
    const char* name;
    const char* entry;
  } cases[] = {{"Courier}New", "{\\f3\\fnil Courier\\}New;}}"},
               {"Mono{Bold", "{\\f3\\fnil Mono\\{Bold;}}"},
               {"Back\\Slash", "{\\f3\\fnil Back\\\\Slash;}}"},
               {"}{\\", "{\\f3\\fnil \\}\\{\\\\;}}"}};
  const std::string page = "<p class=\"x\">caf\xC3\xA9</p>\r\n<!-- c -->}\r\n";
  for (const auto& c : cases) {
    ColorCodeOptions options;
    options.fontName = c.name;
    std::string rtf = ColorCodeText(page, DefaultColorScheme(), options);
    EXPECT_NE(rtf.find(c.entry), std::string::npos) << rtf;
    RtfContent content = ReadRtf(rtf);
    EXPECT_EQ(content.text, ShownText(page)) << c.name;
    EXPECT_EQ(content.fontName, c.name);
    EXPECT_EQ(content.fontSize, 10);
  }
}

// The property itself, over texts made to hit the rules' odd corners: the RTF always
// shows the text. The run here is a fixed sample; fuzz/colour_engine_fuzz runs millions.
TEST(ColorCodeText, EveryGeneratedTextIsShownExactly) {
  HtmlGenerator generator(7);
  ColorScheme other = DefaultColorScheme();
  other.Class(ColorClassId::Normal).style = 3;
  other.Class(ColorClassId::Comment).style = 1;
  BuildColorScheme(other);
  const ColorScheme schemes[] = {DefaultColorScheme(), other};
  std::string rtf;
  for (int i = 0; i < 200000; ++i) {
    size_t length = i % 100 == 0 ? 900 + generator.Random()() % 3000 : generator.Random()() % 120;
    std::string text = generator.Next(length);
    ColorCodeText(text, schemes[i % 2], {}, nullptr, rtf);
    ASSERT_TRUE(ShowsExactly(rtf, text)) << "input #" << i << ": " << text;
  }
}

struct Progress {
  std::vector<std::string> log;
  ColorProgress callbacks{[this](int p) { log.push_back(ProgressText(p)); }, [this] { log.push_back(kProgressDoneText); }};
};

TEST(ColorCodeText, ProgressForLongTextsOnly) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "<p>" + std::string(50, 'x') + "</p>\r\n";
  ASSERT_EQ(text.size(), 2360u);
  Progress progress;
  std::vector<std::string> literal;
  EXPECT_EQ(ColorCodeText(text, DefaultColorScheme(), {}, &progress.callbacks),
            LiteralColorCodeText(text, DefaultColorScheme(), {}, &literal));
  std::vector<std::string> expected = {"Syntax Color Coding (0%)", "Syntax Color Coding (0%)", "Syntax Color Coding (42%)",
                                       "Syntax Color Coding (85%)", "Syntax Color Coding (100%)", "Done.."};
  EXPECT_EQ(progress.log, expected);
  EXPECT_EQ(literal, expected);

  Progress quiet;
  ColorCodeText(std::string(1000, 'x'), DefaultColorScheme(), {}, &quiet.callbacks);
  EXPECT_TRUE(quiet.log.empty());
}

TEST(ColorCodeText, WriterAndReusedBufferGiveTheSameDocument) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "<td class=\"c\">" + std::to_string(i) + "</td><!-- x -->\r\n";
  std::string whole = ColorCodeText(text, DefaultColorScheme(), {});
  std::string streamed;
  int pieces = 0;
  ColorCodeText(text, DefaultColorScheme(), {}, nullptr, [&](std::string_view piece) {
    streamed += piece;
    ++pieces;
  });
  EXPECT_EQ(streamed, whole);
  EXPECT_GT(pieces, 1);
  std::string reused = "old content";
  ColorCodeText(text, DefaultColorScheme(), {}, nullptr, reused);
  EXPECT_EQ(reused, whole);

  ColorCodeOptions off;
  off.colorText = false;
  streamed.clear();
  ColorCodeText(text, DefaultColorScheme(), off, nullptr, [&](std::string_view piece) { streamed += piece; });
  EXPECT_EQ(streamed, text);
}

TEST(InsertAt, PutsBeforeThePositionOrAppends) {
  struct Case {
    const char* text;
    const char* piece;
    int64_t position;
    const char* result;
  } cases[] = {{"abc", "X", 1, "Xabc"}, {"abc", "X", 3, "abXc"}, {"abc", "X", 4, "abcX"},
               {"abc", "X", 99, "abcX"}, {"abc", "", 2, "abc"},  {"", "X", 1, "X"}};
  for (const Case& c : cases) {
    std::string text = c.text;
    InsertAt(text, c.piece, c.position);
    EXPECT_EQ(text, c.result) << c.text << " " << c.position;
  }
}

// Wherever the literal rules keep the text, the engine writes exactly what they write:
// they stay the reference for every text they do not damage.
TEST(ColorCodeText, EqualsTheLiteralRulesWhereverTheyKeepTheText) {
  HtmlGenerator generator(20240611);
  ColorScheme scheme = DefaultColorScheme();
  ColorScheme other = scheme;  // other class codes change the pieces' lengths
  other.Class(ColorClassId::Normal).style = 3;
  other.Class(ColorClassId::Tag).style = 0;
  other.Class(ColorClassId::Value).style = 1;
  BuildColorScheme(other);
  std::uniform_int_distribution<size_t> shortLength(0, 80), longLength(900, 4000);
  int kept = 0, changed = 0;
  for (int i = 0; i < 30000; ++i) {
    bool longText = i % 10 == 0;
    std::string text = generator.Next(longText ? longLength(generator.Random()) : shortLength(generator.Random()));
    const ColorScheme& s = i % 3 == 0 ? other : scheme;
    Progress progress;
    std::vector<std::string> literal;
    std::string fast = ColorCodeText(text, s, {}, &progress.callbacks);
    std::string slow = LiteralColorCodeText(text, s, {}, &literal);
    ASSERT_EQ(progress.log, literal) << "input #" << i;
    ASSERT_TRUE(ShowsExactly(fast, text)) << "input #" << i << ": " << text;
    if (ShowsExactly(slow, text)) {
      ASSERT_EQ(fast, slow) << "input #" << i << ": " << text;
      ++kept;
    } else {
      ++changed;
    }
  }
  // The sample holds plenty of both kinds.
  EXPECT_GT(kept, 10000);
  EXPECT_GT(changed, 1000);
}

}  // namespace
