// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/charset_declaration.h"

#include "shared/text_encoding.h"

#include <gtest/gtest.h>

namespace {

// Holds tables of inputs and expected answers for the three steps from a page to its encoding:
// DeclaredCharset finds the label in a page's HTML, CharsetOfContentType takes it out of a
// Content-Type value, and EncodingOfLabel turns a label into an encoding. Case serves the first
// two, so its page field holds HTML in one table and a Content-Type value in the other. Those two
// give the label as it is spelled in the input; differences of case and surrounding blanks are
// settled by the third. An empty optional means that nothing usable was found.
struct Case {
  const char* what;
  std::string page;
  std::optional<std::string> label;
};

}  // namespace

// Only a complete meta tag counts: one inside a comment or an attribute value, or one the text
// breaks off in, is passed over. A content attribute needs http-equiv=content-type beside it, and
// a charset attribute in the same tag wins over it.
TEST(CharsetDeclaration, FindsTheFirstDeclarationAsBrowsersDo) {
  // Exactly as many blanks as are searched, so a tag put after them begins at the first byte out
  // of reach.
  const std::string filler(kDeclarationReach, ' ');
  const Case cases[] = {
      {"meta charset", "<html><head><meta charset=\"Shift_JIS\"></head>", "Shift_JIS"},
      {"unquoted, upper case", "<HTML><HEAD><META CHARSET=euc-jp>", "euc-jp"},
      {"single quotes, slash", "<meta charset='koi8-r'/>", "koi8-r"},
      {"blanks around =", "<meta  charset = \"gb18030\" >", "gb18030"},
      {"http-equiv", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-2\">", "iso-8859-2"},
      {"content first", "<meta content='text/html;charset=windows-1251' http-equiv='content-type'>", "windows-1251"},
      {"content charset quoted", "<meta http-equiv=content-type content=\"text/html; charset='KOI8-R'\">", "KOI8-R"},
      {"content without http-equiv", "<meta content=\"text/html; charset=iso-8859-2\">", std::nullopt},
      {"other http-equiv", "<meta http-equiv=refresh content=\"5; charset=koi8-r\">", std::nullopt},
      {"charset wins over content", "<meta charset=euc-jp http-equiv=content-type content='text/html; charset=koi8-r'>",
       "euc-jp"},
      {"first of two", "<meta charset=koi8-r><meta charset=euc-jp>", "koi8-r"},
      {"first attribute of a name", "<meta charset=koi8-r charset=euc-jp>", "koi8-r"},
      {"meta without one, then one", "<meta name=author content=x><meta charset=cp1250>", "cp1250"},
      {"in a comment", "<!-- <meta charset=koi8-r> --><meta charset=euc-jp>", "euc-jp"},
      {"empty comment", "<!--><meta charset=euc-jp>", "euc-jp"},
      {"in an attribute value", "<a title='<meta charset=koi8-r>'><meta charset=euc-jp>", "euc-jp"},
      {"metadata is not meta", "<metadata charset=koi8-r>", std::nullopt},
      {"doctype and processing", "<!DOCTYPE html><?xml version=\"1.0\"?><meta charset=utf-8>", "utf-8"},
      {"none", "<html><head><title>charset=koi8-r</title></head>", std::nullopt},
      {"beyond the head's reach", filler + "<meta charset=koi8-r>", std::nullopt},
      {"cut off", "<meta charset=\"koi8-r", std::nullopt},
      {"empty text", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DeclaredCharset(c.page), c.label) << c.what;
}

// A charset without = does not end the search: "charset; charset=cp1251" gives cp1251. A quote
// that is never closed gives nothing, not the rest of the text.
TEST(CharsetDeclaration, ContentTypeNamesItsCharset) {
  const Case cases[] = {
      {"plain", "text/html; charset=utf-8", "utf-8"},
      {"upper case, blanks", "text/html; CHARSET = KOI8-R ; x", "KOI8-R"},
      {"double quotes", "text/html; charset=\"euc-jp\"", "euc-jp"},
      {"open quote", "text/html; charset=\"euc-jp", std::nullopt},
      {"no =", "text/html; charset; charset=cp1251", "cp1251"},
      {"nothing after =", "text/html; charset=", std::nullopt},
      {"none", "text/html", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CharsetOfContentType(c.page), c.label) << c.what;
}

// Several labels lead to a larger encoding that contains the one they name: iso-8859-1 and
// US-ASCII give Windows1252, gb2312 gives Gb18030. Unknown, empty and shortened labels give no
// encoding, so the caller has to choose the fallback.
TEST(CharsetDeclaration, LabelsNameEncodings) {
  const struct {
    const char* label;
    std::optional<TextEncoding> encoding;
  } cases[] = {
      {"utf-8", TextEncoding::Utf8},
      {" UTF8\t", TextEncoding::Utf8},
      {"utf-16", TextEncoding::Utf8},  // a page read as ASCII is not UTF-16
      {"iso-8859-1", TextEncoding::Windows1252},
      {"US-ASCII", TextEncoding::Windows1252},
      {"latin2", TextEncoding::Iso8859_2},
      {"ISO-8859-15", TextEncoding::Iso8859_15},
      {"iso-8859-9", TextEncoding::Windows1254},
      {"tis-620", TextEncoding::Windows874},
      {"windows-1251", TextEncoding::Windows1251},
      {"cp1258", TextEncoding::Windows1258},
      {"Shift_JIS", TextEncoding::ShiftJis},
      {"x-sjis", TextEncoding::ShiftJis},
      {"EUC-JP", TextEncoding::EucJp},
      {"gb2312", TextEncoding::Gb18030},
      {"GBK", TextEncoding::Gb18030},
      {"koi8-r", TextEncoding::Koi8R},
      {"koi8-u", TextEncoding::Koi8U},
      {"big5-nonsense", std::nullopt},
      {"", std::nullopt},
      {"utf", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodingOfLabel(c.label), c.encoding) << c.label;
}
