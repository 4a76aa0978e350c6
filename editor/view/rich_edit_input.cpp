// SPDX-License-Identifier: GPL-3.0-or-later
// What the keyboard, the mouse, input methods, the clipboard and drag and drop do in the
// control, as a desktop text field does them.
#include "editor/view/rich_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>

namespace {

// Classes of bytes for word movement: blanks, word characters (any non-ASCII character
// counts as a letter), other signs, line ends.
enum class ByteClass { Blank, Word, Sign, LineEnd };

// Bytes from 0x80 up are parts of multi-byte characters. As they all count as Word, a run of one
// class never ends inside a character, and the word functions can go byte by byte.
ByteClass ClassOf(char c) {
  auto u = static_cast<unsigned char>(c);
  if (c == '\n') return ByteClass::LineEnd;
  if (c == ' ' || c == '\t') return ByteClass::Blank;
  if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u >= 0x80)
    return ByteClass::Word;
  return ByteClass::Sign;
}


}  // namespace

// Whole characters: one outside the first plane comes as two halves, neither printable
// on its own; a half without its pair is no character.
bool RichEdit::Typable(const QString& text) {
  // Keys such as Shift alone carry no text and type nothing.
  if (text.isEmpty()) return false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    // A pair is judged as the one character it encodes, and its second half is skipped; otherwise
    // that half would be refused as a lone surrogate in the next round.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    } else if (text[i].isSurrogate()) {
      return false;
    }
    // Tab is a control character, so isPrint refuses it and it is let through by name. One refused
    // character refuses the whole text.
    if (c != '\t' && !QChar::isPrint(c)) return false;
  }
  return true;
}

// ---- characters and words

size_t RichEdit::NextCharacter(size_t offset) {
  if (offset >= model_.Size()) return model_.Size();
  // A line end is one byte in the store and needs no layout.
  if (model_.Store().At(offset) == '\n') return offset + 1;
  int unit = 0;
  // The layout knows which characters form one caret step, such as a letter with its combining
  // accent. The offset goes from store byte to layout unit, one step ahead, and back to a store
  // byte.
  Placed placed = PlaceOfOffset(offset, &unit);
  const Layout& layout = LayoutOf(placed.entry);
  int next = layout.layout->nextCursorPosition(unit);
  size_t to = static_cast<size_t>(placed.start.store + layout.ByteOf(next));
  // Guarantees progress: if the layout has no further position, the result still lies beyond the
  // offset.
  return to > offset ? to : offset + 1;
}

size_t RichEdit::PreviousCharacter(size_t offset) {
  if (offset == 0) return 0;
  if (model_.Store().At(offset - 1) == '\n') return offset - 1;
  const EntryTable& table = model_.Entries();
  // Looks up the byte before the offset, not the offset itself. At the first byte of a piece this
  // gives the piece before, in whose layout the step back has to be made.
  auto [entry, start] = table.AtStore(static_cast<int64_t>(offset - 1));
  const Layout& layout = LayoutOf(entry);
  int unit = layout.UnitOf(static_cast<int32_t>(static_cast<int64_t>(offset) - start.store));
  size_t to = static_cast<size_t>(start.store + layout.ByteOf(layout.layout->previousCursorPosition(unit)));
  // If the layout does not lead backwards, the start of the character before the offset is taken.
  return to < offset ? to : model_.CharacterStart(offset - 1);
}

// Skips the rest of the run the offset is in, then the blanks after it: in "foo  bar" 0 goes to 5.
// A line end stops the movement: in "foo\nbar" 0 goes to 3 and 3 to 4.
size_t RichEdit::NextWord(size_t offset) const {
  const TextStore& store = model_.Store();
  const size_t size = store.Size();
  if (offset >= size) return size;
  ByteClass start = ClassOf(store.At(offset));
  if (start == ByteClass::LineEnd) return offset + 1;
  if (start != ByteClass::Blank)
    while (offset < size && ClassOf(store.At(offset)) == start) ++offset;
  while (offset < size && ClassOf(store.At(offset)) == ByteClass::Blank) ++offset;
  return offset;
}

