// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/view/rich_edit_accessible.h"

#include "editor/view/rich_edit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <string>

namespace {

// Translates between the document's byte offsets and the UTF-16 offsets of assistive technology,
// and lets a screen reader read, select and edit the text on that basis. Queries arrive at an
// interface object which the installed factory makes for a control; it turns the offsets into
// store offsets, asks the control or its text model, and converts the answer back. News goes the
// other way: two free functions turn an edit or a moved selection into Qt's accessibility events.
// Edits asked for by assistive technology go through the control's own selection and SetSelText.
constexpr size_t kChunk = 1 << 16;  // bytes looked at in one piece while counting

// The units of one UTF-8 byte: a lead of four bytes is two (a surrogate pair), every other
// lead one, a continuation none.
int UnitsOfByte(unsigned char c) {
  // Continuation bytes have the form 10xxxxxx. Since a character is charged to its lead byte
  // alone, text may be cut at any byte and the parts still add up: C3 A9 counts 1 + 0, F0 9F 98 80
  // counts 2 + 0 + 0 + 0.
  if ((c & 0xC0) == 0x80) return 0;
  return c >= 0xF0 ? 2 : 1;
}

}  // namespace

int AccessibleLength(std::string_view bytes) {
  int units = 0;
  for (char c : bytes) units += UnitsOfByte(static_cast<unsigned char>(c));
  return units;
}

// Counts piece by piece, so a long text is never copied as a whole. A piece may end inside a
// character, because the units hang on the lead byte. An offset past the end counts as the end;
// 70000 is counted as [0, 65536) and [65536, 70000).
int AccessibleOffsetOf(const TextStore& store, size_t offset) {
  offset = std::min(offset, store.Size());
  int units = 0;
  std::string scratch;
  for (size_t at = 0; at < offset; at += kChunk) units += AccessibleLength(store.View(at, std::min(offset, at + kChunk), scratch));
  return units;
}

// The inverse walk: adds up units until the wanted count is reached at a lead byte. In "a", a
// four-byte character, "b", offset 1 gives byte 1, while offsets 2 and 3 both give byte 5, the
// "b".
size_t StoreOffsetOf(const TextStore& store, int accessibleOffset) {
  if (accessibleOffset <= 0) return 0;
  const size_t size = store.Size();
  int units = 0;
  std::string scratch;
  for (size_t at = 0; at < size; at += kChunk) {
    std::string_view bytes = store.View(at, std::min(size, at + kChunk), scratch);
    for (size_t i = 0; i < bytes.size(); ++i) {
      int step = UnitsOfByte(static_cast<unsigned char>(bytes[i]));
      // The offset lies before this character (or inside its surrogate pair): it starts here.
      if (step > 0 && units >= accessibleOffset) return at + i;
      units += step;
    }
  }
  // Reached for the offset just after the last character, which has no lead byte following it, and
  // for anything larger.
  return size;
}

