// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/document/text_model.h"
#include "editor/document/undo_stack.h"
#include "platform/rtf_reader.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QRegion>
#include <QTextCharFormat>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FontSpec;
class QTextLayout;

// The editor control: an editing view of its own over a TextModel, whose colours are kept
// as style runs (colour, bold, italic over a range of bytes), installed from the RTF the
// colour engine writes. The plain text is the document; colouring never changes a character.
//
// Positions are byte offsets into the UTF-8 text as Text() gives it, where every line end
// is CR LF and counts as two. Lines are 0-based. Only what is on screen is laid out, and
// each piece of a long line (an entry of the model) is laid out on its own, so the cost of
// a key or a paint depends on what is shown, not on the length of the line or the document.
// Text arriving by typing, pasting or SetSelText takes the style of the character before it
// (at a line start, that of the previous line end).
class RichEdit : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit RichEdit(QWidget* parent = nullptr);
  ~RichEdit() override;

  // Whole content. Each setter replaces everything (no need to clear first), empties
  // the undo history and puts the caret at the start. Any line end (CR LF, CR, LF) in
  // a text given to the control becomes a CR LF.
  std::string Text() const;                  // lines joined by CR LF
  // Plain text in the normal (default) style. A large text goes in a slice at a time, with
  // `step` called in between (to let the window paint).
  void SetText(std::string_view text, const std::function<void()>& step = {});
  // Adds plain text at the end, in the normal style and without an undo step: a large text
  // installed a slice at a time (each cut by SliceEnd).
  void AppendText(std::string_view text);
  // Room for a text of so many bytes, made at once.
  void ReserveText(size_t bytes) { model_.Reserve(bytes); }
  static constexpr size_t kSlice = 1 << 20;
  // Text and runs from an RTF document; the font of its first character (name and
  // size) becomes the control's font. Anything that is not RTF is set as plain text.
  void SetTextRtf(const std::string& rtf);
  // The runs of an RTF document laid over the text from `start` on, when the document's
  // text is the control's text there: the length it covers, or -1 (and nothing changed)
  // when the texts differ. For colouring a large text piece by piece.
  int64_t ApplyRtfColours(int64_t start, const RtfContent& content);

  // Whether a key's text is typed: every character of it can be shown (a tab counts;
  // control characters and half characters do not).
  static bool Typable(const QString& keyText);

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
  // Removes the character after the caret, as the Delete key does (nothing at the end).
  void DeleteNextCharacter();

  // Font of the whole control (colours and bold/italic stay per run).
  void SetEditorFont(const FontSpec& font);
  FontSpec EditorFont() const;
  // Word wrap at the window edge on, or off (one display line per line).
  void SetWordWrap(bool on);
  bool WordWrap() const { return wrap_; }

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
  // Undoes the last change. The text it brings back (or the place where it took text away)
  // is left as [RestoredStart(), + RestoredLength()) for the colouring to recolour.
  void Undo();
  void Redo();
  int64_t RestoredStart() const { return restoredStart_; }
  int64_t RestoredLength() const { return restoredLength_; }

  // Whether the text differs from the one last marked as saved: typing a character and
  // undoing it leaves the text unmodified. A whole new text (SetText) is modified until
  // marked; colours never count.
  bool Modified() const { return !undo_.AtSaved(); }
  void SetModified(bool modified);

  // Told of every change of the text, in the store's counting (one '\n' per line end):
  // [at, at + removed) became `inserted`. For the recovery journal; cheap when unset.
  using EditListener = std::function<void(size_t at, size_t removed, std::string_view inserted)>;
  void SetEditListener(EditListener listener) { editListener_ = std::move(listener); }
  // The text in the store's counting, as the listener counts it.
  std::string StoreText() const { return model_.Bytes(0, model_.Size()); }
  size_t StoreSize() const { return model_.Size(); }

  // Additions for the editor's line operations, none of which moves the selection.

  // Total length of Text() in bytes, without building it.
  int64_t TextLength() const;
  // The text of [start, end) with CR LF line ends.
  std::string TextRange(int64_t start, int64_t end) const;
  // Start of the last occurrence of `needle` (a text without line ends) that starts at or
  // after `from` and ends at or before `before`; -1 when there is none. Without matchCase
  // ASCII letters match either case. Comment marks and the tags of the format panel are
  // found through the places that hold them, any other text by reading back from `before`.
  int64_t LastPositionOf(std::string_view needle, int64_t before, int64_t from = 0, bool matchCase = true) const;
  // Gives [start, start + length) one colour, without bold and italics when told so.
  void SetRangeStyle(int64_t start, int64_t length, uint32_t color, bool bold, bool italic);
  // Replaces [start, start + length) by an RTF document (or plain text) without moving
  // the selection; when the text stays the same only its colours change, which leaves
  // the undo history alone.
  void ReplaceRangeRtf(int64_t start, int64_t length, const std::string& rtf);
  // Gives [start, start + length) the control's default style (plain, the text colour),
  // reported as installed colours are.
  void SetRangePlain(int64_t start, int64_t length);
  // Replaces the whole text by `text` as one undoable change: only the stretch between
  // the parts both texts share at their start and at their end is replaced, so the
  // selection and the colours elsewhere stay.
  void ReplaceWholeText(const std::string& text);

  // For tests and benchmarks: the style of the character at a position.
  RtfStyle StyleAtPosition(int64_t position) const;

  // The caret's rectangle in viewport coordinates.
  QRect cursorRect() const;
  void ensureCursorVisible();

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 signals:
  // The text changed, by the user or the program (installing colours counts).
  void Changed();
  // The caret or the selection moved.
  void SelChange();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  // A laid-out entry: its text, the byte offset of each UTF-16 unit (when not all ASCII)
  // and its display rows.
  struct Layout {
    std::unique_ptr<QTextLayout> layout;
    std::vector<int32_t> byteOfUnit;  // empty: unit k is byte k
    int32_t bytes = 0;
    qreal width = 0;  // to the end of its text (where the next piece of the line goes on)
    int rows = 1;
    int UnitOf(int32_t byte) const;
    int32_t ByteOf(int unit) const;
  };
  // Where an entry is: its index, where it starts, and (for a piece that goes on a line
  // laid out before it) how far right it is drawn.
  struct Placed {
    size_t entry = 0;
    EntryTable::Place start;
    qreal x = 0;
  };

  // ---- editing (rich_edit.cpp)
  // Replaces store bytes [from, to) by `text` (runs as TextModel::Replace takes them),
  // records the undo step and moves the caret and the anchor with the text.
  void Edit(size_t from, size_t to, std::string_view text, const StyleRuns* runs, UndoStep::Kind kind);
  void Install(std::string_view text, const std::vector<RtfRun>& runs);
  void ApplyUndoStep(UndoStep& step, bool undo);
  StyleRuns RunsOf(std::string_view text, const std::vector<RtfRun>& runs);
  uint16_t StyleIndex(const RtfStyle& style);
  static uint32_t StyleKey(const RtfStyle& style);
  void Restyle(size_t from, size_t to, const std::function<RtfStyle(const RtfStyle&)>& change);
  void SetSelection(size_t anchor, size_t caret, bool showCaret = true);
  // Moves the selection and repaints the rows of the old one and of the new one.
  void Select(size_t anchor, size_t caret);
  size_t SelectionStart() const { return std::min(anchor_, caret_); }
  size_t SelectionEnd() const { return std::max(anchor_, caret_); }
  // Sends Changed (when the text changed) and SelChange (when the caret or the anchor moved).
  void Notify(bool textChanged);
  std::string StoreTextOf(std::string_view text) const;

  // ---- view (rich_edit_view.cpp)
  const Layout& LayoutOf(size_t entry);
  // How far right of its line's start a piece is drawn (0 with word wrap).
  qreal XInLine(const EntryTable::Place& start) const;
  bool StartsLine(size_t entry) const;
  int64_t FirstRowOf(size_t entry) const;
  void ForgetLayouts();
  void Relayout(bool widths);  // the wrapping or the width changed; with `widths` the font
  int32_t EstimateRows(int32_t width, int32_t bytes, bool lineStart) const;
  int VisibleRows() const;
  qreal TextWidth() const;
  void UpdateScrollBars();
  void SetTopRow(int64_t row);
  // The entry the caret is drawn in for a store offset, and its unit there.
  Placed PlaceOfOffset(size_t offset, int* unit);
  int64_t RowOfOffset(size_t offset);
  qreal XOfOffset(size_t offset);
  size_t OffsetAt(int64_t row, qreal x);
  size_t OffsetAtPoint(const QPoint& point);
  QRect CaretRect(size_t offset);
  void PaintEntry(QPainter& painter, const Placed& placed, qreal top, const QRect& clip);
  void RepaintCaret();
  // Repaints display rows [top, bottom] where they are on screen, or (while repainting is
  // off) notes them for when it is on again.
  void RepaintRows(int64_t top, int64_t bottom);
  // The rows of the entries holding store offsets [from, to], or from there down.
  void RepaintRange(size_t from, size_t to, bool below = false);
  void RepaintAll();

  // ---- input (rich_edit_input.cpp)
  bool HandleEditingKey(QKeyEvent* event);
  bool HandleMovementKey(QKeyEvent* event);
  size_t NextCharacter(size_t offset);
  size_t PreviousCharacter(size_t offset);
  size_t NextWord(size_t offset) const;
  size_t PreviousWord(size_t offset) const;
  std::pair<size_t, size_t> WordAt(size_t offset) const;
  size_t RowStartOffset(size_t offset);
  size_t RowEndOffset(size_t offset);
  void MoveCaret(size_t offset, bool extend);
  void InsertTyped(const std::string& text);
  void CopyToClipboard(bool primary) const;
  void PasteFrom(bool primary, size_t at, bool atPoint);
  void StartBlinking();
  void AutoScroll();

  TextModel model_;
  UndoStack undo_;
  EditListener editListener_;
  std::vector<RtfStyle> styles_;
  std::vector<QTextCharFormat> formats_;
  std::unordered_map<uint32_t, uint16_t> styleIndex_;
  std::pair<uint32_t, uint16_t> recentStyles_[16] = {};  // key + 1 (0: empty) and its index

  size_t caret_ = 0, anchor_ = 0;  // store offsets
  qreal goalX_ = -1;                // the column Up and Down keep
  int64_t lastAnchor_ = 0, lastCaret_ = 0;  // as SelChange last reported them
  int64_t restoredStart_ = 0, restoredLength_ = 0;

  bool wrap_ = false;
  int64_t topRow_ = 0;
  int xOffset_ = 0;
  qreal documentWidth_ = 0;
  int lineHeight_ = 16;
  qreal charWidth_ = 8;
  qreal tabStop_ = 48;
  int laidWidth_ = -1;  // the wrapping width the layouts were made for
  int updatingBars_ = 0;
  bool rowsChanged_ = false, barsChanged_ = false, painting_ = false;
  std::unordered_map<uint32_t, std::list<std::pair<uint32_t, Layout>>::iterator> layoutIndex_;
  std::list<std::pair<uint32_t, Layout>> layouts_;  // most recently used first
  size_t cachedBytes_ = 0;

  bool redraw_ = true;
  QRegion pendingRepaint_;
  QBasicTimer blink_, scrollTimer_, clickTimer_;
  bool caretShown_ = true;
  bool selecting_ = false, dragPending_ = false, droppedInside_ = false;
  QPoint pressPoint_, lastMouse_;
  size_t dropOffset_ = static_cast<size_t>(-1);  // where a drop would go, shown as a caret
};