// The mirror of NextWord: blanks first, then one run of a class, so in "foo  bar" 5 goes to 0.
// From a line start it moves over the line end only.
size_t RichEdit::PreviousWord(size_t offset) const {
  const TextStore& store = model_.Store();
  if (offset == 0) return 0;
  if (ClassOf(store.At(offset - 1)) == ByteClass::LineEnd) return offset - 1;
  while (offset > 0 && ClassOf(store.At(offset - 1)) == ByteClass::Blank) --offset;
  // Only blanks lay between the offset and the line start, so the caret stops there and does not
  // run on into the line above.
  if (offset == 0 || ClassOf(store.At(offset - 1)) == ByteClass::LineEnd) return offset;
  ByteClass kind = ClassOf(store.At(offset - 1));
  while (offset > 0 && ClassOf(store.At(offset - 1)) == kind) --offset;
  return offset;
}

std::pair<size_t, size_t> RichEdit::WordAt(size_t offset) const {
  const TextStore& store = model_.Store();
  const size_t size = store.Size();
  if (size == 0) return {0, 0};
  // Past the last character of a line there is nothing to take at the offset itself. On an empty
  // line the result is an empty range; the test for 0 comes first, as there is no byte before it.
  if (offset >= size || ClassOf(store.At(offset)) == ByteClass::LineEnd) {
    if (offset == 0 || ClassOf(store.At(offset - 1)) == ByteClass::LineEnd) return {offset, offset};
    --offset;  // the end of a line: the word before it
  }
  // The run may be of any class, so a double click on blanks or signs selects those. Starting on a
  // continuation byte does no harm, since it has the class of its whole character.
  ByteClass kind = ClassOf(store.At(offset));
  size_t from = offset, to = offset;
  while (from > 0 && ClassOf(store.At(from - 1)) == kind) --from;
  while (to < size && ClassOf(store.At(to)) == kind) ++to;
  return {model_.CharacterStart(from), to};
}

size_t RichEdit::RowStartOffset(size_t offset) {
  // Without wrapping the row is the whole line. The model is asked because a long line is laid out
  // in pieces, and a layout would give the start of its piece only.
  if (!WordWrap()) return model_.LineStart(model_.LineOf(offset));
  int unit = 0;
  Placed placed = PlaceOfOffset(offset, &unit);
  const Layout& layout = LayoutOf(placed.entry);
  QTextLine line = layout.layout->lineForTextPosition(unit);
  // The display line counts in units of its entry, so its start is turned into bytes and added to
  // where the entry starts.
  return static_cast<size_t>(placed.start.store + layout.ByteOf(line.isValid() ? line.textStart() : 0));
}

size_t RichEdit::RowEndOffset(size_t offset) {
  if (!WordWrap()) return model_.LineEnd(model_.LineOf(offset));
  int unit = 0;
  Placed placed = PlaceOfOffset(offset, &unit);
  const Layout& layout = LayoutOf(placed.entry);
  QTextLine line = layout.layout->lineForTextPosition(unit);
  if (!line.isValid()) return offset;
  // The length includes the blank at the wrap. With "hello world" wrapped after "hello ", the
  // first row gives 6 and then 5, since position 6 is already the start of the next row. The last
  // row has no such blank to leave out and keeps its full length.
  int end = line.textStart() + line.textLength();
  // A wrapped row ends before the blank it wrapped at, so the caret stays on the row.
  if (line.lineNumber() + 1 < layout.layout->lineCount() && end > line.textStart()) --end;
  return static_cast<size_t>(placed.start.store + layout.ByteOf(end));
}

// ---- moving the caret

void RichEdit::MoveCaret(size_t offset, bool extend) {
  // Extending leaves the anchor in place; otherwise the anchor goes along and the selection is
  // gone.
  Select(extend ? anchor_ : offset, offset);
  // Breaks the undo step before anything is typed at the new place.
  doc_.BreakUndo();
  StartBlinking();
  ensureCursorVisible();
  // The text is unchanged, so only the moved caret or selection is to be reported.
  Notify(false);
  if (extend && caret_ != anchor_) CopyToClipboard(true);
}

