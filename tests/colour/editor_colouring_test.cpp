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

// The main window's side, as MainWindow provides it: settings, scheme, modified flag
// (set by the control's change report, as the document lifecycle does) and status bar.
class Host : public ColouringHost {
 public:
  explicit Host(RichEdit& rich) { QObject::connect(&rich, &RichEdit::Changed, [this] { dirty = true; }); }
  ColorCodeOptions ColourSettings() const override { return settings; }
  void SetColourSettings(const ColorCodeOptions& value) override { settings = value; }
  ColorScheme& Scheme() override { return scheme; }
  bool DocumentDirty() const override { return dirty; }
  void SetDocumentDirty(bool value) override { dirty = value; }
  void ShowStatus(const std::string& text) override { status.push_back(text); }
  void ShowProgressBar(int value, bool visible) override {
    barValue = value;
    barVisible = visible;
  }

  ColorCodeOptions settings;
  ColorScheme scheme = DefaultColorScheme();
  bool dirty = false;
  std::vector<std::string> status;
  int barValue = -1;
  bool barVisible = false;
};

const RtfStyle kNormal{0, false, false, false};
const RtfStyle kTag{16711680, false, true, false};
const RtfStyle kParam{8323072, false, true, false};
const RtfStyle kComment{32512, false, false, false};

struct Fixture : ::testing::Test {
  RichEdit rich;
  Host host{rich};
  EditorColouring colouring{rich, host};

  void Open(const std::string& text) {
    rich.SetText(text);
    colouring.RecolorDocument();
    host.dirty = false;
  }
};

TEST_F(Fixture, RecolorDocumentColoursOrShowsPlainInTheEditorFont) {
  Open("<a href=x>t</a>\r\n<!-- c -->\xC3\xA9");
  EXPECT_EQ(rich.Text(), "<a href=x>t</a>\r\n<!-- c -->\xC3\xA9");
  EXPECT_EQ(rich.StyleAtPosition(0), kTag);
  EXPECT_EQ(rich.StyleAtPosition(3), kParam);
  EXPECT_EQ(rich.StyleAtPosition(10), kNormal);
  EXPECT_EQ(rich.StyleAtPosition(27), kComment) << "the character after \"-->\" comes out whole";
  EXPECT_EQ(rich.EditorFont().name, "Courier New");

  colouring.SetColorActive(false);
  host.settings.fontName = "Liberation Sans";
  host.settings.fontSize = 14;
  colouring.RecolorDocument();
  EXPECT_EQ(rich.StyleAtPosition(0), RtfStyle{});
  EXPECT_EQ(rich.EditorFont().name, "Liberation Sans");
  EXPECT_EQ(rich.EditorFont().size, 14);
  EXPECT_TRUE(host.dirty) << "recolouring the document is reported as a change";
}

TEST_F(Fixture, CaretInComment) {
  struct Case {
    const char* text;
    int64_t caret;
    bool inComment;
  } cases[] = {{"a <!-- b", 8, true},       {"a <!-- b --> c", 14, false}, {"<!-- a --> <!-- b", 17, true},
               {"<!-- a\r\n\r\nb", 11, true}, {"<!-->x", 6, false},         {"<!-- x", 3, false},
               {"x --> <!-- y --> z", 18, false}, {"plain", 5, false}};
  for (const Case& c : cases) {
    rich.SetText(c.text);
    rich.SetSelStart(c.caret);
    EXPECT_EQ(colouring.CaretInComment(), c.inComment) << c.text;
  }
}

TEST_F(Fixture, TypedLineGoesPlainAndIsRecolouredKeepingTheModifiedFlag) {
  Open("<b>x</b>\r\n<i>y</i>");
  rich.SetSelStart(4);
  colouring.PlainCaretLine(false);
  EXPECT_EQ(colouring.PendingLine(), 0);
  EXPECT_EQ(rich.StyleAtPosition(0), kNormal);
  EXPECT_EQ(rich.StyleAtPosition(10), kTag) << "other lines keep their colours";
  EXPECT_EQ(rich.SelStart(), 4);

  rich.SetSelText("<u>");  // typed into the plain line
  host.dirty = false;
  rich.SetSelStart(14);    // the caret moves to the next line
  colouring.RecolorLine();
  EXPECT_EQ(colouring.PendingLine(), -1);
  EXPECT_EQ(rich.Text(), "<b>x<u></b>\r\n<i>y</i>");
  EXPECT_EQ(rich.StyleAtPosition(4), kTag);
  EXPECT_FALSE(host.dirty);
  EXPECT_EQ(rich.SelStart(), 14);
}

