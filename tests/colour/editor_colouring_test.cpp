#include "editor/colour/editor_colouring.h"

#include "platform/rich_edit.h"
#include "platform/window_helpers.h"

#include <QApplication>

#include <gtest/gtest.h>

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
}

}  // namespace
