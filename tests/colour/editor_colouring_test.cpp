// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/colour/editor_colouring.h"

#include "editor/view/rich_edit.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// The main window's side, as MainWindow provides it: settings, scheme and status bar.
class Host : public ColouringHost {
 public:
  ColorCodeOptions ColourSettings() const override { return settings; }
  void SetColourSettings(const ColorCodeOptions& value) override { settings = value; }
  ColorScheme& Scheme() override { return scheme; }
  void ShowStatus(const std::string& text) override { status.push_back(text); }
  void ShowProgressBar(int value, bool visible) override {
    barValue = value;
    barVisible = visible;
  }

  ColorCodeOptions settings;
  ColorScheme scheme = DefaultColorScheme();
  std::vector<std::string> status;
  int barValue = -1;
  bool barVisible = false;
};

const TextStyle kNormal{0, false, false, false};
const TextStyle kTag{16711680, false, true, false};
const TextStyle kParam{8323072, false, true, false};
const TextStyle kComment{32512, false, false, false};

// A document shown by a view of its own, coloured from the whole RTF in one piece: what the
// engine's document says every character looks like.
struct ShownByRtf {
  Document doc;
  RichEdit rich{doc};
  ShownByRtf(EditorColouring& colouring, const std::string& text) { rich.SetTextRtf(colouring.ColorCodeText(text)); }
};

struct Fixture : ::testing::Test {
  Document doc;
  RichEdit rich{doc};
  Host host;
  EditorColouring colouring{doc, rich, host};
  int changes = 0;  // the view's change reports

  Fixture() { QObject::connect(&rich, &RichEdit::Changed, [this] { ++changes; }); }
  void Open(const std::string& text) {
    doc.SetText(text);
    colouring.RecolorDocument();
    doc.SetDirty(false);
    changes = 0;
  }
};

TEST_F(Fixture, RecolorDocumentColoursOrShowsPlainInTheEditorFont) {
  Open("<a href=x>t</a>\r\n<!-- c -->\xC3\xA9");
  EXPECT_EQ(doc.Text(), "<a href=x>t</a>\r\n<!-- c -->\xC3\xA9");
  EXPECT_EQ(doc.StyleAtPosition(0), kTag);
  EXPECT_EQ(doc.StyleAtPosition(3), kParam);
  EXPECT_EQ(doc.StyleAtPosition(10), kNormal);
  EXPECT_EQ(doc.StyleAtPosition(27), kComment) << "the character after \"-->\" comes out whole";
  EXPECT_EQ(rich.EditorFont().name, "Courier New");

  colouring.SetColorActive(false);
  host.settings.fontName = "Liberation Sans";
  host.settings.fontSize = 14;
  colouring.RecolorDocument();
  EXPECT_EQ(doc.StyleAtPosition(0), TextStyle{});
  EXPECT_EQ(rich.EditorFont().name, "Liberation Sans");
  EXPECT_EQ(rich.EditorFont().size, 14);
  EXPECT_GT(changes, 0) << "recolouring the document is reported as a change";
  EXPECT_FALSE(doc.Dirty()) << "of the colours, not of the text";
}

TEST_F(Fixture, TypedLineGoesPlainAndIsRecolouredKeepingTheModifiedFlag) {
  Open("<b>x</b>\r\n<i>y</i>");
  rich.SetSelStart(4);
  colouring.PlainCaretLine(false);
  EXPECT_EQ(colouring.PendingLine(), 0);
  EXPECT_EQ(doc.StyleAtPosition(0), kNormal);
  EXPECT_EQ(doc.StyleAtPosition(10), kTag) << "other lines keep their colours";
  EXPECT_EQ(rich.SelStart(), 4);

  rich.SetSelText("<u>");  // typed into the plain line
  doc.SetDirty(false);
  rich.SetSelStart(14);    // the caret moves to the next line
  colouring.RecolorLine();
  EXPECT_EQ(colouring.PendingLine(), -1);
  EXPECT_EQ(doc.Text(), "<b>x<u></b>\r\n<i>y</i>");
  EXPECT_EQ(doc.StyleAtPosition(4), kTag);
  EXPECT_FALSE(doc.Dirty());
  EXPECT_EQ(rich.SelStart(), 14);
  ASSERT_TRUE(doc.CanUndo());
  rich.Undo();
  EXPECT_EQ(doc.Text(), "<b>x</b>\r\n<i>y</i>") << "the recolour left the typing in the undo history";
}

