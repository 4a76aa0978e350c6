// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/text_encoding.h"

#include "shared/text_file.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

namespace {

// Checks the conversions between UTF-8 text and other encodings in both directions. DecodeAs and
// EncodeAs are given the encoding and work on bare strings, while DecodeText has to find it from a
// byte-order mark, a declared charset or the bytes themselves. Most tests loop over a table of
// cases and put the case's name into the failure message, so a new case is a new row. The file
// tests at the end go through a temporary folder, to show that reading and writing on disk follow
// the same rules.
struct Sample {
  TextEncoding encoding;
  std::string text;   // UTF-8
  // Rows with NUL bytes give their length, as a plain literal would end at the first NUL: the
  // UTF-16 BE row would be empty.
  std::string bytes;  // in the encoding, without a byte-order mark
};

// One text in each encoding, the bytes from the encodings' own tables.
const Sample kSamples[] = {
    {TextEncoding::Utf16Le, "a\xC3\xA9\xF0\x9F\x98\x80", std::string("a\0\xE9\0\x3D\xD8\x00\xDE", 8)},
    {TextEncoding::Utf16Be, "a\xC3\xA9\xF0\x9F\x98\x80", std::string("\0a\0\xE9\xD8\x3D\xDE\x00", 8)},
    {TextEncoding::ShiftJis, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xEF\xBD\xB1\xE2\x91\xA0",
     "\x93\xFA\x96\x7B\x8C\xEA\xB1\x87\x40"},
    {TextEncoding::EucJp, "\xE6\x97\xA5\xE6\x9C\xAC\xEF\xBD\xB1\xE3\x83\xBC", "\xC6\xFC\xCB\xDC\x8E\xB1\xA1\xBC"},
    {TextEncoding::Gb18030, "\xE4\xB8\xAD\xE6\x96\x87\xC3\xA9\xF0\x9F\x98\x80\xE2\x82\xAC",
     "\xD6\xD0\xCE\xC4\xA8\xA6\x94\x39\xFC\x36\xA2\xE3"},
    {TextEncoding::Koi8R, "\xD0\x96\xD1\x8F\xD1\x91", "\xF6\xD1\xA3"},
    {TextEncoding::Koi8U, "\xD2\x90\xD1\x94", "\xBD\xA4"},
    {TextEncoding::Iso8859_2, "\xC5\x82\xC5\x9A\xC5\x91", "\xB3\xA6\xF5"},
    {TextEncoding::Iso8859_7, "\xCE\xB1\xCE\xA9", "\xE1\xD9"},
    {TextEncoding::Windows1251, "\xD0\x96\xD1\x97\xE2\x84\x96", "\xC6\xBF\xB9"},
    {TextEncoding::Windows1254, "\xC4\x9F\xC5\x9E", "\xF0\xDE"},
    {TextEncoding::Windows1252, "caf\xC3\xA9 \xE2\x82\xAC \xC2\x81", "caf\xE9 \x80 \x81"},
};

}  // namespace

// Each direction is compared with the listed value rather than with the other's result, so two
// mistakes that cancel out still show.
TEST(TextEncoding, EachEncodingReadsAndWritesItsBytes) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(EncodingName(s.encoding));
    EXPECT_EQ(DecodeAs(s.bytes, s.encoding), std::optional<std::string>(s.text));
    EXPECT_EQ(EncodeAs(s.text, s.encoding), s.bytes);
    // Of the encodings in the table only the two UTF-16 ones have a mark. They are left out here
    // because their ASCII characters take two bytes each.
    if (ByteOrderMark(s.encoding).empty()) {
      EXPECT_EQ(EncodeAs("<p>\r\n", s.encoding), "<p>\r\n") << "ASCII stays ASCII outside UTF-16";
    }
  }
}

