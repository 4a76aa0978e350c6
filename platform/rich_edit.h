#pragma once
// CONTRACT (to be implemented in rich_edit.cpp): the editor control of larkpad.
#include <QPlainTextEdit>

#include <cstdint>
#include <string>

struct FontSpec;

// The editor control: a QPlainTextEdit whose colours are kept as style runs (colour,
// bold, italic over a range of characters), installed from the RTF the colour engine
// writes. The plain text is the document; colouring never changes a character of it.
//
// Positions are byte offsets into the UTF-8 text as Text() gives it, where every line
// end is CR LF and counts as two. Lines are 0-based. Per-keystroke work does not grow
// with the document: no call made per key or per selection change copies the whole text.
class RichEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit RichEdit(QWidget* parent = nullptr);
  ~RichEdit() override;

  // Whole content.
  std::string Text() const;                  // lines joined by CR LF
  void SetText(const std::string& text);     // plain text in the normal (default) style
  void SetTextRtf(const std::string& rtf);   // text and runs from an RTF document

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

  // Line operations.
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
  int64_t Find(const std::string& text, int64_t start, int64_t end, bool wholeWord, bool matchCase) const;

  bool CanUndo() const;
  void Undo();

 signals:
  // The text changed, by the user or the program (installing colours counts).
  void Changed();
  // The caret or the selection moved.
  void SelChange();
};