TEST_F(Fixture, InsertTextOneLineMultiLineAndInsideAComment) {
  Open("<p>a</p>\r\nline two");
  rich.SetSelStart(10);
  colouring.SetPendingLine(0);
  colouring.InsertText("<b>");
  EXPECT_EQ(doc.Text(), "<p>a</p>\r\n<b>line two");
  EXPECT_EQ(colouring.PendingLine(), 1);
  EXPECT_EQ(doc.StyleAtPosition(10), kNormal) << "one line arrives plain";
  EXPECT_EQ(rich.SelStart(), 13);

  colouring.InsertText("<i>x</i>\r\n<br>");
  EXPECT_EQ(doc.Text(), "<p>a</p>\r\n<b><i>x</i>\r\n<br>line two");
  EXPECT_EQ(colouring.PendingLine(), -1);
  EXPECT_EQ(doc.StyleAtPosition(13), kTag) << "text with a line end arrives coloured";
  EXPECT_EQ(doc.StyleAtPosition(23), kTag);
  EXPECT_EQ(rich.SelStart(), 27);

  Open("<!-- open\r\nx");
  rich.SetSelStart(12);
  colouring.InsertText("<b>");
  EXPECT_EQ(doc.Text(), "<!-- open\r\nx<b>");
  EXPECT_EQ(colouring.PendingLine(), -1);
  EXPECT_EQ(doc.StyleAtPosition(12), doc.StyleAtPosition(11)) << "it takes the style at the caret";

  colouring.SetColorActive(false);
  colouring.InsertText("z");
  EXPECT_EQ(doc.Text(), "<!-- open\r\nx<b>z");

  // A comment followed at once by a brace once pasted other characters than the clipboard's.
  colouring.SetColorActive(true);
  Open("");
  colouring.InsertText("<!-- c -->{x}\r\n<b>y</b>");
  EXPECT_EQ(doc.Text(), "<!-- c -->{x}\r\n<b>y</b>");
  EXPECT_EQ(doc.StyleAtPosition(15), kTag) << "and arrives coloured";
}

TEST_F(Fixture, MultiLineInsertionKeepsTheView) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "<p>line</p>\r\n";
  rich.resize(300, 200);
  rich.show();
  Open(text);
  rich.SetSelStart(doc.LineIndex(2));
  QApplication::processEvents();
  int top = rich.FirstVisibleLine();
  std::string many;
  for (int i = 0; i < 100; ++i) many += "<b>x</b>\r\n";
  colouring.InsertText(many);
  QApplication::processEvents();
  EXPECT_EQ(rich.FirstVisibleLine(), top);
  EXPECT_EQ(rich.CaretLine(), 102);
}

TEST_F(Fixture, LongTextsShowProgressAndSyntaxRecolorKeepsSelectionAndFlag) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "<p>" + std::string(50, 'x') + "</p>\r\n";
  doc.SetText(text);
  host.status.clear();
  rich.SetSelStart(100);
  rich.SetSelLength(7);
  doc.SetDirty(false);
  colouring.SyntaxRecolor();
  std::vector<std::string> expected = {"Syntax Color Coding (0%)", "Syntax Color Coding (0%)", "Syntax Color Coding (42%)",
                                       "Syntax Color Coding (85%)", "Syntax Color Coding (100%)", "Done.."};
  EXPECT_EQ(host.status, expected);
  EXPECT_FALSE(host.barVisible);
  EXPECT_EQ(rich.SelStart(), 100);
  EXPECT_EQ(rich.SelLength(), 7);
  EXPECT_FALSE(doc.Dirty());
  EXPECT_EQ(doc.StyleAtPosition(59), kTag);
}