bool RichEdit::HandleMovementKey(QKeyEvent* e) {
  using K = QKeySequence;
  struct Move {
    K::StandardKey move, select;
  };
  static const Move moves[] = {
      {K::MoveToNextChar, K::SelectNextChar},         {K::MoveToPreviousChar, K::SelectPreviousChar},
      {K::MoveToNextWord, K::SelectNextWord},         {K::MoveToPreviousWord, K::SelectPreviousWord},
      {K::MoveToNextLine, K::SelectNextLine},         {K::MoveToPreviousLine, K::SelectPreviousLine},
      {K::MoveToNextPage, K::SelectNextPage},         {K::MoveToPreviousPage, K::SelectPreviousPage},
      {K::MoveToStartOfLine, K::SelectStartOfLine},   {K::MoveToEndOfLine, K::SelectEndOfLine},
      {K::MoveToStartOfBlock, K::SelectStartOfBlock}, {K::MoveToEndOfBlock, K::SelectEndOfBlock},
      {K::MoveToStartOfDocument, K::SelectStartOfDocument}, {K::MoveToEndOfDocument, K::SelectEndOfDocument},
  };
  // The table pairs a plain key with its selecting twin, so one switch on the plain key serves
  // both. The key bindings are those of the platform, through matches.
  for (const Move& m : moves) {
    bool extend = e->matches(m.select);
    if (!extend && !e->matches(m.move)) continue;
    const bool selected = caret_ != anchor_;
    // Taken before MoveCaret and written back after it, so that a run of Up and Down keys keeps
    // aiming at the same column even across shorter rows.
    const qreal goal = goalX_;
    size_t target = caret_;
    switch (m.move) {
      // With a selection and no extending, the arrow only collapses it to the side it points to:
      // for [3, 7) Right gives 7 and Left gives 3.
      case K::MoveToNextChar: target = selected && !extend ? SelectionEnd() : NextCharacter(caret_); break;
      case K::MoveToPreviousChar: target = selected && !extend ? SelectionStart() : PreviousCharacter(caret_); break;
      case K::MoveToNextWord: target = NextWord(caret_); break;
      case K::MoveToPreviousWord: target = PreviousWord(caret_); break;
      // Start and end of line mean the display row; start and end of block, below, mean the whole
      // line of the document.
      case K::MoveToStartOfLine: target = RowStartOffset(caret_); break;
      case K::MoveToEndOfLine: target = RowEndOffset(caret_); break;
      case K::MoveToStartOfBlock: target = model_.LineStart(model_.LineOf(caret_)); break;
      case K::MoveToEndOfBlock: target = model_.LineEnd(model_.LineOf(caret_)); break;
      case K::MoveToStartOfDocument: target = 0; break;
      case K::MoveToEndOfDocument: target = model_.Size(); break;
      default: {  // up, down and by pages keep the column they started in
        // A negative goal means that no vertical movement is under way, and the caret's own
        // position becomes the goal.
        qreal x = goal >= 0 ? goal : XOfOffset(caret_);
        int64_t row = RowOfOffset(caret_);
        int64_t step = (m.move == K::MoveToNextLine || m.move == K::MoveToPreviousLine) ? 1 : VisibleRows();
        bool down = m.move == K::MoveToNextLine || m.move == K::MoveToNextPage;
        int64_t last = model_.Entries().RowCount() - 1;
        int64_t to = down ? row + step : row - step;
        // The view scrolls by as many rows as the caret moves, so the caret keeps its height on
        // screen where there is room to scroll.
        if (step > 1) SetTopRow(topRow_ + (down ? step : -step));
        // Beyond the first or last row the caret goes to the start or end of the text: Page Up by
        // 20 from row 2 aims at row -18 and gives offset 0.
        target = to < 0 ? 0 : to > last ? model_.Size() : OffsetAt(to, x);
        MoveCaret(target, extend);
        goalX_ = x;
        return true;
      }
    }
    MoveCaret(target, extend);
    return true;
  }
  return false;
}

// ---- editing keys

void RichEdit::InsertTyped(const std::string& text) {
  if (text.empty()) return;
  // The start is noted before the edit, since the caret is placed from it afterwards. The text
  // must already have the store's line ends, a plain "\n"; PasteFrom converts its text for that
  // reason.
  size_t from = SelectionStart();
  bool replacing = SelectionEnd() > from;
  // Plain insertions are marked as typing, whereas one that overwrites a selection is marked as
  // another kind of step.
  Edit(from, SelectionEnd(), text, nullptr, replacing ? UndoStep::Kind::Other : UndoStep::Kind::Typing);
  caret_ = anchor_ = from + text.size();
  StartBlinking();
  ensureCursorVisible();
  Notify(true);
}

