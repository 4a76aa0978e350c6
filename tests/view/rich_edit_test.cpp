// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/view/rich_edit.h"

#include "platform/window_helpers.h"
#include "tests/support/idle_paints.h"
#include "tests/support/x_server.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <random>

namespace {

// A small document as the colour engine writes it: normal black, tag blue bold,
// comment green; "\'e9" and raw UTF-8 both give é.
const char kRtfHead[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f3\\fnil Courier New;}}"
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green127\\blue0;\\red0\\green0\\blue255;}"
    "\\pard\\plain\\f3\\fs20\\cf0 \\cf1 ";
std::string Rtf(const std::string& body) { return kRtfHead + body + "}"; }

const TextStyle kNormal{0, false, false, false};
const TextStyle kTag{16711680, false, true, false};
const TextStyle kComment{32512, false, false, false};

void Type(RichEdit& edit, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, c == '\n' ? Qt::Key_Return : Qt::Key_A, Qt::NoModifier, c == '\n' ? "\r" : QString(c));
    QApplication::sendEvent(&edit, &press);
  }
}

TEST(RichEdit, TextLinesAndByteOffsets) {
  Document doc;
  RichEdit edit(doc);
  edit.document().SetText("a\r\nb\xC3\xA9\rc\nd");
  EXPECT_EQ(edit.document().Text(), "a\r\nb\xC3\xA9\r\nc\r\nd");
  EXPECT_EQ(edit.document().TextLength(), 12);
  EXPECT_EQ(edit.document().LineCount(), 4);
  struct {
    int line;
    int64_t index;
    std::string text;
  } lines[] = {{0, 0, "a"}, {1, 3, "b\xC3\xA9"}, {2, 8, "c"}, {3, 11, "d"}};
  for (const auto& l : lines) {
    EXPECT_EQ(edit.document().LineIndex(l.line), l.index);
    EXPECT_EQ(edit.document().GetLine(l.line), l.text);
    EXPECT_EQ(edit.document().LineLength(l.index), static_cast<int64_t>(l.text.size()));
  }
  EXPECT_EQ(edit.document().LineIndex(4), -1);
  // The CR and the LF of a line end belong to their line.
  for (auto [position, line] : {std::pair{0, 0}, {1, 0}, {2, 0}, {3, 1}, {6, 1}, {7, 1}, {8, 2}, {12, 3}, {99, 3}})
    EXPECT_EQ(edit.document().LineFromChar(position), line) << position;

  edit.SetSelStart(5);  // inside é: the caret goes to its start
  EXPECT_EQ(edit.SelStart(), 4);
  edit.SetSelStart(3);
  edit.SetSelLength(7);
  EXPECT_EQ(edit.SelText(), "b\xC3\xA9\r\nc");
  EXPECT_EQ(edit.SelLength(), 6) << "a selection cannot end between CR and LF";
  EXPECT_EQ(edit.CaretLine(), 1);
  EXPECT_EQ(edit.document().TextRange(1, 9), "\r\nb\xC3\xA9\r\nc");
}