TEST_F(Fixture, ApplyColorOptionsChangesSchemeSettingsAndDisplay) {
  Open("<b>x</b>");
  ColorOptionsModel working;
  working.Load(host.scheme);
  working.Select(1);  // "Tag Names"
  ColorClass tag = *working.WorkingClass();
  tag.color = 255;
  tag.style = StyleOf(false, true);
  working.SetWorkingClass(tag);
  colouring.ApplyColorOptions(working, "Liberation Mono", 12, true);
  EXPECT_EQ(host.settings.fontName, "Liberation Mono");
  EXPECT_EQ(host.settings.fontSize, 12);
  EXPECT_EQ(host.scheme.Class(ColorClassId::Tag).code, "\\i\\cf3 ");
  EXPECT_EQ(doc.StyleAtPosition(0), (TextStyle{255, false, false, true}));
  EXPECT_EQ(rich.EditorFont().size, 12);

  colouring.ApplyColorOptions(working, "Liberation Mono", 12, false);
  EXPECT_FALSE(colouring.ColorActive());
  EXPECT_FALSE(host.settings.colorText);
  EXPECT_EQ(doc.StyleAtPosition(0), TextStyle{});
  EXPECT_FALSE(doc.Dirty()) << "new colours are no change of the text";

  rich.SetSelStart(4);
  rich.SetSelLength(2);
  doc.SetDirty(true);
  colouring.ApplyColorOptions(working, "Liberation Mono", 12, true);
  EXPECT_TRUE(doc.Dirty()) << "a changed page stays changed";
  EXPECT_EQ(rich.SelStart(), 4);
  EXPECT_EQ(rich.SelLength(), 2);
}

// A large document takes its colours piece by piece as the engine hands them over; every
// character ends up in the colour the whole RTF in one piece gives it.
std::string RandomPage(unsigned seed, size_t size, std::vector<std::string> bits) {
  std::mt19937 rng(seed);
  std::string text;
  while (text.size() < size) text += bits[std::uniform_int_distribution<size_t>(0, bits.size() - 1)(rng)];
  return text;
}

// Tags, attributes, comments cut by line ends or left open, CR LF and lone CR, escapes,
// UTF-8 right after a comment's end (which the engine's colour switch cuts).
const std::vector<std::string> kPageBits = {
    "<a href=\"x y\">", "<!-- c -->", "-->\xC3\xA9", "<!--",  "\r\n", "\r", "x{\\}", "\xC3\xA9",
    "text ",           "</td>",      "-->\r\n<p>",  "<i title=\"a>b\">", "<!-- a\r\nb -->"};

TEST_F(Fixture, ShowDocumentColoursAsTheWholeRtfDoes) {
  for (unsigned seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    std::string text = RandomPage(seed, 1500000, kPageBits);
    ShownByRtf whole(colouring, text);
    host.status.clear();
    colouring.ShowDocument(text, true);
    ASSERT_TRUE(doc.Text() == whole.doc.Text()) << "the engine kept every character of these pages";
    for (int64_t at = 0; at < doc.TextLength(); ++at)
      ASSERT_EQ(doc.StyleAtPosition(at), whole.doc.StyleAtPosition(at)) << at;
    EXPECT_EQ(host.status.back(), "Done..");
    EXPECT_FALSE(host.barVisible);
  }
}

// Whatever the page holds (a comment followed at once by a brace or a backslash once made
// the engine's RTF read back with other characters), the document keeps its own characters
// and what follows is still coloured.
TEST_F(Fixture, ShowDocumentNeverChangesACharacter) {
  std::vector<std::string> bits = kPageBits;
  for (const char* quirk : {"<!-- c -->{\\}", "<a<b>", "<b", "<!--\\"}) bits.push_back(quirk);
  std::string text = RandomPage(3, 1000000, bits) + "\r\n<b>end</b>";
  colouring.ShowDocument(text, true);
  std::string expected = text;
  for (size_t at = 0; (at = expected.find('\r', at)) != std::string::npos; ++at)
    if (at + 1 >= expected.size() || expected[at + 1] != '\n') expected.insert(at + 1, "\n");
  ASSERT_TRUE(doc.Text() == expected);
  EXPECT_EQ(doc.StyleAtPosition(doc.TextLength() - 4), kTag) << "the last tag is coloured";
}