// The control as assistive technology sees it.
class RichEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
 public:
  explicit RichEditAccessible(RichEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

  // The casts matter: each base class sits at its own address within the object, and the void
  // pointer carries no type by which Qt could correct it.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    // The defaults apply only while nobody has set a name or description on the widget; a set one
    // comes from the base class.
    if (kind == QAccessible::Name && Edit()->accessibleName().isEmpty())
      return QCoreApplication::translate("RichEdit", "Page");
    if (kind == QAccessible::Description && Edit()->accessibleDescription().isEmpty()) {
      const Document& document = Edit()->document();
      // The file name without its folders, so that the reader tells which document is open.
      return document.Untitled() ? QString() : QFileInfo(QString::fromStdString(document.Path())).fileName();
    }
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
  }

  // ---- selection and caret
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    // There is at most one selection, index 0. The two ends are put in order because the anchor
    // lies after the caret when the user selected backwards.
    if (index != 0 || Edit()->anchor_ == Edit()->caret_) return;
    *start = Units(std::min(Edit()->anchor_, Edit()->caret_));
    *end = Units(std::max(Edit()->anchor_, Edit()->caret_));
  }
  int selectionCount() const override { return Edit()->anchor_ == Edit()->caret_ ? 0 : 1; }
  // With one selection only, adding one replaces the present one.
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    // Removing the selection keeps the caret where it is and brings the anchor to it.
    if (index == 0) Edit()->SetSelection(Edit()->caret_, Edit()->caret_);
  }
  void setSelection(int index, int start, int end) override {
    if (index != 0) return;
    // The start becomes the anchor and the end the caret, so a start greater than the end gives a
    // backward selection.
    Edit()->SetSelection(Store(start), Store(end));
  }
  int cursorPosition() const override { return Units(Edit()->caret_); }
  void setCursorPosition(int position) override {
    size_t at = Store(position);
    Edit()->SetSelection(at, at);
  }

  // ---- text
  int characterCount() const override { return Units(Model().Size()); }

  // A negative end stands for the end of the text; an empty or reversed range gives an empty
  // string.
  QString text(int start, int end) const override {
    size_t from = Store(start);
    size_t to = end < 0 ? Model().Size() : Store(end);
    if (to <= from) return {};
    return QString::fromStdString(Model().Bytes(from, to));
  }

  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
    // Characters, words, lines and paragraphs are cut by Piece; the other boundary types are left
    // to Qt's base class.
    if (boundary != QAccessible::CharBoundary && boundary != QAccessible::WordBoundary &&
        boundary != QAccessible::LineBoundary && boundary != QAccessible::ParagraphBoundary)
      return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
    return Piece(offset, boundary, start, end);
  }

  // Finds the piece holding the offset, then the one holding the unit before its start. For words
  // in "ab cd", offset 3 lies in [3, 5), and unit 2 gives the blank [2, 3): blanks are pieces of
  // their own.
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
    if (boundary != QAccessible::CharBoundary && boundary != QAccessible::WordBoundary &&
        boundary != QAccessible::LineBoundary && boundary != QAccessible::ParagraphBoundary)
      return QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end);
    int atStart = 0, atEnd = 0;
    Piece(offset, boundary, &atStart, &atEnd);
    if (atStart <= 0) {
      *start = *end = 0;
      return {};
    }
    return Piece(atStart - 1, boundary, start, end);
  }

  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
    if (boundary != QAccessible::CharBoundary && boundary != QAccessible::WordBoundary &&
        boundary != QAccessible::LineBoundary && boundary != QAccessible::ParagraphBoundary)
      return QAccessibleTextInterface::textAfterOffset(offset, boundary, start, end);
    int atStart = 0, atEnd = 0;
    Piece(offset, boundary, &atStart, &atEnd);
    // Nothing follows the last piece, so the answer is an empty range at the end of the text.
    if (atEnd >= characterCount()) {
      *start = *end = atEnd;
      return {};
    }
    // The end of a piece is exclusive, hence also the first unit of the next one.
    return Piece(atEnd, boundary, start, end);
  }

  // ---- geometry
  QRect characterRect(int offset) const override {
    RichEdit* edit = Edit();
    size_t at = Store(offset);
    QRect caret = edit->CaretRect(at);
    // At the end of the text both carets coincide, and the width below falls back to the usual
    // character width.
    size_t next = at < Model().Size() ? edit->NextCharacter(at) : at;
    QRect after = edit->CaretRect(next);
    // The distance between the two carets is the width only if the next one is on the same row and
    // further right. At a row's end, or in right-to-left text, charWidth_ stands in.
    int width = after.top() == caret.top() && after.left() > caret.left() ? after.left() - caret.left()
                                                                          : static_cast<int>(edit->charWidth_);
    QRect rect(caret.left(), caret.top(), std::max(width, 1), caret.height());
    return QRect(edit->viewport()->mapToGlobal(rect.topLeft()), rect.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    RichEdit* edit = Edit();
    // Points come in screen coordinates, the control works in those of its viewport; a point
    // outside it has no offset and gives -1.
    QPoint inside = edit->viewport()->mapFromGlobal(point);
    if (!edit->viewport()->rect().contains(inside)) return -1;
    return Units(edit->OffsetAtPoint(inside));
  }
  void scrollToSubstring(int start, int) override {
    RichEdit* edit = Edit();
    int64_t row = edit->RowOfOffset(Store(start));
    // Scrolls only if the row is off screen: with topRow_ 10 and 20 visible rows, rows 10 to 29
    // leave the view as it is. The end of the substring is not considered.
    if (row < edit->topRow_ || row >= edit->topRow_ + edit->VisibleRows()) edit->SetTopRow(row);
  }
  // Reports no attributes, over an empty range at the offset.
  QString attributes(int offset, int* start, int* end) const override {
    *start = std::max(offset, 0);
    *end = *start;
    return {};
  }

  // ---- editing, as the user's own edits (undone with Undo)
  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  // An insertion is the replacement of an empty range, a deletion a replacement by nothing, so the
  // three share one path.
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    RichEdit* edit = Edit();
    size_t from = Store(start), to = Store(end);
    if (to < from) std::swap(from, to);
    // The selection has to be set first, since SetSelText replaces whatever is selected.
    edit->SetSelection(from, to);
    edit->SetSelText(text.toStdString());
  }

 private:
  // The cast holds because the factory makes this object for the class name RichEdit alone.
  RichEdit* Edit() const { return static_cast<RichEdit*>(widget()); }
  const TextModel& Model() const { return Edit()->model_; }
  int Units(size_t store) const { return AccessibleOffsetOf(Model().Store(), store); }
  size_t Store(int units) const { return StoreOffsetOf(Model().Store(), units); }

  // The character, word or line holding `offset`; a line with its line end.
  QString Piece(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const {
    const TextModel& model = Model();
    size_t at = Store(offset);
    // At the end of the text there is no character to hold the offset: an empty piece there.
    if (at >= model.Size()) {
      *start = *end = characterCount();
      return {};
    }
    if (boundary == QAccessible::CharBoundary) {
      // A letter and its combining marks are one piece, as the caret steps over them together.
      size_t next = Edit()->NextCharacter(at);
      *start = Units(at);
      *end = *start + AccessibleLength(model.Bytes(at, next));
      return QString::fromStdString(model.Bytes(at, next));
    }
    size_t line = model.LineOf(at);
    size_t lineStart = model.LineStart(line);
    // The last line has no "\n" after it, so the bound keeps the range inside the text: in
    // "ab\ncd" the lines are [0, 3) and [3, 5).
    size_t lineEnd = std::min(model.LineEnd(line) + 1, model.Size());  // with its "\n"
    QString lineText = QString::fromStdString(model.Bytes(lineStart, lineEnd));
    int lineUnits = Units(lineStart);
    // Line and paragraph mean the same here, a line of the document and not a wrapped row.
    if (boundary != QAccessible::WordBoundary) {
      *start = lineUnits;
      *end = lineUnits + static_cast<int>(lineText.size());
      return lineText;
    }
    int inLine = std::clamp(offset - lineUnits, 0, static_cast<int>(lineText.size()));
    // The finder sees this line only, so its positions count from the line's start and lineUnits
    // is added at the end. In "foo bar", offset 5 goes back to 4 and on to 7: "bar".
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, lineText);
    words.setPosition(inLine);
    int wordStart = words.isAtBoundary() ? inLine : static_cast<int>(words.toPreviousBoundary());
    // Looking back has moved the finder, so it is set again before looking ahead.
    words.setPosition(inLine);
    int wordEnd = static_cast<int>(words.toNextBoundary());
    if (wordStart < 0) wordStart = 0;
    // The finder gives -1 when it has no further boundary; the piece then runs to the line's end.
    if (wordEnd < 0 || wordEnd <= wordStart) wordEnd = static_cast<int>(lineText.size());
    *start = lineUnits + wordStart;
    *end = lineUnits + wordEnd;
    return lineText.mid(wordStart, wordEnd - wordStart);
  }
};

