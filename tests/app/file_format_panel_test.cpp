// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/file_format_panel.h"

#include "editor/app/options_dialog.h"
#include "editor/app/document_commands.h"
#include "editor/app/window_frame.h"

#include "tests/app/window_fixture.h"

#include <QStatusBar>
#include <QTest>

using FileFormatPanelTest = WindowTest;

namespace {

struct Shown {
  std::string encoding, lineEnds;
  bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os) { *os << s.encoding << " " << s.lineEnds; }

}  // namespace

// Each page opened shows its encoding and line ends; a save and a new page show theirs.
TEST_F(FileFormatPanelTest, StatusBarNamesTheEncodingAndLineEnds) {
  Start();
  auto shown = [&] {
    return Shown{window->Frame().FileFormat()->EncodingText().toStdString(), window->Frame().FileFormat()->LineEndsText().toStdString()};
  };
  EXPECT_EQ(shown(), (Shown{"UTF-8", "CRLF"})) << "a new page";
  EXPECT_TRUE(window->Frame().FileFormat()->isVisibleTo(window->Frame().status()));

  const struct {
    const char* name;
    std::string bytes;
    Shown shown;
    std::string text;
  } pages[] = {
      {"utf8.htm", "<p>caf\xC3\xA9</p>\n", {"UTF-8", "LF"}, "<p>caf\xC3\xA9</p>\r\n"},
      {"bom.htm", "\xEF\xBB\xBF<p>\r\n", {"UTF-8 BOM", "CRLF"}, "<p>\r\n"},
      {"legacy.htm", "caf\xE9\r", {"Windows-1252", "CR"}, "caf\xC3\xA9\r\n"},
      {"wide.htm", std::string("\xFF\xFE<\0p\0>\0\xE9\0\r\0\n\0", 14), {"UTF-16 LE", "CRLF"}, "<p>\xC3\xA9\r\n"},
      {"wide-be.htm", std::string("\xFE\xFF\0<\0p\0>\0\n", 10), {"UTF-16 BE", "LF"}, "<p>\r\n"},
      {"sjis.htm", "<meta charset=\"Shift_JIS\">\n\x93\xFA\x96\x7B\n", {"Shift_JIS", "LF"},
       "<meta charset=\"Shift_JIS\">\r\n\xE6\x97\xA5\xE6\x9C\xAC\r\n"},
      {"koi8.htm", "<meta http-equiv=Content-Type content='text/html; charset=koi8-r'>\r\n\xF6\r\n", {"KOI8-R", "CRLF"},
       "<meta http-equiv=Content-Type content='text/html; charset=koi8-r'>\r\n\xD0\x96\r\n"},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    std::string path = home->Write(page.name, page.bytes);
    ASSERT_TRUE(window->Documents().OpenDocument(path));
    EXPECT_EQ(shown(), page.shown);
    EXPECT_EQ(Text(), page.text);
    ASSERT_TRUE(window->Documents().SaveDocument());
    EXPECT_EQ(ReadBytes(path), page.bytes) << "saved unchanged: the same bytes";
    EXPECT_EQ(shown(), page.shown);
  }

  window->Documents().FileNew();
  EXPECT_EQ(shown(), (Shown{"UTF-8", "CRLF"})) << "a new page again";
  OptionsDialog dialog(*window);
  dialog.SetChecked("SaveUnix", true);
  dialog.Apply();
  EXPECT_EQ(shown(), (Shown{"UTF-8", "LF"})) << "a new page in the style the option now gives";
  window->Documents().FileNew();
  EXPECT_EQ(shown(), (Shown{"UTF-8", "LF"}));
}

// A character the page's encoding lacks is typed: the save writes it as a reference, the
// rest of the file as it was.
TEST_F(FileFormatPanelTest, TypedCharacterTheEncodingLacksIsSavedAsAReference) {
  const std::string head = "<meta charset=\"Shift_JIS\">\r\n";
  std::string path = home->Write("sjis.htm", head + "\x93\xFA\r\n");
  Start(path);
  window->rich()->SetSelStart(static_cast<int64_t>(head.size()) + 3);  // after the first character (three bytes)
  QString typed = QString::fromUtf8("\xE2\x98\x83\xE6\x9C\xAC");
  for (QChar c : typed) {
    QTest::sendKeyEvent(QTest::Press, window->rich(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, window->rich(), Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  ASSERT_TRUE(window->Documents().SaveDocument());
  EXPECT_EQ(ReadBytes(path), head + "\x93\xFA&#9731;\x96\x7B\r\n");
  EXPECT_EQ(window->Frame().FileFormat()->EncodingText(), "Shift_JIS");
}

// A page whose bytes are not text in the encoding it names opens as it did before the
// declaration was read (nothing lost); a UTF-16 page cut off mid-character is refused as
// binary, as before.
TEST_F(FileFormatPanelTest, PagesThatDoNotReadInTheirEncodingLoseNothing) {
  Start();
  std::string broken = "<meta charset=euc-jp>\r\n\xC6 caf\xE9\r\n";
  std::string path = home->Write("broken.htm", broken);
  ASSERT_TRUE(window->Documents().OpenDocument(path));
  EXPECT_EQ(window->Frame().FileFormat()->EncodingText(), "Windows-1252");
  ASSERT_TRUE(window->Documents().SaveDocument());
  EXPECT_EQ(ReadBytes(path), broken);

  std::string cut = home->Write("cut.htm", std::string("\xFF\xFE<\0p", 5));
  EXPECT_FALSE(window->Documents().OpenDocument(cut));
  EXPECT_EQ(prompter.Texts().back(),
            "An error occured while trying to open this file.\r\nYou can not open files with any binary data.");
  EXPECT_EQ(window->Documents().CurrentFile(), path) << "the page shown stays";
}