// A reference holds the decimal number of the whole code point, not of its UTF-8 bytes or
// surrogates: E2 98 83 is U+2603, so "&#9731;", and the four bytes F0 9F 98 80 give the single
// "&#128512;".
TEST(TextEncoding, ACharacterAnEncodingLacksIsWrittenAsAReference) {
  const struct {
    TextEncoding encoding;
    std::string text;
    std::string bytes;
  } cases[] = {
      {TextEncoding::Koi8R, "\xD0\x96\xE2\x98\x83!", "\xF6&#9731;!"},
      {TextEncoding::ShiftJis, "\xF0\x9F\x98\x80\xE6\x97\xA5", "&#128512;\x93\xFA"},
      {TextEncoding::Iso8859_2, "\xE2\x82\xAC\xE2\x82\xAC", "&#8364;&#8364;"},
      {TextEncoding::EucJp, "\xD0\x96x", "\xA7\xA8x"},  // JIS X 0208 has Cyrillic
      {TextEncoding::Windows1252, "\xE2\x98\x83", "&#9731;"},
      {TextEncoding::Utf16Le, "\xE2\x98\x83", "\x03\x26"},  // UTF-16 holds everything
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(EncodingName(c.encoding));
    EXPECT_EQ(EncodeAs(c.text, c.encoding), c.bytes);
  }
  EXPECT_FALSE(HoldsEveryCharacter(TextEncoding::ShiftJis));
  EXPECT_TRUE(HoldsEveryCharacter(TextEncoding::Utf16Be));
  // The output outgrows the input: 20000 characters of 3 bytes are 60000 bytes in, and 20000
  // references of 7 bytes are 140000 out. Output space reckoned from the input alone would run out
  // in the middle.
  std::string many;
  for (int i = 0; i < 20000; ++i) many += "\xE2\x98\x83";
  EXPECT_EQ(EncodeAs(many, TextEncoding::Koi8R).size(), 20000u * 7) << "many references, each one whole";
}