TEST_F(Fixture, InsertTextOneLineMultiLineAndInsideAComment) {
  Open("<p>a</p>\r\nline two");
  rich.SetSelStart(10);
  colouring.SetPendingLine(0);
  colouring.InsertText("<b>");
  EXPECT_EQ(rich.Text(), "<p>a</p>\r\n<b>line two");
  EXPECT_EQ(colouring.PendingLine(), 1);
  EXPECT_EQ(rich.StyleAtPosition(10), kNormal) << "one line arrives plain";
  EXPECT_EQ(rich.SelStart(), 13);

  colouring.InsertText("<i>x</i>\r\n<br>");
  EXPECT_EQ(rich.Text(), "<p>a</p>\r\n<b><i>x</i>\r\n<br>line two");
  EXPECT_EQ(colouring.PendingLine(), -1);
  EXPECT_EQ(rich.StyleAtPosition(13), kTag) << "text with a line end arrives coloured";
  EXPECT_EQ(rich.StyleAtPosition(23), kTag);
  EXPECT_EQ(rich.SelStart(), 27);

  Open("<!-- open\r\nx");
  rich.SetSelStart(12);
  colouring.InsertText("<b>");
  EXPECT_EQ(rich.Text(), "<!-- open\r\nx<b>");
  EXPECT_EQ(colouring.PendingLine(), -1);
  EXPECT_EQ(rich.StyleAtPosition(12), rich.StyleAtPosition(11)) << "it takes the style at the caret";

  colouring.SetColorActive(false);
  colouring.InsertText("z");
  EXPECT_EQ(rich.Text(), "<!-- open\r\nx<b>z");

  // A comment followed at once by a brace once pasted other characters than the clipboard's.
  colouring.SetColorActive(true);
  Open("");
  colouring.InsertText("<!-- c -->{x}\r\n<b>y</b>");
  EXPECT_EQ(rich.Text(), "<!-- c -->{x}\r\n<b>y</b>");
  EXPECT_EQ(rich.StyleAtPosition(15), kTag) << "and arrives coloured";
}

TEST_F(Fixture, MultiLineInsertionKeepsTheView) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "<p>line</p>\r\n";
  rich.resize(300, 200);
  rich.show();
  Open(text);
  rich.SetSelStart(rich.LineIndex(2));
  QApplication::processEvents();
  int top = rich.FirstVisibleLine();
  std::string many;
  for (int i = 0; i < 100; ++i) many += "<b>x</b>\r\n";
  colouring.InsertText(many);
  QApplication::processEvents();
  EXPECT_EQ(rich.FirstVisibleLine(), top);
  EXPECT_EQ(rich.LineFromChar(-1), 102);
}

TEST_F(Fixture, LongTextsShowProgressAndSyntaxRecolorKeepsSelectionAndFlag) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "<p>" + std::string(50, 'x') + "</p>\r\n";
  rich.SetText(text);
  host.status.clear();
  rich.SetSelStart(100);
  rich.SetSelLength(7);
  host.dirty = false;
  colouring.SyntaxRecolor();
  std::vector<std::string> expected = {"Syntax Color Coding (0%)", "Syntax Color Coding (0%)", "Syntax Color Coding (42%)",
                                       "Syntax Color Coding (85%)", "Syntax Color Coding (100%)", "Done.."};
  EXPECT_EQ(host.status, expected);
  EXPECT_FALSE(host.barVisible);
  EXPECT_EQ(rich.SelStart(), 100);
  EXPECT_EQ(rich.SelLength(), 7);
  EXPECT_FALSE(host.dirty);
  EXPECT_EQ(rich.StyleAtPosition(59), kTag);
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
  EXPECT_EQ(rich.StyleAtPosition(0), (RtfStyle{255, false, false, true}));
  EXPECT_EQ(rich.EditorFont().size, 12);

  colouring.ApplyColorOptions(working, "Liberation Mono", 12, false);
  EXPECT_FALSE(colouring.ColorActive());
  EXPECT_FALSE(host.settings.colorText);
  EXPECT_EQ(rich.StyleAtPosition(0), RtfStyle{});
  EXPECT_FALSE(host.dirty) << "new colours are no change of the text";

  rich.SetSelStart(4);
  rich.SetSelLength(2);
  host.dirty = true;
  colouring.ApplyColorOptions(working, "Liberation Mono", 12, true);
  EXPECT_TRUE(host.dirty) << "a changed page stays changed";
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
    RichEdit whole;
    whole.SetTextRtf(colouring.ColorCodeText(text));
    host.status.clear();
    colouring.ShowDocument(text, true);
    ASSERT_TRUE(rich.Text() == whole.Text()) << "the engine kept every character of these pages";
    for (int64_t at = 0; at < rich.TextLength(); ++at)
      ASSERT_EQ(rich.StyleAtPosition(at), whole.StyleAtPosition(at)) << at;
    EXPECT_EQ(host.status.back(), "Done..");
    EXPECT_FALSE(host.barVisible);
  }
}