bool RichEdit::HandleEditingKey(QKeyEvent* e) {
  const bool selected = caret_ != anchor_;
  auto erase = [&](size_t from, size_t to) {
    // Deleting at the end of the text or erasing at its start gives an empty range: no undo step
    // is made and no change reported.
    if (to <= from) return;
    Edit(from, to, "", nullptr, UndoStep::Kind::Erasing);
    StartBlinking();
    ensureCursorVisible();
    Notify(true);
  };
  // The standard keys are tested first because the branches for Backspace and Delete further down
  // ignore the modifiers; Ctrl+Backspace would otherwise erase one character instead of a word.
  if (e->matches(QKeySequence::Undo)) Undo();
  else if (e->matches(QKeySequence::Redo)) Redo();
  else if (e->matches(QKeySequence::Copy)) CopyToClipboard(false);
  else if (e->matches(QKeySequence::Cut)) {
    CopyToClipboard(false);
    erase(SelectionStart(), SelectionEnd());
  } else if (e->matches(QKeySequence::Paste)) PasteFrom(false, 0, false);
  else if (e->matches(QKeySequence::SelectAll)) SetSelection(0, model_.Size(), false);
  else if (e->matches(QKeySequence::DeleteStartOfWord)) erase(selected ? SelectionStart() : PreviousWord(caret_), selected ? SelectionEnd() : caret_);
  else if (e->matches(QKeySequence::DeleteEndOfWord)) erase(selected ? SelectionStart() : caret_, selected ? SelectionEnd() : NextWord(caret_));
  else if (e->key() == Qt::Key_Backspace) {
    // A selection is erased as a whole; the single-character case applies only without one.
    if (selected) erase(SelectionStart(), SelectionEnd());
    else if (caret_ > 0) erase(model_.CharacterStart(caret_ - 1), caret_);  // one character, not a whole cluster
  } else if (e->key() == Qt::Key_Delete) {
    if (selected) erase(SelectionStart(), SelectionEnd());
    else erase(caret_, NextCharacter(caret_));
  } else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) InsertTyped("\n");
  else if (e->key() == Qt::Key_Tab && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) InsertTyped("\t");
  else if (e->key() == Qt::Key_Insert || e->key() == Qt::Key_Backtab) {
    // no overtype, and no tab with Shift held
  } else {
    // Ctrl or Meta marks a command, which is returned as not handled. Ctrl with Alt still types,
    // as with "@" on keyboards that have it on AltGr.
    const Qt::KeyboardModifiers mods = e->modifiers();
    bool command = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);  // Ctrl+Alt is AltGr somewhere
    if (command || (mods & Qt::MetaModifier) || !Typable(e->text())) return false;
    InsertTyped(e->text().toStdString());
  }
  return true;
}

void RichEdit::keyPressEvent(QKeyEvent* event) {
  // Movement comes first and editing takes what is left; a key neither wants is ignored, so that
  // Qt offers it to the parent widget.
  if (HandleMovementKey(event) || HandleEditingKey(event)) {
    event->accept();
    return;
  }
  event->ignore();
}

// Refusing the focus change lets Tab go on to keyPressEvent.
bool RichEdit::focusNextPrevChild(bool) { return false; }  // Tab is a character here

bool RichEdit::event(QEvent* event) {
  // Qt asks with this event before it fires a shortcut. Accepting it makes the key arrive as an
  // ordinary key press; any other key, such as Ctrl+S, goes on to the menus.
  if (event->type() == QEvent::ShortcutOverride) {
    // The keys a text field keeps for itself win over menu shortcuts, as in any editor.
    auto* key = static_cast<QKeyEvent*>(event);
    static const QKeySequence::StandardKey kept[] = {
        QKeySequence::Copy,        QKeySequence::Paste,         QKeySequence::Cut,
        QKeySequence::Undo,        QKeySequence::Redo,          QKeySequence::SelectAll,
        QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord, QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord, QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument, QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord};
    bool keep = std::any_of(std::begin(kept), std::end(kept), [&](QKeySequence::StandardKey k) { return key->matches(k); });
    // Shift and the keypad flag are left out, so that Shift+Home and the keypad's Enter count as
    // plain keys.
    Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods == Qt::NoModifier) {
      switch (key->key()) {
        case Qt::Key_Backspace: case Qt::Key_Delete: case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Left:
        case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
        case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Tab: keep = true; break;
        // Plain characters are kept too, or a shortcut on a single letter would swallow it while
        // the user types.
        default: keep = keep || Typable(key->text());
      }
    }
    if (keep) {
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

void RichEdit::inputMethodEvent(QInputMethodEvent* event) {
  // Only committed text enters the document, on the same path as a typed key; text still being
  // composed is not inserted.
  if (!event->commitString().isEmpty()) InsertTyped(event->commitString().toStdString());
  event->accept();
}

QVariant RichEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled: return true;
    // Lets the input method put its window next to the caret.
    case Qt::ImCursorRectangle: return cursorRect();
    case Qt::ImFont: return font();
    case Qt::ImHints: return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImCurrentSelection: return QString::fromStdString(caret_ == anchor_ ? std::string() : SelText());
    default: return QAbstractScrollArea::inputMethodQuery(query);
  }
}