// One bad place refuses the whole input, with no partial text. A NUL character is refused even
// where it is well formed, as in the UTF-16 row of "a" followed by U+0000.
TEST(TextEncoding, BytesThatAreNotTextInTheEncodingAreRefused) {
  const struct {
    const char* what;
    TextEncoding encoding;
    std::string bytes;
  } cases[] = {
      {"odd length", TextEncoding::Utf16Le, std::string("a\0b", 3)},
      {"lone high surrogate", TextEncoding::Utf16Le, std::string("\x3D\xD8" "a\0", 4)},
      {"lone low surrogate", TextEncoding::Utf16Be, std::string("\xDE\x00", 2)},
      {"surrogate at the end", TextEncoding::Utf16Be, std::string("\xD8\x3D", 2)},
      {"NUL character", TextEncoding::Utf16Le, std::string("a\0\0\0", 4)},
      {"cut-off lead byte", TextEncoding::ShiftJis, "ab\x93"},
      {"bad trail byte", TextEncoding::EucJp, "\xC6 "},
      {"unassigned byte", TextEncoding::Windows1251, "a\x98"},
      {"NUL byte", TextEncoding::Koi8R, std::string("a\0", 2)},
      {"cut-off four bytes", TextEncoding::Gb18030, "\x94\x39\xFC"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeAs(c.bytes, c.encoding), std::nullopt) << c.what;
}

TEST(TextEncoding, NamesForTheStatusBar) {
  EXPECT_STREQ(EncodingName(TextEncoding::Utf8), "UTF-8");
  EXPECT_STREQ(EncodingName(TextEncoding::Utf16Le), "UTF-16 LE");
  EXPECT_STREQ(EncodingName(TextEncoding::Windows1252), "Windows-1252");
  EXPECT_STREQ(EncodingName(TextEncoding::ShiftJis), "Shift_JIS");
  // Goes through the values by number, so the encodings have to be numbered from 0 without gaps up
  // to kTextEncodingCount. One added without a name fails here.
  for (int i = 0; i < kTextEncodingCount; ++i) EXPECT_NE(EncodingName(static_cast<TextEncoding>(i))[0], '\0');
}

// What a file's bytes are read as, and that a save of the text gives them back.
TEST(TextEncoding, FilesAreReadInTheEncodingTheyDeclare) {
  const std::string sjisMeta = "<meta charset=\"Shift_JIS\">";
  // In capitals and with the charset inside CONTENT, so the search may depend neither on letter
  // case nor on the short form of the declaration.
  const std::string koiMeta = "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=KOI8-R\">";
  // The rows fix an order: a byte-order mark wins, then valid UTF-8 beyond ASCII, then the
  // declared encoding if the bytes are text in it, and last Windows-1252. Plain ASCII fits nearly
  // everything, so there the declaration decides.
  const struct {
    const char* what;
    std::string bytes;
    TextEncoding encoding;
  } cases[] = {
      {"UTF-16 LE", std::string("\xFF\xFE<\0p\0>\0\r\0\n\0", 12), TextEncoding::Utf16Le},
      {"UTF-16 BE", std::string("\xFE\xFF\0<\0p\0>\0\n", 10), TextEncoding::Utf16Be},
      {"UTF-16 mark before a declaration", std::string("\xFF\xFE<\0", 4), TextEncoding::Utf16Le},
      {"UTF-16 cut off is binary", std::string("\xFF\xFE<\0p", 5), TextEncoding::Utf8},
      {"Shift_JIS", sjisMeta + "\x93\xFA\x96\x7B\r\n", TextEncoding::ShiftJis},
      {"Shift_JIS, ASCII only", sjisMeta + "\r\n", TextEncoding::ShiftJis},
      {"KOI8-R by http-equiv", koiMeta + "\n\xF6\xD1\xA3\n", TextEncoding::Koi8R},
      {"declared but broken: as before", sjisMeta + "caf\xE9 \x93", TextEncoding::Windows1252},
      {"declared, valid UTF-8 but not text in it", "<meta charset=windows-1251>\xD7\x98", TextEncoding::Utf8},
      {"UTF-8 beyond ASCII under an old declaration", "<meta charset=iso-8859-2>caf\xC3\xA9", TextEncoding::Utf8},
      {"ASCII under a declaration", "<meta charset=iso-8859-2>cafe", TextEncoding::Iso8859_2},
      {"UTF-8 mark before a declaration", "\xEF\xBB\xBF" + koiMeta, TextEncoding::Utf8Bom},
      {"declared UTF-8 that is not", "<meta charset=utf-8>caf\xE9", TextEncoding::Windows1252},
      {"unknown label", "<meta charset=x-klingon>caf\xE9", TextEncoding::Windows1252},
      {"Latin-1 is read as Windows-1252", "<meta charset=iso-8859-1>\x80", TextEncoding::Windows1252},
      {"EUC-JP", "<meta charset=euc-jp>\xC6\xFC", TextEncoding::EucJp},
      {"GB2312 as GB18030", "<meta charset=gb2312>\xD6\xD0", TextEncoding::Gb18030},
  };
  TempHome home(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TextEncoding encoding = TextEncoding::Utf8;
    std::optional<std::string> text = DecodeText(c.bytes, &encoding);
    // The label picks the branch: a row with "binary" in its name expects a refusal, and its
    // encoding is not looked at. Here 3 bytes follow the mark, which is no whole number of UTF-16
    // units.
    if (std::string(c.what).find("binary") != std::string::npos) {
      EXPECT_EQ(text, std::nullopt);
      continue;
    }
    // Ends the test instead of going on, since the lines below dereference the text.
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(encoding, c.encoding) << EncodingName(encoding);
    EXPECT_TRUE(IsValidUtf8(*text));
    // EncodeText puts the byte-order mark back, which EncodeAs leaves out; without it the rows
    // that begin with a mark would not compare equal.
    EXPECT_EQ(EncodeText(*text, encoding), c.bytes) << "written back as it was";
    std::string path = home.Write("page.htm", c.bytes);
    EXPECT_EQ(ReadText(path), text);
  }
}

TEST(TextEncoding, WriteTextFileEndsWithALineEndOfTheEncoding) {
  TempHome home(false);
  std::string path = home.File("wide.htm");
  ASSERT_TRUE(WriteTextFile(path, "a\r\n\r\n", TextEncoding::Utf16Be));
  // The mark and three characters of two bytes each make 8 bytes. The two line ends are cut to one
  // before encoding, or the added one would be the single bytes 0D 0A.
  EXPECT_EQ(ReadBytes(path), std::string("\xFE\xFF\0a\0\r\0\n", 8));
}
