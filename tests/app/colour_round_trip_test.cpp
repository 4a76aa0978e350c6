// Colouring never changes a character of the document: a page opened in the main
// window, edited by typing and saved gives back its own bytes plus the edit. The typed
// line is shown plain, coloured again when the caret leaves it and before the toolbar's
// Save, so the line's own RTF passes through the editor control too.
#include "tests/app/window_fixture.h"
#include "shared/text_file.h"
#include "tests/colour/generated_html.h"

#include <QAbstractButton>
#include <QKeyEvent>

using ColourRoundTripTest = WindowTest;

namespace {

void Key(RichEdit* rich, Qt::Key key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(rich, &press);
  QApplication::sendEvent(rich, &release);
}

std::string Repeated(const std::string& text, int times) {
  std::string out;
  while (times-- > 0) out += text;
  return out;
}

// Saving ends a document with one CR LF (trailing line ends go), so the pages do too.
std::string AsSaved(std::string page) {
  page.erase(page.find_last_not_of("\r\n") + 1);
  return page + "\r\n";
}

// The pages the literal colour rules damaged, then generated ones in UTF-8 and in
// Windows-1252, with CR LF line ends.
std::vector<std::string> Pages() {
  std::vector<std::string> pages = {
      "<html>\r\n<!-- end of header -->}\r\n<p>The rest of the page.</p>\r\n",
      "<ul>\r\n<!-- nav -->{{> menu}}\r\n</ul>\r\n<p>after</p>\r\n",
      "<p>Files: <!-- share -->\\\\server\\pub</p>\r\n<b>end</b>\r\n",
      "<b" + Repeated("\r\n", 20) + "<b class=\"a\">x</b>\r\n<p>y</p>\r\n",
      "<b<<<<<<<<<<<<<<<<<<<<<<<b class=\"a\"><!-->\r\n<i>z</i>\r\n",
      "<!--{ never closed\r\n<p>text</p>\r\n",
  };
  for (std::string& page : pages) page = AsSaved(page);
  HtmlGenerator generator(5);
  for (int i = 0; i < 120; ++i) {
    auto encoding = i % 3 == 2 ? HtmlGenerator::Encoding::Windows1252 : HtmlGenerator::Encoding::Utf8;
    size_t length = i % 10 == 0 ? 3000 + generator.Random()() % 20000 : 20 + generator.Random()() % 600;
    pages.push_back(AsSaved("<p>" + generator.Next(length, encoding, "\r\n")));
  }
  return pages;
}

// Offset of the n-th "<" (counted from 0, wrapping round); the same in the file's bytes
// and in the editor's text, whatever the encoding.
size_t NthAngle(const std::string& text, size_t n) {
  std::vector<size_t> at;
  for (size_t i = text.find('<'); i != std::string::npos; i = text.find('<', i + 1)) at.push_back(i);
  return at[n % at.size()];
}

}  // namespace

TEST_F(ColourRoundTripTest, OpenTypeAndSaveGiveTheBytesPlusTheEdit) {
  Start();
  RichEdit* rich = window->rich();
  rich->setFocus();
  std::vector<std::string> pages = Pages();
  for (size_t i = 0; i < pages.size(); ++i) {
    const std::string& page = pages[i];
    SCOPED_TRACE("page " + std::to_string(i) + ": " + page.substr(0, 300));
    std::string path = home->Write("site/page" + std::to_string(i) + ".htm", page);
    ASSERT_TRUE(window->OpenDocument(path));
    ASSERT_EQ(Text(), IsValidUtf8(page) ? page : Windows1252ToUtf8(page)) << "the opened page shows other text";

    // One "q" typed and the caret taken off its line, another left pending until the
    // toolbar's Save.
    std::string expected = page;
    for (size_t n : {i * 7, i * 7 + 3}) {
      rich->SetSelStart(static_cast<int64_t>(NthAngle(Text(), n)));
      Key(rich, Qt::Key_Q, "q");
      expected.insert(NthAngle(expected, n), "q");
      if (n == i * 7) {
        Key(rich, Qt::Key_Down);
        Key(rich, Qt::Key_Up);
      }
    }
    static_cast<QAbstractButton*>(window->ToolButton(0, 2))->click();
    ASSERT_FALSE(window->DocumentDirty()) << "the toolbar's Save saved the page";
    ASSERT_EQ(ReadBytes(path), expected);
  }
}