// A comment followed at once by a brace or a backslash makes the engine's RTF read back with
// other characters; the document keeps its own, and what follows is still coloured.
TEST_F(Fixture, ShowDocumentNeverChangesACharacter) {
  std::vector<std::string> bits = kPageBits;
  for (const char* quirk : {"<!-- c -->{\\}", "<a<b>", "<b", "<!--\\"}) bits.push_back(quirk);
  std::string text = RandomPage(3, 1000000, bits) + "\r\n<b>end</b>";
  colouring.ShowDocument(text, true);
  std::string expected = text;
  for (size_t at = 0; (at = expected.find('\r', at)) != std::string::npos; ++at)
    if (at + 1 >= expected.size() || expected[at + 1] != '\n') expected.insert(at + 1, "\n");
  ASSERT_TRUE(rich.Text() == expected);
  EXPECT_EQ(rich.StyleAtPosition(rich.TextLength() - 4), kTag) << "the last tag is coloured";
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
  EXPECT_EQ(rich.Text(), "<b>second</b>\r\n");
  EXPECT_EQ(rich.StyleAtPosition(0), kTag);
}

// Timers (a dialog deferred until a menu closes, the tag help) wait until a large page is in,
// so nothing they do meets it half there.
TEST_F(Fixture, TimersWaitUntilALargePageIsIn) {
  std::string big = RandomPage(5, 3000000, kPageBits);
  QTimer later;
  later.setSingleShot(true);
  int64_t lengthSeen = -1;
  QObject::connect(&later, &QTimer::timeout, [&] { lengthSeen = rich.TextLength(); });
  later.start(1);
  colouring.ShowDocument(big, true);
  EXPECT_EQ(lengthSeen, -1) << "no timer fired while the page went in";
  while (lengthSeen < 0) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  EXPECT_EQ(lengthSeen, rich.TextLength());
}

// Undo brings text back in its colours, also text deleted while its line was shown plain.
TEST_F(Fixture, UndoRecoloursWhatItBringsBack) {
  Open("<p>a</p>\r\nz");
  rich.SetSelStart(1);
  colouring.PlainCaretLine(false);  // as the first key typed on the line does
  rich.SetSelStart(0);
  rich.SetSelLength(3);
  rich.SetSelText("");
  EXPECT_EQ(rich.Text(), "a</p>\r\nz");
  host.dirty = true;
  colouring.Undo();
  EXPECT_EQ(rich.Text(), "<p>a</p>\r\nz");
  EXPECT_EQ(rich.StyleAtPosition(0), kTag);
  EXPECT_EQ(rich.StyleAtPosition(3), kNormal);
  EXPECT_EQ(rich.StyleAtPosition(4), kTag);
  EXPECT_EQ(colouring.PendingLine(), -1) << "the line is coloured again";
  EXPECT_TRUE(host.dirty);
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
  EXPECT_EQ(rich.StyleAtPosition(middle - 5), kNormal) << "the part around the caret is plain";
  RichEdit before;
  before.SetTextRtf(colouring.ColorCodeText(line));
  for (int64_t at : {int64_t{0}, middle - 20000, middle + 20000, static_cast<int64_t>(line.size()) - 9})
    EXPECT_EQ(rich.StyleAtPosition(at), before.StyleAtPosition(at)) << "the rest of the line keeps its colours " << at;
  rich.SetSelText("<b>");
  host.dirty = false;
  rich.SetSelStart(10);
  EXPECT_FALSE(colouring.CaretOnPending()) << "the caret left the part, though not the line";
  colouring.RecolorLine();
  EXPECT_EQ(colouring.PendingLine(), -1);
  EXPECT_FALSE(host.dirty);
  RichEdit whole;
  whole.SetTextRtf(colouring.ColorCodeText(rich.Text()));
  for (int64_t at = 0; at < rich.TextLength(); ++at) ASSERT_EQ(rich.StyleAtPosition(at), whole.StyleAtPosition(at)) << at;
}

}  // namespace