TEST(RichEdit, RtfInstallsTextRunsAndFont) {
  Document doc;
  RichEdit edit(doc);
  int changes = 0;
  QObject::connect(&edit, &RichEdit::Changed, [&] { ++changes; });
  edit.SetTextRtf(Rtf("x\\cf1\\b0\\i0\\b\\cf3 <b>\\cf1\\b0\\i0\\cf1 \r\\par \\cf1\\b0\\i0\\cf2 <!--x-->\xC3\\cf1\\b0\\i0\\cf1 \xA9z"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(edit.document().Text(), "x<b>\r\n<!--x-->\xC3\xA9z");
  EXPECT_EQ(edit.EditorFont().size, 10);
  EXPECT_EQ(edit.document().StyleAtPosition(0), kNormal);
  EXPECT_EQ(edit.document().StyleAtPosition(1), kTag);
  EXPECT_EQ(edit.document().StyleAtPosition(3), kTag);
  EXPECT_EQ(edit.document().StyleAtPosition(6), kComment);
  // The character after "-->" was cut by a class switch; it comes out whole, in the
  // style it starts in.
  EXPECT_EQ(edit.document().StyleAtPosition(14), kComment);
  EXPECT_EQ(edit.document().StyleAtPosition(16), kNormal);
  EXPECT_FALSE(edit.document().CanUndo());

  edit.SetTextRtf("not rtf {\\b}");
  EXPECT_EQ(edit.document().Text(), "not rtf {\\b}");
}

TEST(RichEdit, TypedAndInsertedTextTakeTheStyleBeforeIt) {
  Document doc;
  RichEdit edit(doc);
  edit.SetTextRtf(Rtf("ab\\cf1\\b0\\i0\\b\\cf3 <i>\\cf1\\b0\\i0\\cf1 cd\\par ef"));
  int changes = 0, moves = 0;
  QObject::connect(&edit, &RichEdit::Changed, [&] { ++changes; });
  QObject::connect(&edit, &RichEdit::SelChange, [&] { ++moves; });
  edit.SetSelStart(5);  // after "<i>"
  Type(edit, "XY");
  EXPECT_EQ(edit.document().Text(), "ab<i>XYcd\r\nef");
  EXPECT_EQ(edit.document().StyleAtPosition(5), kTag);
  EXPECT_EQ(edit.document().StyleAtPosition(7), kNormal);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(moves, 3);
  Type(edit, "\n");
  EXPECT_EQ(edit.document().Text(), "ab<i>XY\r\ncd\r\nef");
  EXPECT_EQ(edit.document().LineIndex(1), 9);
  EXPECT_EQ(edit.document().StyleAtPosition(9), kNormal);
  EXPECT_EQ(edit.document().StyleAtPosition(3), kTag);

  edit.SetSelStart(0);
  edit.SetSelLength(2);
  edit.SetSelText("Q\r\nR");
  EXPECT_EQ(edit.document().Text(), "Q\r\nR<i>XY\r\ncd\r\nef");
  EXPECT_EQ(edit.SelStart(), 4) << "the caret ends after the inserted text";
  EXPECT_EQ(edit.document().StyleAtPosition(4), kTag);
  EXPECT_TRUE(edit.document().CanUndo());
  edit.Undo();
  EXPECT_EQ(edit.document().Text(), "ab<i>XY\r\ncd\r\nef");
}

// What a key brings is typed whole when every character of it can be shown; characters
// beyond the first plane come in two halves of one key text.
TEST(RichEdit, KeysTypeTheCharactersTheyCarry) {
  struct {
    QString key;
    std::string typed;
  } cases[] = {
      {"x", "x"},
      {QString::fromUtf8("\xC3\xA9"), "\xC3\xA9"},
      {QString::fromUtf8("\xE2\x82\xAC"), "\xE2\x82\xAC"},
      {QString::fromUtf8("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80"},
      {QString::fromUtf8("a\xF0\x9F\x98\x80" "b"), "a\xF0\x9F\x98\x80" "b"},
      {QString::fromUtf8("\xEF\xBF\xBD"), "\xEF\xBF\xBD"},
      {"\t", "\t"},
      {QString(QChar(0xD83D)), ""},
      {QString(QChar(0xDE00)) + "a", ""},
      {QString(QChar(0x01)), ""},
      {QString(QChar(0x7F)), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key.toStdString());
    Document doc;
    RichEdit edit(doc);
    edit.document().SetText("<>");
    edit.SetSelStart(1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c.key);
    QApplication::sendEvent(&edit, &press);
    EXPECT_EQ(edit.document().Text(), "<" + c.typed + ">");
    EXPECT_EQ(edit.SelStart(), 1 + static_cast<int64_t>(c.typed.size()));
  }
}

TEST(RichEdit, SelectionRtfAndRecolouringInPlace) {
  Document doc;
  RichEdit edit(doc);
  edit.document().SetText("one\r\ntwo <b> three\r\nfour");
  edit.SetSelStart(5);
  edit.SetSelLength(3);
  edit.SetSelRtf(Rtf("\\cf1\\b0\\i0\\b\\cf3 <p>\\cf1\\b0\\i0\\cf1 \r\\par x"));
  EXPECT_EQ(edit.document().Text(), "one\r\n<p>\r\nx <b> three\r\nfour");
  EXPECT_EQ(edit.SelStart(), 11);
  EXPECT_EQ(edit.SelLength(), 0);
  EXPECT_EQ(edit.document().StyleAtPosition(5), kTag);
  EXPECT_EQ(edit.document().StyleAtPosition(10), kNormal);
  EXPECT_EQ(edit.document().StyleAtPosition(13), TextStyle{}) << "the rest of the line keeps its style";

  // Recolouring a line in place: same text, new colours, no undo step, caret stays.
  edit.SetTextRtf(Rtf("a <b> c"));
  edit.SetSelStart(6);
  int moves = 0;
  QObject::connect(&edit, &RichEdit::SelChange, [&] { ++moves; });
  edit.document().SetRangeStyle(2, 3, kTag.color, kTag.bold, kTag.italic);
  EXPECT_EQ(edit.document().Text(), "a <b> c");
  EXPECT_EQ(edit.document().StyleAtPosition(3), kTag);
  EXPECT_EQ(edit.SelStart(), 6);
  EXPECT_EQ(moves, 0);
  EXPECT_FALSE(edit.document().CanUndo());

  edit.SetSelStart(2);
  edit.SetSelLength(3);
  edit.SetSelColor(255);
  edit.SetSelItalic(true);
  EXPECT_EQ(edit.document().StyleAtPosition(2), (TextStyle{255, false, true, true}));
  edit.document().SetRangeStyle(0, 7, 0, false, false);
  EXPECT_EQ(edit.document().StyleAtPosition(3), kNormal);
}

TEST(RichEdit, FindWithWholeWordAndMatchCase) {
  Document doc;
  RichEdit edit(doc);
  edit.document().SetText("Cat cat concat\r\ncat_x CAT\r\nthe end cat");
  struct Case {
    const char* text;
    int64_t start, end;
    bool whole, match;
    int64_t found;
  } cases[] = {
      {"cat", 0, -1, false, false, 0},  {"cat", 0, -1, false, true, 4},   {"cat", 5, -1, false, false, 11},
      {"cat", 5, -1, true, false, 22},  {"cat", 5, 24, true, false, -1},  {"cat", 23, -1, true, true, 35},
      {"t\r\ncat", 0, -1, false, false, 13}, {"concat\r\n", 0, -1, true, false, 8}, {"dog", 0, -1, false, false, -1},
      {"", 0, -1, false, false, -1},    {"end cat", 30, -1, true, false, 31},
  };
  for (const Case& c : cases)
    EXPECT_EQ(edit.document().Find(c.text, c.start, c.end, c.whole, c.match), c.found) << c.text << " from " << c.start;
}

TEST(RichEdit, LastOccurrenceBeforeAPosition) {
  Document doc;
  RichEdit edit(doc);
  std::string text = "<!-- a -->\r\n";
  for (int i = 0; i < 3000; ++i) text += "plain line\r\n";
  text += "<!-- open\r\n" + std::string(5000, 'x') + "\r\nend";
  edit.document().SetText(text);
  int64_t end = edit.document().TextLength();
  EXPECT_EQ(edit.document().LastPositionOf("<!--", end), static_cast<int64_t>(text.find("<!-- open")));
  EXPECT_EQ(edit.document().LastPositionOf("-->", end), 7);
  EXPECT_EQ(edit.document().LastPositionOf("-->", end, 8), -1);
  EXPECT_EQ(edit.document().LastPositionOf("<!--", 3), -1) << "an occurrence must end before the position";
  EXPECT_EQ(edit.document().LastPositionOf("line", end), static_cast<int64_t>(text.rfind("line")));
}

TEST(RichEdit, ScrollingByLines) {
  Document doc;
  RichEdit edit(doc);
  edit.resize(300, 200);
  std::string text;
  for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + " with some words to wrap when it must\r\n";
  edit.document().SetText(text);
  edit.show();
  QApplication::processEvents();
  EXPECT_EQ(edit.FirstVisibleLine(), 0);
  edit.LineScroll(40);
  EXPECT_EQ(edit.FirstVisibleLine(), 40);
  edit.LineScroll(-15);
  EXPECT_EQ(edit.FirstVisibleLine(), 25);
  edit.SetWordWrap(true);
  QApplication::processEvents();
  int top = edit.FirstVisibleLine();
  edit.LineScroll(3);
  QApplication::processEvents();
  EXPECT_EQ(edit.FirstVisibleLine(), top + 3) << "with wrapping a line may take several display lines";
  edit.SetRedraw(false);
  EXPECT_FALSE(edit.viewport()->updatesEnabled());
  edit.SetRedraw(true);
  EXPECT_TRUE(edit.viewport()->updatesEnabled());
}

TEST(RichEdit, RunsReachTheScreen) {
  Document doc;
  RichEdit edit(doc);
  edit.resize(400, 200);
  edit.SetTextRtf("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs28 \\cf1 WWWW\\cf0  WWWW}");
  edit.show();
  QApplication::processEvents();
  QImage image = edit.viewport()->grab().toImage();
  int red = 0, black = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
      if (c.red() < 60 && c.green() < 60 && c.blue() < 60) ++black;
    }
  EXPECT_GT(red, 20);
  EXPECT_GT(black, 20);
}

// Painting installs the runs in the widget's layouts; that must never count as a change
// of the text (the document would turn dirty on every repaint) nor disturb the next
// edit's report.
TEST(RichEdit, PaintingIsNoChange) {
  Document doc;
  RichEdit edit(doc);
  edit.resize(400, 300);
  std::string rtf = kRtfHead;
  for (int i = 0; i < 200; ++i) rtf += "\\cf1\\b0\\i0\\b\\cf3 <p>\\cf1\\b0\\i0\\cf1 text\r\\par ";
  edit.SetTextRtf(rtf + "}");
  int changes = 0, moves = 0;
  QObject::connect(&edit, &RichEdit::Changed, [&] { ++changes; });
  QObject::connect(&edit, &RichEdit::SelChange, [&] { ++moves; });
  edit.show();
  QApplication::processEvents();
  edit.LineScroll(100);
  QApplication::processEvents();
  edit.viewport()->repaint();
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(moves, 0);
  edit.SetSelStart(edit.document().LineIndex(150) + 3);
  Type(edit, "x");
  QApplication::processEvents();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(edit.document().GetLine(150), "<p>xtext");
  EXPECT_EQ(edit.document().StyleAtPosition(edit.document().LineIndex(150)), kTag);
  EXPECT_EQ(edit.document().StyleAtPosition(edit.document().LineIndex(150) + 4), kNormal);
  EXPECT_EQ(edit.document().StyleAtPosition(edit.document().LineIndex(10)), kTag) << "lines painted before keep their runs";
}

// A long line is laid out in pieces of a few KB; positions, selections, line operations
// and the caret's keys count across the cuts exactly as within a short line.
void Press(RichEdit& edit, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(&edit, &press);
}

TEST(RichEdit, PositionsAndSelectionsAcrossTheCutsOfALongLine) {
  Document doc;
  RichEdit edit(doc);
  edit.resize(500, 300);
  edit.show();
  const std::string row = "<td class=\"c\">\xC3\xA9t\xC3\xA9</td>";  // é takes two bytes
  std::string line;
  while (line.size() < 40000) line += row;
  line += "\xC3\xA9";
  const std::string text = "first\r\n" + line + "\r\nlast";
  edit.document().SetText(text);
  const int64_t start = 7, end = start + static_cast<int64_t>(line.size());
  EXPECT_EQ(edit.document().LineCount(), 3);
  EXPECT_EQ(edit.document().LineIndex(1), start);
  EXPECT_EQ(edit.document().LineLength(start + 20000), static_cast<int64_t>(line.size()));
  EXPECT_EQ(edit.document().LineIndex(2), end + 2);
  EXPECT_EQ(edit.document().GetLine(1), line);
  auto boundary = [&](int64_t at) {  // the start of the character holding a byte
    while (at > 0 && (static_cast<unsigned char>(text[static_cast<size_t>(at)]) & 0xC0) == 0x80) --at;
    return at;
  };
  for (int64_t at = 0; at <= static_cast<int64_t>(text.size()); at += 331) {
    EXPECT_EQ(edit.document().LineFromChar(at), at < start ? 0 : at <= end + 1 ? 1 : 2) << at;
    edit.SetSelStart(at);
    ASSERT_EQ(edit.SelStart(), boundary(at)) << at;
    edit.SetSelLength(9001);
    int64_t to = boundary(std::min<int64_t>(edit.SelStart() + 9001, static_cast<int64_t>(text.size())));
    if (to == end + 1) to = end;  // never between CR and LF
    ASSERT_EQ(edit.SelStart() + edit.SelLength(), to) << at;
    ASSERT_TRUE(edit.SelText() == text.substr(static_cast<size_t>(edit.SelStart()), static_cast<size_t>(to - edit.SelStart()))) << at;
  }
  EXPECT_EQ(edit.document().Find("</td><td class", start + 12000, -1, false, true), static_cast<int64_t>(text.find("</td><td class", 12007)));

  for (bool wrap : {false, true}) {
    SCOPED_TRACE(wrap ? "word wrap" : "no wrap");
    edit.SetWordWrap(wrap);
    // Right walks the line one character at a time, End and Home reach its ends.
    edit.SetSelStart(start);
    for (int64_t at = start; at < end; at += (static_cast<unsigned char>(text[static_cast<size_t>(at)]) >= 0xC0) ? 2 : 1) {
      ASSERT_EQ(edit.SelStart(), at);
      Press(edit, Qt::Key_Right);
    }
    EXPECT_EQ(edit.SelStart(), end);
    Press(edit, Qt::Key_Left);
    EXPECT_EQ(edit.SelStart(), end - 2) << "back over the last é";
    if (!wrap) {
      Press(edit, Qt::Key_Home);
      EXPECT_EQ(edit.SelStart(), start);
      Press(edit, Qt::Key_End);
      EXPECT_EQ(edit.SelStart(), end);
      // The pieces join without a gap: in a fixed-width font every character moves the caret
      // as far as the one before.
      edit.SetSelStart(start);
      int width = -1;
      for (int64_t at = start + 3000; at < start + 14000; ++at) {
        if (static_cast<unsigned char>(text[static_cast<size_t>(at)]) >= 0x80) continue;
        edit.SetSelStart(at);
        int x = edit.cursorRect().x() + edit.horizontalScrollBar()->value();
        edit.SetSelStart(at + 1);
        int step = edit.cursorRect().x() + edit.horizontalScrollBar()->value() - x;
        if (width < 0) width = step;
        ASSERT_NEAR(step, width, 1) << at;
      }
    } else {
      // Down passes every row of the line and arrives in the last line.
      edit.SetSelStart(start);
      int64_t before = edit.SelStart();
      int rows = 0;
      while (edit.CaretLine() == 1 && rows < 5000) {
        Press(edit, Qt::Key_Down);
        ASSERT_GT(edit.SelStart(), before);
        before = edit.SelStart();
        ++rows;
      }
      EXPECT_EQ(edit.CaretLine(), 2);
      EXPECT_GT(rows, 40000 * 8 / 500) << "the line takes many rows";
    }
  }

  // Shift+Right grows a selection over several cuts a character at a time; what replaces it
  // goes in whole, and undo brings the selected text back exactly.
  edit.SetWordWrap(false);
  edit.SetSelStart(start + 5000);
  const int64_t anchor = edit.SelStart();
  for (int k = 0; k < 2500; ++k) Press(edit, Qt::Key_Right, Qt::ShiftModifier);
  ASSERT_EQ(edit.SelStart(), anchor);
  const int64_t selected = edit.SelLength();
  EXPECT_GT(selected, 2500) << "the two-byte characters count two";
  EXPECT_TRUE(edit.SelText() == text.substr(static_cast<size_t>(anchor), static_cast<size_t>(selected)));
  EXPECT_NE(static_cast<unsigned char>(text[static_cast<size_t>(anchor + selected)]) & 0xC0, 0x80)
      << "the selection ends at a character's start";
  Type(edit, "Z");
  EXPECT_EQ(edit.document().TextRange(anchor - 1, anchor + 2), text.substr(static_cast<size_t>(anchor - 1), 1) + "Z" +
                                                        text.substr(static_cast<size_t>(anchor + selected), 1));
  EXPECT_EQ(edit.document().TextLength(), static_cast<int64_t>(text.size()) - selected + 1);
  edit.Undo();
  EXPECT_TRUE(edit.document().Text() == text) << "one undo takes the typed character back out and the selection in";

  // Typing and erasing at many places, cuts among them, change just those characters.
  std::string expected = text;
  for (int64_t at = start + 4000; at < end; at += 4093) {
    edit.SetSelStart(boundary(at));
    int64_t caret = edit.SelStart();
    Type(edit, "XY");
    Press(edit, Qt::Key_Backspace);
    expected.insert(static_cast<size_t>(caret), "X");
  }
  EXPECT_EQ(edit.document().Text(), expected);
}

// The line and paragraph separators are characters inside a row, with or without word wrap:
// the text after them stays on their row, and the next line starts one row lower.
TEST(RichEdit, SeparatorsStayInTheirRow) {
  Document doc;
  RichEdit edit(doc);
  edit.resize(500, 300);
  edit.show();
  const std::string text = "ab\xE2\x80\xA8" "cd\xE2\x80\xA9" "ef\r\nnext";
  edit.document().SetText(text);
  EXPECT_EQ(edit.document().Text(), text);
  EXPECT_EQ(edit.document().LineCount(), 2);
  for (bool wrap : {false, true}) {
    SCOPED_TRACE(wrap ? "word wrap" : "no wrap");
    edit.SetWordWrap(wrap);
    edit.SetSelStart(0);
    const QRect first = edit.cursorRect();
    for (int64_t at : {5, 6, 10, 12}) {
      edit.SetSelStart(at);
      EXPECT_EQ(edit.cursorRect().y(), first.y()) << at;
      EXPECT_GT(edit.cursorRect().x(), first.x()) << at;
    }
    edit.SetSelStart(edit.document().LineIndex(1));
    EXPECT_EQ(edit.cursorRect().y(), first.y() + first.height()) << "the next line is the next row";
  }
}

// Text dragged in from another program goes where it is dropped.
TEST(RichEdit, DroppedTextGoesWhereItIsDropped) {
  Document doc;
  RichEdit edit(doc);
  edit.resize(400, 200);
  edit.document().SetText("first line\r\nsecond line");
  edit.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
  edit.SetSelStart(edit.document().LineIndex(1));
  QPoint at = edit.cursorRect().center();
  QMimeData data;
  data.setText("dropped\n");
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit.viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit.viewport(), &drop);
  EXPECT_EQ(edit.document().Text(), "first line\r\ndropped\r\nsecond line");
  EXPECT_EQ(edit.SelText(), "dropped\r\n") << "the dropped text is selected";
}

// An idle editor paints nothing, whatever is in view. An empty line in a colour of its own
// (the template has one after <BODY>) once made every paint ask for the next.
TEST(RichEditIdle, PaintsNothingOnceShown) {
  Document doc;
  RichEdit edit(doc);
  edit.resize(400, 200);
  edit.SetTextRtf(Rtf("\\cf1\\b0\\i0\\b\\cf3 <BODY>\\cf1\\b0\\i0\\cf1 \r\\par \r\\par "
                      "\\cf1\\b0\\i0\\b\\cf3 </BODY>\\cf1\\b0\\i0\\cf1 \r\\par "));
  edit.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
  EXPECT_EQ(PaintsWhileIdle(edit.viewport()), 0) << "with an empty line in view";
  edit.SetSelStart(edit.document().LineIndex(1));
  Type(edit, "x\n");
  EXPECT_EQ(PaintsWhileIdle(edit.viewport()), 0) << "after typing on it";
  edit.SetWordWrap(true);
  EXPECT_EQ(PaintsWhileIdle(edit.viewport()), 0) << "with word wrap";
}

// Typing, moving the caret and the caret's blink repaint the page's own pixels and nothing
// of the window behind it: the page paints every pixel it is asked for.
TEST(RichEditIdle, RepaintsLeaveTheWindowBehindAlone) {
  struct Counted : QWidget {
    int paints = 0;
    void paintEvent(QPaintEvent*) override { ++paints; }
  };
  Document doc;
  Counted window;
  window.resize(420, 220);
  auto* edit = new RichEdit(doc, &window);
  edit->setGeometry(10, 10, 400, 200);
  edit->document().SetText("<BODY>\r\n\r\nsome text\r\n</BODY>");
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  edit->setFocus();
  PaintsWhileIdle(&window);
  window.paints = 0;
  edit->SetSelStart(edit->document().LineIndex(2));
  Type(*edit, "x");
  QTest::keyClick(edit, Qt::Key_Down);
  QTest::keyClick(edit, Qt::Key_End);
  QTest::qWait(std::max(QApplication::cursorFlashTime(), 200) * 2);  // two blinks at least
  EXPECT_EQ(window.paints, 0);
}

// The same on a real X server of its own (Xvfb): the test above runs again in a child on the
// xcb platform.
TEST(RichEditIdle, PaintsNothingOnAnXServer) {
  if (QStandardPaths::findExecutable("Xvfb").isEmpty()) GTEST_SKIP() << "needs Xvfb (scripts/setup-deps installs it)";
  XServer x;
  ASSERT_FALSE(x.display().isEmpty()) << "no free X display";
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("DISPLAY", x.display());
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=RichEditIdle.PaintsNothingOnceShown"});
  ASSERT_TRUE(child.waitForFinished(120000));
  QString output = QString::fromLocal8Bit(child.readAll());
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// Random edits through the widget keep the line table right: every line's byte offset
// and length match the text, and coloured characters keep their colour (undo gives the
// text back, in the style before it).
void ExpectLinesMatchText(const RichEdit& edit) {
  std::string text = edit.document().Text();
  EXPECT_EQ(edit.document().TextLength(), static_cast<int64_t>(text.size()));
  int64_t start = 0;
  for (int line = 0; line < edit.document().LineCount(); ++line) {
    size_t end = text.find("\r\n", static_cast<size_t>(start));
    if (end == std::string::npos) end = text.size();
    ASSERT_EQ(edit.document().LineIndex(line), start) << line;
    ASSERT_EQ(edit.document().LineLength(start), static_cast<int64_t>(end) - start) << line;
    start = static_cast<int64_t>(end) + 2;
  }
}

TEST(RichEdit, LineTableFollowsRandomEdits) {
  Document doc;
  RichEdit edit(doc);
  std::string rtf = kRtfHead;
  for (int i = 0; i < 300; ++i) rtf += "a\\cf1\\b0\\i0\\b\\cf3 T\\cf1\\b0\\i0\\cf1 b\xC3\xA9\r\\par ";
  edit.SetTextRtf(rtf + "}");
  const std::string original = edit.document().Text();
  std::string expected = original;
  std::mt19937 rng(3);
  const std::string pieces[] = {"x", "\r\n", "yy\r\nz", "\xE2\x82\xAC", "", "\r\n\r\n"};
  for (int step = 0; step < 400; ++step) {
    edit.SetSelStart(std::uniform_int_distribution<int64_t>(0, edit.document().TextLength())(rng));
    edit.SetSelLength(std::uniform_int_distribution<int64_t>(0, 6)(rng));
    // The control keeps a selection off the middle of a character and of a CR LF.
    int64_t start = edit.SelStart(), length = edit.SelLength();
    const std::string& piece = pieces[std::uniform_int_distribution<size_t>(0, std::size(pieces) - 1)(rng)];
    edit.SetSelText(piece);
    expected.replace(static_cast<size_t>(start), static_cast<size_t>(length), piece);
  }
  ASSERT_EQ(edit.document().Text(), expected);
  ExpectLinesMatchText(edit);
  for (size_t at = expected.find('T'); at != std::string::npos; at = expected.find('T', at + 1))
    EXPECT_EQ(edit.document().StyleAtPosition(static_cast<int64_t>(at)), kTag) << at;
  while (edit.document().CanUndo()) edit.Undo();
  EXPECT_EQ(edit.document().Text(), original) << "undone step by step, the text is the first one again";
  ExpectLinesMatchText(edit);
  for (size_t at = original.find('T'); at != std::string::npos; at = original.find('T', at + 1))
    ASSERT_EQ(edit.document().StyleAtPosition(static_cast<int64_t>(at)), kTag) << "and in its colours " << at;
}

}  // namespace
