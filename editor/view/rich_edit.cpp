// SPDX-License-Identifier: GPL-3.0-or-later
// The view's selection, its edits of the document, and how it follows what the document
// tells it.
#include "editor/view/rich_edit.h"

#include "editor/view/rich_edit_accessible.h"

#include "platform/window_helpers.h"

#include <QScrollBar>

#include <algorithm>
#include <cmath>

// Keeps the caret and anchor as store offsets, while callers outside see editor positions,
// converted by the model. Commands change the document through Edit, Restyle, Undo or Redo, and
// the document answers by calling TextEdited or ColoursChanged, which repaint and, for text, move
// the caret along. During the view's own edits ownEdits_ is above zero and those calls only note
// the change; the command then sets the caret and calls Notify itself. A change from elsewhere is
// notified at once, except for appended text.
RichEdit::RichEdit(Document& document, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(document), model_(document.Model()), cache_(document.Colours()) {
  // The colour classes are chosen for a white page, whatever the desktop's theme.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  setPalette(palette);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  // The page paints every pixel it is asked for, so a repaint of it (a typed key, the
  // caret's blink) never repaints the window behind it.
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  verticalScrollBar()->setSingleStep(1);
  TextModel::Estimator estimator;
  // Widths are counted in sixty-fourths: 10 characters of width 8 give 5120.
  estimator.width = [this](int32_t characters) { return static_cast<int32_t>(std::lround(characters * charWidth_ * 64)); };
  estimator.rows = [this](int32_t width, int32_t bytes, bool lineStart) { return EstimateRows(width, bytes, lineStart); };
  // These functions capture this view, so the destructor has to take them out of the document
  // again.
  doc_.SetEstimator(std::move(estimator));
  doc_.AddListener(this);
  InstallRichEditAccessibility();
  FontSpec font;
  font.name = "Courier New";
  font.size = 10;
  SetEditorFont(font);
}

RichEdit::~RichEdit() {
  // The document outlives the view; without these two calls it would go on calling a destroyed
  // object.
  doc_.RemoveListener(this);
  doc_.SetEstimator({});
}

// The result can differ in length from the text given, so offsets must be counted from the result,
// as SetSelText does.
std::string RichEdit::StoreTextOf(std::string_view text) const { return NormalizeLineEnds(ToValidUtf8(text)); }

// ---- what the document tells

void RichEdit::TextEdited(const TextEdit& edit) {
  AccessibleTextEdited(this, edit);
  if (edit.reset) {
    caret_ = anchor_ = 0;
    goalX_ = -1;
    topRow_ = 0;
    xOffset_ = 0;
    documentWidth_ = 0;
    cache_.Clear();
    lastAnchor_ = lastCaret_ = -1;  // the selection is reported as moved
    UpdateScrollBars();
    horizontalScrollBar()->setValue(0);
    RepaintAll();
  } else if (edit.appended) {
    UpdateScrollBars();
    RepaintRange(edit.at, model_.Size(), model_.LineCount() > 1);
    return;  // a page going in is no change the commands hear of
  } else {
    // What lies after the change moves with it; what lay inside goes to its start.
    const size_t from = edit.at, to = edit.at + edit.removed;
    // Replacing bytes 5 to 8 by five others moves offset 10 to 12 and offset 6 to 5, and leaves 3
    // alone. An offset right at the end of the change counts as after it, so a caret at the place
    // of a pure insertion ends up behind the new text.
    auto follow = [&](size_t offset) {
      if (offset >= to) return offset + edit.inserted.size() - edit.removed;
      return std::min(offset, from);
    };
    caret_ = std::min(follow(caret_), model_.Size());
    anchor_ = std::min(follow(anchor_), model_.Size());
    goalX_ = -1;
    UpdateScrollBars();
    const EntryTable& table = model_.Entries();
    size_t first = std::min(edit.change.first, table.Count() - 1);
    // A change that leaves no entry of its own still counts as one here, which also keeps the
    // unsigned subtraction from wrapping.
    size_t last = std::min(edit.change.first + std::max<size_t>(edit.change.after, 1) - 1, table.Count() - 1);
    // When rows moved, everything below has shifted and is painted to the end; otherwise painting
    // stops at the last row of the last changed entry.
    RepaintRows(FirstRowOf(first),
                edit.change.rowsMoved ? INT64_MAX : FirstRowOf(last) + std::max(table.At(last).rows, 1) - 1);
  }
  if (ownEdits_ > 0) changedMeanwhile_ = true;
  else Notify(true);
}

void RichEdit::ColoursChanged(size_t from, size_t to) {
  RepaintRange(from, to);
  // A change of colours takes the same way as one of text, so it also leads to Changed.
  if (ownEdits_ > 0) changedMeanwhile_ = true;
  else Notify(true);
}

// ---- editing

void RichEdit::Edit(size_t from, size_t to, std::string_view text, const StyleRuns* runs, UndoStep::Kind kind) {
  // A counter rather than a flag, so that a nested edit does not end the outer one. The caller
  // places the caret and calls Notify afterwards.
  ++ownEdits_;
  // Selected() is evaluated before the document changes, so the document receives the selection as
  // it was before the edit.
  doc_.Replace(from, to, text, kind, Selected(), runs);
  --ownEdits_;
}

void RichEdit::Select(size_t anchor, size_t caret) {
  const size_t oldFrom = SelectionStart(), oldTo = SelectionEnd();
  // Both ends are limited to the text and moved to the start of a character, so that no selection
  // cuts through one.
  anchor_ = model_.CharacterStart(std::min(anchor, model_.Size()));
  caret_ = model_.CharacterStart(std::min(caret, model_.Size()));
  caretShown_ = true;
  // The old range is painted again to remove its highlight, the new one to show it. Nothing is
  // reported here; SetSelection does that.
  RepaintRange(oldFrom, oldTo);
  RepaintRange(SelectionStart(), SelectionEnd());
}

void RichEdit::SetSelection(size_t anchor, size_t caret, bool showCaret) {
  Select(anchor, caret);
  goalX_ = -1;
  // Moving the selection ends the current undo step, so later typing does not join what was typed
  // before.
  doc_.BreakUndo();
  if (showCaret) ensureCursorVisible();
  Notify(false);
}

void RichEdit::Notify(bool textChanged) {
  // Changed goes out before SelChange, also for a change noted earlier during an own edit.
  if (textChanged || changedMeanwhile_) emit Changed();
  changedMeanwhile_ = false;
  int64_t anchor = model_.EditorOf(anchor_), caret = model_.EditorOf(caret_);
  if (anchor == lastAnchor_ && caret == lastCaret_) return;
  // Stored before the signal goes out, so a handler that leads back here with the same selection
  // does not cause it again.
  lastAnchor_ = anchor;
  lastCaret_ = caret;
  AccessibleSelectionMoved(this);
  emit SelChange();
}

// ---- selection

int64_t RichEdit::SelStart() const { return model_.EditorOf(SelectionStart()); }

// Collapses the selection to the position, so a start and a length must be set in that order, as
// WrapSelection does.
void RichEdit::SetSelStart(int64_t position) {
  size_t at = model_.StoreOf(position);
  SetSelection(at, at);
}

// Subtracts editor positions instead of store offsets, as the two need not count alike.
int64_t RichEdit::SelLength() const { return model_.EditorOf(SelectionEnd()) - model_.EditorOf(SelectionStart()); }

void RichEdit::SetSelLength(int64_t length) {
  size_t start = SelectionStart();
  // The end is found by way of editor positions, and a negative length counts as 0. The caret goes
  // to the end of the selection.
  SetSelection(start, model_.StoreOf(model_.EditorOf(start) + std::max<int64_t>(length, 0)));
}

std::string RichEdit::SelText() const { return model_.EditorText(SelectionStart(), SelectionEnd()); }

void RichEdit::SetSelText(const std::string& text) {
  std::string plain = StoreTextOf(text);
  // Read before the edit, which moves caret and anchor. Three bytes put over 4 to 9 leave the
  // caret at 7.
  size_t from = SelectionStart();
  Edit(from, SelectionEnd(), plain, nullptr, UndoStep::Kind::Other);
  caret_ = anchor_ = from + plain.size();
  ensureCursorVisible();
  Notify(true);
}

// The line where the selection starts, which is not the caret's own line when a selection was
// extended downwards over several lines.
int RichEdit::CaretLine() const { return static_cast<int>(model_.LineOf(SelectionStart())); }

void RichEdit::DeleteNextCharacter() {
  // At the end of the text there is nothing to delete, and nothing is reported. Elsewhere the
  // character after the caret goes, whether or not text is selected, and the caret keeps its
  // offset.
  if (caret_ >= model_.Size()) return;
  Edit(caret_, NextCharacter(caret_), "", nullptr, UndoStep::Kind::Erasing);
  ensureCursorVisible();
  Notify(true);
}

void RichEdit::Restyle(size_t from, size_t to, const std::function<TextStyle(const TextStyle&)>& change) {
  ++ownEdits_;
  doc_.Restyle(from, to, change);
  --ownEdits_;
  changedMeanwhile_ = false;  // a change of colours by the selection's commands is reported by none
}

void RichEdit::SetSelColor(uint32_t color) {
  Restyle(SelectionStart(), SelectionEnd(), [color](const TextStyle& style) {
    TextStyle out = style;
    out.color = color & 0xFFFFFF;
    // Needed for the colour to show, since FormatOf ignores it while the automatic colour is on.
    out.autoColor = false;
    return out;
  });
}

void RichEdit::SetSelBold(bool on) {
  Restyle(SelectionStart(), SelectionEnd(), [on](const TextStyle& style) {
    TextStyle out = style;
    out.bold = on;
    return out;
  });
}

void RichEdit::SetSelItalic(bool on) {
  Restyle(SelectionStart(), SelectionEnd(), [on](const TextStyle& style) {
    TextStyle out = style;
    out.italic = on;
    return out;
  });
}

// ---- undo

void RichEdit::ShowRestored(const std::optional<Document::Restored>& restored) {
  // Nothing was undone or redone, so the selection stays and no signal goes out.
  if (!restored) return;
  restoredStart_ = model_.EditorOf(restored->from);
  restoredLength_ = model_.EditorOf(restored->to) - restoredStart_;
  // The selection kept with the step replaces the one TextEdited worked out while the document was
  // changing.
  anchor_ = std::min(restored->selection.anchor, model_.Size());
  caret_ = std::min(restored->selection.caret, model_.Size());
  goalX_ = -1;
  UpdateScrollBars();
  ensureCursorVisible();
  RepaintAll();
  Notify(true);
}

void RichEdit::Undo() {
  // Cleared first, so that an undo with nothing to restore leaves an empty range.
  restoredStart_ = restoredLength_ = 0;
  ++ownEdits_;
  std::optional<Document::Restored> restored = doc_.Undo();
  --ownEdits_;
  ShowRestored(restored);
}

void RichEdit::Redo() {
  ++ownEdits_;
  std::optional<Document::Restored> restored = doc_.Redo();
  --ownEdits_;
  ShowRestored(restored);
}

// ---- font and wrapping

void RichEdit::SetEditorFont(const FontSpec& face) {
  QFont font(QString::fromStdString(face.name));
  // A size of 0 or less keeps the font's default size; Qt reports -1 for a font set in pixels.
  if (face.size > 0) font.setPointSize(face.size);
  font.setBold(face.bold);
  font.setItalic(face.italic);
  setFont(font);  // changeEvent lays the text out again
}

FontSpec RichEdit::EditorFont() const {
  FontSpec face;
  face.name = font().family().toStdString();
  face.size = font().pointSize();
  face.bold = font().bold();
  face.italic = font().italic();
  return face;
}

void RichEdit::SetWordWrap(bool on) {
  if (on == WordWrap()) return;
  LayoutCache::Shape shape = cache_.shape();
  shape.wrap = on;
  // Setting the shape drops every layout, as each was broken into rows by the old rule.
  cache_.SetShape(shape);
  setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  xOffset_ = 0;
  Relayout(false);
}

void RichEdit::SetRedraw(bool on) {
  redraw_ = on;
  viewport()->setUpdatesEnabled(on);
  if (!on) return;
  // What changed meanwhile is painted now, the caret shown again.
  caretShown_ = true;
  // The margin of 2 pixels on each side covers what is drawn just beside the caret's rectangle.
  pendingRepaint_ += CaretRect(caret_).adjusted(-2, -2, 2, 2);
  viewport()->update(pendingRepaint_);
  // Emptied once handed over, so the next pause starts collecting anew.
  pendingRepaint_ = QRegion();
}