// Opening a large page lets the window paint between the pieces; a document opened in the
// meantime (a queued first activation, a hand-over) must win whole, never mixed with the rest
// of the first one.
TEST_F(Fixture, ADocumentShownMeanwhileIsNotMixedWithTheFirst) {
  std::string big = RandomPage(4, 3000000, kPageBits);
  bool shown = false;
  QTimer::singleShot(0, [&] {
    colouring.ShowDocument("<b>second</b>\r\n", true);
    shown = true;
  });
  colouring.ShowDocument(big, true);
  ASSERT_TRUE(shown) << "the window got to run events while the first page went in";
  EXPECT_EQ(doc.Text(), "<b>second</b>\r\n");
  EXPECT_EQ(doc.StyleAtPosition(0), kTag);
}

// Timers (a dialog deferred until a menu closes, the tag help) wait until a large page is in,
// so nothing they do meets it half there.
TEST_F(Fixture, TimersWaitUntilALargePageIsIn) {
  std::string big = RandomPage(5, 3000000, kPageBits);
  QTimer later;
  later.setSingleShot(true);
  int64_t lengthSeen = -1;
  QObject::connect(&later, &QTimer::timeout, [&] { lengthSeen = doc.TextLength(); });
  later.start(1);
  colouring.ShowDocument(big, true);
  EXPECT_EQ(lengthSeen, -1) << "no timer fired while the page went in";
  while (lengthSeen < 0) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  EXPECT_EQ(lengthSeen, doc.TextLength());
}

// Undo brings text back in its colours, also text deleted while its line was shown plain.
TEST_F(Fixture, UndoRecoloursWhatItBringsBack) {
  Open("<p>a</p>\r\nz");
  rich.SetSelStart(1);
  colouring.PlainCaretLine(false);  // as the first key typed on the line does
  rich.SetSelStart(0);
  rich.SetSelLength(3);
  rich.SetSelText("");
  EXPECT_EQ(doc.Text(), "a</p>\r\nz");
  colouring.Undo();
  EXPECT_EQ(doc.Text(), "<p>a</p>\r\nz");
  EXPECT_EQ(doc.StyleAtPosition(0), kTag);
  EXPECT_EQ(doc.StyleAtPosition(3), kNormal);
  EXPECT_EQ(doc.StyleAtPosition(4), kTag);
  EXPECT_EQ(colouring.PendingLine(), -1) << "the line is coloured again";
  EXPECT_FALSE(doc.Dirty()) << "undone back to the text as it was shown";
}

// In a line of many KB only the part around the caret goes plain and is coloured again,
// exactly as the whole line would be.
TEST_F(Fixture, ALongLineIsRecolouredAroundTheCaret) {
  std::string line;
  for (int i = 0; line.size() < 60000; ++i) line += "<td class=x>cell " + std::to_string(i) + "</td><!-- c -->";
  Open(line);
  const int64_t middle = static_cast<int64_t>(line.find("<td", 30000)) + 5;
  rich.SetSelStart(middle);
  colouring.PlainCaretLine(false);
  EXPECT_EQ(colouring.PendingLine(), 0);
  EXPECT_TRUE(colouring.CaretOnPending());
  EXPECT_EQ(doc.StyleAtPosition(middle - 5), kNormal) << "the part around the caret is plain";
  ShownByRtf before(colouring, line);
  for (int64_t at : {int64_t{0}, middle - 20000, middle + 20000, static_cast<int64_t>(line.size()) - 9})
    EXPECT_EQ(doc.StyleAtPosition(at), before.doc.StyleAtPosition(at)) << "the rest of the line keeps its colours " << at;
  rich.SetSelText("<b>");
  doc.SetDirty(false);
  rich.SetSelStart(10);
  EXPECT_FALSE(colouring.CaretOnPending()) << "the caret left the part, though not the line";
  colouring.RecolorLine();
  EXPECT_EQ(colouring.PendingLine(), -1);
  EXPECT_FALSE(doc.Dirty());
  ShownByRtf whole(colouring, doc.Text());
  for (int64_t at = 0; at < doc.TextLength(); ++at) ASSERT_EQ(doc.StyleAtPosition(at), whole.doc.StyleAtPosition(at)) << at;
}

}  // namespace