namespace {

QAccessibleInterface* RichEditFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("RichEdit") && object && object->isWidgetType())
    return new RichEditAccessible(static_cast<RichEdit*>(object));
  // A null answer tells Qt that this factory does not serve the class.
  return nullptr;
}

}  // namespace

void InstallRichEditAccessibility() {
  // A static local is initialised once, however many controls call this.
  static const bool installed = [] {
    QAccessible::installFactory(RichEditFactory);
    return true;
  }();
  (void)installed;
}

void AccessibleTextEdited(RichEdit* edit, const TextEdit& change) {
  if (!QAccessible::isActive()) return;
  if (change.reset) {
    // A whole new text (a file opened): the reader starts over at its caret.
    QAccessibleEvent described(edit, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    QAccessibleTextCursorEvent caret(edit, 0);
    QAccessible::updateAccessibility(&caret);
    return;
  }
  const TextStore& store = edit->document().Model().Store();
  // The store already holds the new text, but the bytes before the change are the same in both, so
  // the offset fits the removed text as well as the inserted.
  int at = AccessibleOffsetOf(store, change.at);
  QString removed = QString::fromUtf8(change.removedText.data(), static_cast<qsizetype>(change.removedText.size()));
  QString inserted = QString::fromUtf8(change.inserted.data(), static_cast<qsizetype>(change.inserted.size()));
  if (removed.isEmpty() && inserted.isEmpty()) return;
  if (removed.isEmpty()) {
    QAccessibleTextInsertEvent event(edit, at, inserted);
    QAccessible::updateAccessibility(&event);
  } else if (inserted.isEmpty()) {
    QAccessibleTextRemoveEvent event(edit, at, removed);
    QAccessible::updateAccessibility(&event);
  } else {
    // A replacement goes out as one event, so the reader does not take it for two separate edits.
    QAccessibleTextUpdateEvent event(edit, at, removed, inserted);
    QAccessible::updateAccessibility(&event);
  }
}

void AccessibleSelectionMoved(RichEdit* edit) {
  if (!QAccessible::isActive()) return;
  const TextStore& store = edit->document().Model().Store();
  Selection selected = edit->Selected();
  int caret = AccessibleOffsetOf(store, selected.caret);
  if (selected.anchor != selected.caret) {
    int anchor = AccessibleOffsetOf(store, selected.anchor);
    // The event wants its ends in order, which hides the direction; the cursor position set next
    // tells it. Anchor 8 and caret 3 give the range 3 to 8 with the cursor at 3.
    QAccessibleTextSelectionEvent selection(edit, std::min(anchor, caret), std::max(anchor, caret));
    selection.setCursorPosition(caret);
    QAccessible::updateAccessibility(&selection);
  }
  // Sent with or without a selection, so a reader that follows the caret alone hears of the move
  // too.
  QAccessibleTextCursorEvent moved(edit, caret);
  QAccessible::updateAccessibility(&moved);
}