// ---- clipboard

void RichEdit::CopyToClipboard(bool primary) const {
  QClipboard* clipboard = QApplication::clipboard();
  // The primary selection is the one that X11 fills by selecting and pastes with the middle
  // button; where the platform has none, the callers need no test of their own.
  if (primary && !clipboard->supportsSelection()) return;
  // An empty selection leaves the primary one as it was, so a mere click does not wipe what was
  // selected before.
  if (caret_ == anchor_ && primary) return;
  clipboard->setText(QString::fromStdString(SelText()), primary ? QClipboard::Selection : QClipboard::Clipboard);
}

void RichEdit::PasteFrom(bool primary, size_t at, bool atPoint) {
  QString text = QApplication::clipboard()->text(primary ? QClipboard::Selection : QClipboard::Clipboard);
  if (text.isEmpty()) return;
  // Collapsing the selection at the point first keeps InsertTyped from replacing what was selected
  // elsewhere. Without atPoint the position is unused and the selection is replaced.
  if (atPoint) SetSelection(at, at, false);
  InsertTyped(StoreTextOf(text.toStdString()));
  doc_.BreakUndo();
}

// ---- blinking and focus

void RichEdit::StartBlinking() {
  // The caret is shown at once and the timer starts anew, so it does not vanish while the user
  // types or moves.
  caretShown_ = true;
  int flash = QApplication::cursorFlashTime();
  // The flash time covers one on and one off phase, so 1000 ms toggles every 500 ms. A time of 0
  // or less means no blinking, and the caret stays on.
  if (hasFocus() && flash > 0) blink_.start(flash / 2, this);
  else blink_.stop();
}

void RichEdit::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  StartBlinking();
  RepaintAll();
}

void RichEdit::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  blink_.stop();
  RepaintAll();
}

void RichEdit::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_.timerId()) {
    caretShown_ = !caretShown_;
    RepaintCaret();
  } else if (event->timerId() == scrollTimer_.timerId()) {
    AutoScroll();
  } else if (event->timerId() == clickTimer_.timerId()) {
    // The timer would repeat, but only its first tick matters: the time for a third click is over.
    clickTimer_.stop();
  } else {
    QAbstractScrollArea::timerEvent(event);
  }
}

// ---- mouse

void RichEdit::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const size_t at = OffsetAtPoint(point);
  if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
    PasteFrom(true, at, true);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // A double click started the timer. A press close to it while the timer runs is the third click;
  // stopping it makes the next press an ordinary one.
  if (clickTimer_.isActive() && (point - pressPoint_).manhattanLength() < QApplication::startDragDistance()) {
    clickTimer_.stop();  // a third click: the whole line
    size_t line = model_.LineOf(at);
    SetSelection(model_.LineStart(line), model_.LineEnd(line), false);
    CopyToClipboard(true);
    return;
  }
  pressPoint_ = point;
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  // The selection must not collapse yet: moving far enough from here turns the press into a drag,
  // and releasing turns it into a click.
  if (!extend && caret_ != anchor_ && at >= SelectionStart() && at < SelectionEnd()) {
    dragPending_ = true;  // a press in the selection may start dragging it
    return;
  }
  selecting_ = true;
  MoveCaret(at, extend);
}

void RichEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Kept for mousePressEvent, which compares the place of a third click with it.
  pressPoint_ = event->position().toPoint();
  auto [from, to] = WordAt(OffsetAtPoint(pressPoint_));
  SetSelection(from, to, false);
  CopyToClipboard(true);
  clickTimer_.start(QApplication::doubleClickInterval(), this);
}

