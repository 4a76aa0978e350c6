#pragma once
#include "platform/rich_edit_lines.h"
#include "platform/rtf_reader.h"

#include <QPlainTextEdit>
#include <QTextCharFormat>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FontSpec;

// The editor control: a QPlainTextEdit whose colours are kept as style runs (colour,
// bold, italic over a range of characters), installed from the RTF the colour engine
// writes. The plain text is the document; colouring never changes a character of it.
//
// Positions are byte offsets into the UTF-8 text as Text() gives it, where every line
// end is CR LF and counts as two. Lines are 0-based. Per-keystroke work does not grow
// with the document: no call made per key or per selection change copies the whole text.
//
// The runs live in a line table beside the widget's document and reach the screen only
// for the lines being painted (QTextLayout::setFormats), which touches neither the text
// nor the undo stack. Text arriving by typing, pasting or SetSelText takes the style of
// the character before it (at a line start, that of the previous line end).
class RichEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit RichEdit(QWidget* parent = nullptr);
  ~RichEdit() override;

  // Whole content. Each setter replaces everything (no need to clear first), empties
  // the undo history and puts the caret at the start. Any line end (CR LF, CR, LF) in
  // a text given to the control becomes a CR LF.
  std::string Text() const;                  // lines joined by CR LF
  void SetText(const std::string& text);     // plain text in the normal (default) style
  // Text and runs from an RTF document; the font of its first character (name and
  // size) becomes the control's font. Anything that is not RTF is set as plain text.
  void SetTextRtf(const std::string& rtf);

  // Selection.
  int64_t SelStart() const;
  void SetSelStart(int64_t position);        // collapses the selection there
  int64_t SelLength() const;
  void SetSelLength(int64_t length);         // from SelStart
  std::string SelText() const;
  void SetSelText(const std::string& text);  // replaces the selection in the style at the caret
  void SetSelRtf(const std::string& rtf);    // replaces the selection; the caret ends after it
  void SetSelColor(uint32_t color);          // red + 256 * green + 65536 * blue
  void SetSelBold(bool on);
  void SetSelItalic(bool on);

  // Font of the whole control (colours and bold/italic stay per run).
  void SetEditorFont(const FontSpec& font);
  FontSpec EditorFont() const;
  // Word wrap at the window edge on, or off (one display line per line).
  void SetWordWrap(bool on);

  // Line operations. Where a position or line of -1 is accepted, it means the caret's.
  int LineCount() const;
  int64_t LineIndex(int line) const;         // first character of a line; -1 beyond the last
  int64_t LineLength(int64_t position) const;  // length of the line holding it, without the CR LF
  std::string GetLine(int line) const;       // the line's text without its line end
  int LineFromChar(int64_t position) const;  // -1 asks for the caret's line
  int FirstVisibleLine() const;
  void LineScroll(int lines);

  // Repainting off while many changes are made; on again shows the caret and repaints.
  void SetRedraw(bool on);

  // Finds `text` in [start, end) (end -1: the end of the text); -1 when absent.
  // Without matchCase ASCII letters match either case; a whole word is not preceded or
  // followed by a letter, digit or underscore (any non-ASCII character counts as a letter).
  int64_t Find(const std::string& text, int64_t start, int64_t end, bool wholeWord, bool matchCase) const;

  bool CanUndo() const;
  void Undo();

  // Additions for the editor's line operations, none of which moves the selection.

  // Total length of Text() in bytes, without building it.
  int64_t TextLength() const;
  // The text of [start, end) with CR LF line ends.
  std::string TextRange(int64_t start, int64_t end) const;
  // Start of the last occurrence of `needle` (a text without line ends) that starts at
  // or after `from` and ends at or before `before`; -1 when there is none. The search
  // runs backwards from `before` line by line; for "<!--" and "-->" it skips the lines
  // that hold neither.
  int64_t LastPositionOf(std::string_view needle, int64_t before, int64_t from = 0) const;
  // Gives [start, start + length) one colour, without bold and italics when told so.
  void SetRangeStyle(int64_t start, int64_t length, uint32_t color, bool bold, bool italic);
  // Replaces [start, start + length) by an RTF document (or plain text) without moving
  // the selection; when the text stays the same only its colours change, which leaves
  // the undo history alone.
  void ReplaceRangeRtf(int64_t start, int64_t length, const std::string& rtf);

  // For tests and benchmarks: the style of the character at a position.
  RtfStyle StyleAtPosition(int64_t position) const;

 signals:
  // The text changed, by the user or the program (installing colours counts).
  void Changed();
  // The caret or the selection moved.
  void SelChange();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void OnContentsChange(int position, int removed, int added);
  void OnCursorMoved();
  void RebuildLines();
  LineInfo DescribeBlock(const QTextBlock& block) const;
  void Install(std::string_view text, const std::vector<RtfRun>& runs);
  // Replaces the UTF-16 range [from, to) by the content and returns its UTF-16 length.
  int ReplaceRange(int from, int to, const RtfContent& content);
  void Restyle(int from, int to, const std::function<RtfStyle(const RtfStyle&)>& change);
  void ApplyVisibleRuns();
  void ApplyRuns(const QTextBlock& block, LineInfo& info);

  static uint32_t StyleKey(const RtfStyle& style);
  uint16_t StyleIndex(const RtfStyle& style);
  int64_t ByteOfPosition(int position) const;
  int PositionOfByte(int64_t offset) const;

  LineTable lines_;
  std::vector<RtfStyle> styles_;
  std::vector<QTextCharFormat> formats_;
  std::unordered_map<uint32_t, uint16_t> styleIndex_;
  bool installing_ = false;    // the widget's own change reports are not needed
  int quiet_ = 0;              // Changed is sent once by the caller
  int lastAnchor_ = -1, lastPosition_ = -1;
};
