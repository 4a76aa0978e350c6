// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/document/document.h"
#include "editor/view/layout_cache.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QRegion>

#include <cstdint>
#include <functional>
#include <string>

struct FontSpec;

// The editor control `Rich`: a view over the document. It keeps the caret and the
// selection, lays out and paints only the rows on screen (each piece of a long line, an
// entry of the document's table, on its own), scrolls, and takes the keyboard, the mouse,
// input methods, the clipboard and drag and drop. The text, its colours and the undo history
// are the document's; whatever changes them, the view follows.
//
// Positions are byte offsets into the UTF-8 text as Document::Text() gives it, where every
// line end is CR LF and counts as two. Text arriving by typing, pasting or SetSelText takes
// the style of the character before it (at a line start, that of the previous line end).
class RichEdit : public QAbstractScrollArea, private DocumentListener {
  Q_OBJECT
 public:
  explicit RichEdit(Document& document, QWidget* parent = nullptr);
  ~RichEdit() override;
  Document& document() const { return doc_; }

  // Whether a key's text is typed: every character of it can be shown (a tab counts;
  // control characters and half characters do not).
  static bool Typable(const QString& keyText);

  // The TextRTF and SelRTF properties (rich_edit_rtf.cpp). Text and runs from an RTF
  // document, replacing everything (the undo history with it; the caret goes to the start);
  // the font of its first character (name and size) becomes the control's font. Anything
  // that is not RTF is set as plain text.
  void SetTextRtf(const std::string& rtf);
  // Replaces the selection by an RTF document (or plain text); the caret ends after it.
  void SetSelRtf(const std::string& rtf);

  // Selection.
  int64_t SelStart() const;
  void SetSelStart(int64_t position);        // collapses the selection there
  int64_t SelLength() const;
  void SetSelLength(int64_t length);         // from SelStart
  std::string SelText() const;
  void SetSelText(const std::string& text);  // replaces the selection in the style at the caret
  void SetSelColor(uint32_t color);          // red + 256 * green + 65536 * blue
  void SetSelBold(bool on);
  void SetSelItalic(bool on);
  // Removes the character after the caret, as the Delete key does (nothing at the end).
  void DeleteNextCharacter();
  // The selection in store offsets, as an undo step keeps it.
  Selection Selected() const { return {anchor_, caret_}; }
  // The line of the caret (EM_LINEFROMCHAR with -1).
  int CaretLine() const;

  // Font of the whole control (colours and bold/italic stay per run).
  void SetEditorFont(const FontSpec& font);
  FontSpec EditorFont() const;
  // Word wrap at the window edge on, or off (one display line per line).
  void SetWordWrap(bool on);
  bool WordWrap() const { return cache_.shape().wrap; }

  int FirstVisibleLine() const;
  void LineScroll(int lines);
  // Repainting off while many changes are made; on again shows the caret and repaints.
  void SetRedraw(bool on);

  // The document's undo and redo, giving back the selection the step had. The text an undo
  // brings back (or the place where it took text away) is left as [RestoredStart(),
  // + RestoredLength()) for the colouring to recolour.
  void Undo();
  void Redo();
  int64_t RestoredStart() const { return restoredStart_; }
  int64_t RestoredLength() const { return restoredLength_; }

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
  friend class RichEditAccessible;  // what a screen reader reads (rich_edit_accessible.cpp)
  using Layout = LayoutCache::Layout;
  // Where an entry is: its index, where it starts, and (for a piece that goes on a line
  // laid out before it) how far right it is drawn.
  struct Placed {
    size_t entry = 0;
    EntryTable::Place start;
    qreal x = 0;
  };

  // What the document tells.
  void TextEdited(const TextEdit& edit) override;
  void ColoursChanged(size_t from, size_t to) override;

  // ---- editing (rich_edit.cpp)
  // Replaces store bytes [from, to) by `text` as an undo step of `kind` (with `runs` over
  // its bytes, or in the style before it).
  void Edit(size_t from, size_t to, std::string_view text, const StyleRuns* runs, UndoStep::Kind kind);
  void Restyle(size_t from, size_t to, const std::function<TextStyle(const TextStyle&)>& change);
  void SetSelection(size_t anchor, size_t caret, bool showCaret = true);
  // Moves the selection and repaints the rows of the old one and of the new one.
  void Select(size_t anchor, size_t caret);
  size_t SelectionStart() const { return std::min(anchor_, caret_); }
  size_t SelectionEnd() const { return std::max(anchor_, caret_); }
  // Sends Changed (when the text changed, here or in the document meanwhile) and SelChange
  // (when the caret or the anchor moved).
  void Notify(bool textChanged);
  void ShowRestored(const std::optional<Document::Restored>& restored);
  std::string StoreTextOf(std::string_view text) const;
  StyleRuns RunsOfRtf(std::string_view text, const struct RtfContent& content);

  // ---- view (rich_edit_paint.cpp)
  const Layout& LayoutOf(size_t entry);
  LayoutCache::Shape CurrentShape() const;
  // How far right of its line's start a piece is drawn (0 with word wrap).
  qreal XInLine(const EntryTable::Place& start) const;
  bool StartsLine(size_t entry) const;
  int64_t FirstRowOf(size_t entry) const;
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

  Document& doc_;
  const TextModel& model_;  // the document's text and its table
  LayoutCache cache_;
  int ownEdits_ = 0;        // edits of the view's own under way: it reports them itself
  bool changedMeanwhile_ = false;

  size_t caret_ = 0, anchor_ = 0;  // store offsets
  qreal goalX_ = -1;                // the column Up and Down keep
  int64_t lastAnchor_ = 0, lastCaret_ = 0;  // as SelChange last reported them
  int64_t restoredStart_ = 0, restoredLength_ = 0;

  int64_t topRow_ = 0;
  int xOffset_ = 0;
  qreal documentWidth_ = 0;
  qreal charWidth_ = 8;
  int laidWidth_ = -1;  // the wrapping width the layouts were made for
  int updatingBars_ = 0;
  bool rowsChanged_ = false, barsChanged_ = false, painting_ = false;

  bool redraw_ = true;
  QRegion pendingRepaint_;
  QBasicTimer blink_, scrollTimer_, clickTimer_;
  bool caretShown_ = true;
  bool selecting_ = false, dragPending_ = false, droppedInside_ = false;
  QPoint pressPoint_, lastMouse_;
  size_t dropOffset_ = static_cast<size_t>(-1);  // where a drop would go, shown as a caret
};