void RichEdit::mouseMoveEvent(QMouseEvent* event) {
  // AutoScroll needs the last position, since no move events come while the pointer rests outside.
  lastMouse_ = event->position().toPoint();
  if (dragPending_ && (lastMouse_ - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
    // Cleared before exec, which handles events until the drag ends, so that further moves do not
    // start a second drag.
    dragPending_ = false;
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(SelText()));
    drag->setMimeData(data);
    droppedInside_ = false;
    // Noted before exec, because a drop into this control changes the selection while exec runs.
    const size_t from = SelectionStart(), to = SelectionEnd();
    Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    // Moved into another program: the text leaves this one (a move inside was done by the drop).
    if (action == Qt::MoveAction && !droppedInside_ && to <= model_.Size()) {
      Edit(from, to, "", nullptr, UndoStep::Kind::Other);
      Notify(true);
    }
    return;
  }
  if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
  bool outside = lastMouse_.y() < 0 || lastMouse_.y() > viewport()->height();
  // While the pointer is above or below the viewport the timer scrolls on, one row each 50 ms,
  // even if the mouse is held still.
  if (outside && !scrollTimer_.isActive()) scrollTimer_.start(50, this);
  if (!outside) scrollTimer_.stop();
  Select(anchor_, OffsetAtPoint(lastMouse_));
  ensureCursorVisible();
  Notify(false);
}

void RichEdit::AutoScroll() {
  if (!selecting_) {
    scrollTimer_.stop();
    return;
  }
  if (lastMouse_.y() < 0) SetTopRow(topRow_ - 1);
  else if (lastMouse_.y() > viewport()->height()) SetTopRow(topRow_ + 1);
  // The point is brought back to the nearest edge, so the selection grows to the row just scrolled
  // in: with a height of 400, a y of 430 becomes 399.
  QPoint inside(lastMouse_.x(), std::clamp(lastMouse_.y(), 0, viewport()->height() - 1));
  Select(anchor_, OffsetAtPoint(inside));
  Notify(false);
}

void RichEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (dragPending_) {  // a click in the selection, no drag: the caret goes there
    dragPending_ = false;
    MoveCaret(OffsetAtPoint(event->position().toPoint()), false);
  }
  selecting_ = false;
  scrollTimer_.stop();
  // The primary selection is filled once, when the button is released, and not at each step of the
  // movement.
  CopyToClipboard(true);
}

// ---- drag and drop of text

void RichEdit::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void RichEdit::dragMoveEvent(QDragMoveEvent* event) {
  if (!event->mimeData()->hasText()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // The place of the drop is painted like a caret and follows the pointer. The largest size_t
  // value means that there is none, so leaving and dropping set it back to that.
  dropOffset_ = OffsetAtPoint(event->position().toPoint());
  RepaintAll();
}

void RichEdit::dragLeaveEvent(QDragLeaveEvent*) {
  dropOffset_ = static_cast<size_t>(-1);
  RepaintAll();
}

void RichEdit::dropEvent(QDropEvent* event) {
  dropOffset_ = static_cast<size_t>(-1);
  if (!event->mimeData()->hasText()) {
    event->ignore();
    return;
  }
  size_t at = OffsetAtPoint(event->position().toPoint());
  std::string text = StoreTextOf(event->mimeData()->text().toStdString());
  // Only text dragged from this control with the move action is removed here; otherwise the text
  // is just inserted.
  const bool move = event->source() == this && event->dropAction() == Qt::MoveAction;
  if (move) {
    // The mouseMoveEvent that started the drag is still waiting in exec; this tells it not to
    // remove the text a second time.
    droppedInside_ = true;
    const size_t from = SelectionStart(), to = SelectionEnd();
    // Both ends count as inside, as a drop at either edge would put the text back where it was.
    if (at >= from && at <= to) {  // onto itself: nothing moves
      event->acceptProposedAction();
      RepaintAll();
      return;
    }
    Edit(from, to, "", nullptr, UndoStep::Kind::Other);
    // Removing the text shifts what follows it. With "hello " [0, 6) of "hello world" dropped at
    // 11, the offset becomes 5 and the result is "worldhello ". A drop before the selection needs
    // no shift.
    if (at > to) at -= to - from;
  }
  Edit(at, at, text, nullptr, UndoStep::Kind::Other);
  // The dropped text ends up selected, with the caret after it.
  SetSelection(at, at + text.size());
  event->acceptProposedAction();
  // One report covers both the removal and the insertion.
  Notify(true);
}
