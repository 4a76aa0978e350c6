// SPDX-License-Identifier: GPL-3.0-or-later
// Colouring never changes a character of the document: a page opened in the main
// window, edited by typing and saved gives back its own bytes plus the edit. The typed
// line is shown plain, coloured again when the caret leaves it and before the toolbar's
// Save, so the line's own RTF passes through the editor control too. Pages come with LF,
// CR LF, lone CR and mixed line ends, with and without a line end at the end, in UTF-8
// and in Windows-1252, and the characters typed are those RTF escapes as well.
#include "tests/app/window_fixture.h"
#include "tests/support/send_key.h"
#include "editor/document/document.h"
#include "shared/text_file.h"
#include "tests/colour/generated_html.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include <cctype>
#include <iterator>

using ColourRoundTripTest = WindowTest;

namespace {

// A character typed on a keyboard that has it: ASCII on its own key, others as the text of
// a key Qt has no name for.
void Type(RichEdit* rich, const std::string& character) {
  unsigned char c = static_cast<unsigned char>(character[0]);
  Qt::Key key = character.size() == 1 ? static_cast<Qt::Key>(std::toupper(c)) : Qt::Key_unknown;
  SendKey(rich, key, Qt::NoModifier, QString::fromStdString(character));
}

std::string Repeated(const std::string& text, int times) {
  std::string out;
  while (times-- > 0) out += text;
  return out;
}

// The pages the literal colour rules damaged, in several line-end forms, then generated
// ones with every kind of line end and non-ASCII text in UTF-8 or Windows-1252.
std::vector<std::string> Pages() {
  std::vector<std::string> pages = {
      "<html>\r\n<!-- end of header -->}\r\n<p>The rest of the page.</p>\r\n",
      "<html>\n<!-- end of header -->}\n<p>The rest of the page.</p>",
      "<ul>\n<!-- nav -->{{> menu}}\r\n</ul>\n<p>after</p>\r\n",
      "<p>Files: <!-- share -->\\\\server\\pub</p>\r<b>end</b>",
      "<b" + Repeated("\r\n", 20) + "<b class=\"a\">x</b>\r\n<p>y</p>\r\n",
      "<b" + Repeated("\r", 20) + "<b class=\"a\">x</b>\n<p>y</p>",
      "<b<<<<<<<<<<<<<<<<<<<<<<<b class=\"a\"><!-->\n<i>z</i>\n",
      "<!--{ never closed\r\n<p>text</p>",
      "<p>caf\xC3\xA9 {\xE2\x82\xAC}</p>\n<!-- \xC3\xBC -->\\\n",
      "<p>caf\xE9 {\x80}</p>\r\n<!-- \xFC -->\\\r\n",
  };
  HtmlGenerator generator(5);
  for (int i = 0; i < 160; ++i) {
    static const HtmlGenerator::Encoding kEncodings[] = {
        HtmlGenerator::Encoding::Utf8, HtmlGenerator::Encoding::Windows1252, HtmlGenerator::Encoding::RawBytes};
    static const char* const kLineEnds[] = {"", "", "\n", "\r\n"};  // "": every kind, mixed
    size_t length = i % 10 == 0 ? 3000 + generator.Random()() % 20000 : 20 + generator.Random()() % 600;
    std::string page = "<p>" + generator.Next(length, kEncodings[i % 3], kLineEnds[i / 3 % 4]);
    if (i % 2 == 0) page.erase(page.find_last_not_of("\r\n") + 1);
    pages.push_back(page);
  }
  return pages;
}

// The editor's text of a file: its characters as UTF-8, every line end one CR LF.
std::string EditorText(const std::string& text) {
  std::string out;
  for (const TextLine& line : SplitTextLines(text)) {
    out.append(line.text);
    if (!line.end.empty()) out.append("\r\n");
  }
  return out;
}

// Offset of the n-th `mark` (counted from 0, wrapping round), npos when there is none;
// the same place in the file's bytes and in the editor's text, whatever the encoding and
// the line ends.
size_t Nth(const std::string& text, const std::string& mark, size_t n) {
  std::vector<size_t> at;
  for (size_t i = text.find(mark); i != std::string::npos; i = text.find(mark, i + 1)) at.push_back(i);
  return at.empty() ? std::string::npos : at[n % at.size()];
}

}  // namespace

TEST_F(ColourRoundTripTest, OpenTypeAndSaveGiveTheBytesPlusTheEdit) {
  Start();
  RichEdit* rich = window->rich();
  rich->setFocus();
  std::vector<std::string> pages = Pages();
  static const char* const kTyped[] = {"q", "}", "{", "\\", "\xC3\xA9", "\xE2\x82\xAC"};
  for (size_t i = 0; i < pages.size(); ++i) {
    const std::string& page = pages[i];
    SCOPED_TRACE("page " + std::to_string(i) + ": " + ::testing::PrintToString(page.substr(0, 300)));
    std::string path = home->Write("site/page" + std::to_string(i) + ".htm", page);
    ASSERT_TRUE(window->Documents().OpenDocument(path));
    TextEncoding encoding = IsValidUtf8(page) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    ASSERT_EQ(Text(), EditorText(encoding == TextEncoding::Utf8 ? page : Windows1252ToUtf8(page)))
        << "the opened page shows other text";

    // A character typed before a "<" and the caret taken off its line; another typed right
    // after a comment's end (else before a "<" too), left pending until the toolbar's Save.
    std::string expected = page;
    for (int edit = 0; edit < 2; ++edit) {
      std::string mark = edit == 1 && Nth(Text(), "-->", 0) != std::string::npos ? "-->" : "<";
      size_t n = i * 7 + static_cast<size_t>(edit) * 3;
      std::string typed = kTyped[(i + static_cast<size_t>(edit)) % std::size(kTyped)];
      size_t after = mark == "-->" ? mark.size() : 0;
      size_t caret = Nth(Text(), mark, n) + after, at = Nth(expected, mark, n) + after;
      rich->SetSelStart(static_cast<int64_t>(caret));
      Type(rich, typed);
      // A "}" typed right after a tab takes the tab's place, as the typing aids say.
      if (typed == "}" && at > 0 && expected[at - 1] == '\t') expected.erase(--at, 1);
      expected.insert(at, encoding == TextEncoding::Utf8 ? typed : Utf8ToWindows1252(typed));
      if (edit == 0) {
        SendKey(rich, Qt::Key_Down);
        SendKey(rich, Qt::Key_Up);
      }
    }
    static_cast<QAbstractButton*>(window->Views().panes().toolHold[0]->button(2))->click();
    ASSERT_FALSE(window->Documents().DocumentDirty()) << "the toolbar's Save saved the page";
    ASSERT_EQ(ReadBytes(path), expected);
  }
}
