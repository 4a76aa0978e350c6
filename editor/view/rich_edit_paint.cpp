// SPDX-License-Identifier: GPL-3.0-or-later
// The control's view: the layouts of the entries on screen, display rows, scrolling, painting
// and the geometry of positions. Only entries that are painted or that the caret passes are
// laid out; the others count rows by an estimate until they are.
#include "editor/view/rich_edit.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = 4;  // pixels around the text, as a text document has

}  // namespace

// ---- layouts

bool RichEdit::StartsLine(size_t entry) const { return entry == 0 || model_.Entries().At(entry - 1).lineEnd; }

LayoutCache::Shape RichEdit::CurrentShape() const {
  LayoutCache::Shape shape = cache_.shape();
  shape.font = font();
  shape.width = TextWidth();
  return shape;
}

const RichEdit::Layout& RichEdit::LayoutOf(size_t entry) {
  const EntryTable& table = model_.Entries();
  const Entry& e = table.At(entry);
  if (const Layout* kept = cache_.Find(e.id)) return *kept;
  std::string scratch;
  const auto start = static_cast<size_t>(table.StartOf(entry).store);
  const Layout& made = cache_.Make(e.id, model_.Store().View(start, start + static_cast<size_t>(e.bytes), scratch), e.runs);

  // Its width and rows are known now. A change of rows above the first row shown keeps the
  // view still; any change moves what is drawn after it, which is painted again.
  const bool wrap = WordWrap();
  bool lineStart = StartsLine(entry);
  int32_t rowsNow = wrap ? (e.bytes == 0 && !lineStart ? 0 : made.rows) : (lineStart ? 1 : 0);
  auto widthNow = static_cast<int32_t>(std::lround(made.width * 64));
  if (rowsNow != e.rows) {
    if (FirstRowOf(entry) + e.rows <= topRow_) topRow_ += rowsNow - e.rows;
    doc_.SetRows(entry, rowsNow);
    rowsChanged_ = true;
  }
  if (widthNow != e.width) {
    doc_.SetWidth(entry, widthNow);
    // Without wrapping the pieces after it on its row move; a paint in progress draws them.
    if (!wrap && !painting_) RepaintRows(FirstRowOf(entry), FirstRowOf(entry));
  }
  return made;
}

qreal RichEdit::XInLine(const EntryTable::Place& start) const {
  if (WordWrap()) return 0;
  return static_cast<qreal>(start.width - model_.Entries().FirstOfLine(start.line).start.width) / 64;
}

int32_t RichEdit::EstimateRows(int32_t width, int32_t bytes, bool lineStart) const {
  if (!WordWrap() || bytes == 0) return lineStart ? 1 : 0;
  return std::max<int32_t>(1, static_cast<int32_t>(std::ceil(width / 64.0 / TextWidth())));
}

void RichEdit::Relayout(bool widths) {
  int firstLine = FirstVisibleLine();
  cache_.SetShape(CurrentShape());
  laidWidth_ = viewport()->width();
  doc_.EstimateAll(widths);
  topRow_ = FirstRowOf(model_.Entries().FirstEntryOfLine(firstLine));
  UpdateScrollBars();
  RepaintAll();
}

void RichEdit::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  QFontMetricsF metrics(font());
  LayoutCache::Shape shape = cache_.shape();
  shape.lineHeight = std::max(1, static_cast<int>(std::ceil(metrics.lineSpacing())));
  charWidth_ = std::max<qreal>(1, metrics.horizontalAdvance(QLatin1Char('x')));
  // The engine's documents set tab stops every 720 twips (half an inch).
  shape.tabStop = logicalDpiX() / 2.0;
  cache_.SetShape(shape);
  Relayout(true);
}

void RichEdit::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (WordWrap() && viewport()->width() != laidWidth_) Relayout(false);
  else UpdateScrollBars();
}

// ---- rows and scrolling

int RichEdit::VisibleRows() const { return std::max(1, (viewport()->height() - kMargin) / cache_.shape().lineHeight); }

qreal RichEdit::TextWidth() const { return std::max(1, viewport()->width() - 2 * kMargin); }

int64_t RichEdit::FirstRowOf(size_t entry) const {
  // An entry without rows of its own is drawn on the last row of the one before it.
  int64_t row = model_.Entries().StartOf(entry).row;
  return model_.Entries().At(entry).rows == 0 && row > 0 ? row - 1 : row;
}

void RichEdit::UpdateScrollBars() {
  rowsChanged_ = barsChanged_ = false;
  ++updatingBars_;
  const int64_t rows = model_.Entries().RowCount();
  const int visible = VisibleRows();
  topRow_ = std::clamp<int64_t>(topRow_, 0, std::max<int64_t>(0, rows - visible));
  QScrollBar* vertical = verticalScrollBar();
  vertical->setRange(0, static_cast<int>(std::min<int64_t>(std::max<int64_t>(0, rows - visible), INT32_MAX)));
  vertical->setPageStep(visible);
  vertical->setValue(static_cast<int>(topRow_));
  QScrollBar* horizontal = horizontalScrollBar();
  int room = WordWrap() ? 0 : std::max(0, static_cast<int>(std::ceil(documentWidth_)) + 2 * kMargin - viewport()->width());
  horizontal->setRange(0, room);
  horizontal->setPageStep(viewport()->width());
  horizontal->setSingleStep(static_cast<int>(std::ceil(charWidth_)) * 2);
  xOffset_ = std::min(xOffset_, room);
  horizontal->setValue(xOffset_);
  --updatingBars_;
}

void RichEdit::SetTopRow(int64_t row) {
  int64_t before = topRow_;
  topRow_ = row;
  UpdateScrollBars();
  if (topRow_ != before) RepaintAll();
}

void RichEdit::scrollContentsBy(int, int) {
  if (updatingBars_) return;
  topRow_ = verticalScrollBar()->value();
  xOffset_ = horizontalScrollBar()->value();
  RepaintAll();
}

int RichEdit::FirstVisibleLine() const {
  return static_cast<int>(model_.Entries().AtRow(topRow_).start.line);
}

void RichEdit::LineScroll(int lines) {
  if (lines == 0) return;  // a view resting inside a wrapped line stays where it is
  int target = std::clamp(FirstVisibleLine() + lines, 0, std::max(0, doc_.LineCount() - 1));
  SetTopRow(FirstRowOf(model_.Entries().FirstEntryOfLine(target)));
}

// ---- geometry of positions

RichEdit::Placed RichEdit::PlaceOfOffset(size_t offset, int* unit) {
  const EntryTable& table = model_.Entries();
  Placed placed;
  EntryTable::Found found = table.AtStore(static_cast<int64_t>(offset));
  placed.entry = found.entry;
  placed.start = found.start;
  placed.x = XInLine(placed.start);  // a piece that goes on its line is drawn where those before it end
  if (unit) *unit = LayoutOf(placed.entry).UnitOf(static_cast<int32_t>(static_cast<int64_t>(offset) - placed.start.store));
  return placed;
}

int64_t RichEdit::RowOfOffset(size_t offset) {
  int unit = 0;
  Placed placed = PlaceOfOffset(offset, &unit);
  const Layout& layout = LayoutOf(placed.entry);
  int64_t row = FirstRowOf(placed.entry);
  if (WordWrap()) row += std::max(0, layout.layout->lineForTextPosition(unit).lineNumber());
  return row;
}

qreal RichEdit::XOfOffset(size_t offset) {
  int unit = 0;
  Placed placed = PlaceOfOffset(offset, &unit);
  const Layout& layout = LayoutOf(placed.entry);
  QTextLine line = layout.layout->lineForTextPosition(unit);
  if (!line.isValid()) line = layout.layout->lineAt(layout.layout->lineCount() - 1);
  return placed.x + line.cursorToX(unit);
}

size_t RichEdit::OffsetAt(int64_t row, qreal x) {
  const EntryTable& table = model_.Entries();
  row = std::clamp<int64_t>(row, 0, std::max<int64_t>(0, table.RowCount() - 1));
  auto [entry, start] = table.AtRow(row);
  if (WordWrap()) {
    const Layout& layout = LayoutOf(entry);
    int sub = static_cast<int>(std::clamp<int64_t>(row - FirstRowOf(entry), 0, layout.layout->lineCount() - 1));
    QTextLine line = layout.layout->lineAt(sub);
    return static_cast<size_t>(start.store + layout.ByteOf(line.xToCursor(x)));
  }
  // Without wrapping the row is one line: find its piece under x.
  EntryTable::Found piece = table.AtWidth(start.width + static_cast<int64_t>(std::max<qreal>(x, 0) * 64));
  if (piece.start.line != start.line) {  // beyond the line's end: its last piece
    size_t last = table.FirstEntryOfLine(start.line + 1);
    piece.entry = last > entry ? last - 1 : entry;
    piece.start = table.StartOf(piece.entry);
  }
  const Layout& layout = LayoutOf(piece.entry);
  qreal inPiece = x - XInLine(piece.start);
  return static_cast<size_t>(piece.start.store + layout.ByteOf(layout.layout->lineAt(0).xToCursor(std::max<qreal>(inPiece, 0))));
}

size_t RichEdit::OffsetAtPoint(const QPoint& point) {
  int64_t row = topRow_ + static_cast<int64_t>(std::floor(static_cast<qreal>(point.y() - kMargin) / cache_.shape().lineHeight));
  return OffsetAt(row, point.x() - kMargin + xOffset_);
}

QRect RichEdit::CaretRect(size_t offset) {
  int64_t row = RowOfOffset(offset);
  qreal x = XOfOffset(offset);
  int top = kMargin + static_cast<int>(row - topRow_) * cache_.shape().lineHeight;
  return QRect(kMargin + static_cast<int>(std::floor(x)) - xOffset_, top, 1, cache_.shape().lineHeight);
}

QRect RichEdit::cursorRect() const { return const_cast<RichEdit*>(this)->CaretRect(caret_); }

void RichEdit::ensureCursorVisible() {
  const int64_t topBefore = topRow_;
  const int xBefore = xOffset_;
  int64_t row = RowOfOffset(caret_);
  int visible = VisibleRows();
  if (row < topRow_) topRow_ = row;
  else if (row >= topRow_ + visible) topRow_ = row - visible + 1;
  if (!WordWrap()) {
    qreal x = XOfOffset(caret_);
    documentWidth_ = std::max(documentWidth_, x + charWidth_);
    int width = viewport()->width() - 2 * kMargin;
    if (x < xOffset_ || x > xOffset_ + width - charWidth_)
      xOffset_ = std::max(0, static_cast<int>(x - width / 2.0));
  }
  UpdateScrollBars();
  if (topRow_ != topBefore || xOffset_ != xBefore) RepaintAll();
}

// ---- painting

void RichEdit::PaintEntry(QPainter& painter, const Placed& placed, qreal top, const QRect& clip) {
  const Layout& layout = LayoutOf(placed.entry);
  const Entry& entry = model_.Entries().At(placed.entry);
  const QPointF origin(kMargin - xOffset_ + placed.x, top);
  const auto start = static_cast<size_t>(placed.start.store);
  QList<QTextLayout::FormatRange> selections;
  const size_t from = SelectionStart(), to = SelectionEnd();
  if (to > start && from <= start + static_cast<size_t>(entry.bytes)) {
    QTextLayout::FormatRange range;
    range.start = layout.UnitOf(static_cast<int32_t>(std::max(from, start) - start));
    range.length = layout.UnitOf(static_cast<int32_t>(std::min(to, start + static_cast<size_t>(entry.bytes)) - start)) - range.start;
    range.format.setBackground(palette().brush(QPalette::Highlight));
    range.format.setForeground(palette().brush(QPalette::HighlightedText));
    if (range.length > 0) selections.push_back(range);
    // A selected line end shows as a little room after the line.
    if (entry.lineEnd && to > start + static_cast<size_t>(entry.bytes)) {
      QTextLine line = layout.layout->lineAt(layout.layout->lineCount() - 1);
      QRectF room(origin.x() + line.cursorToX(layout.UnitOf(entry.bytes)), top + line.y(), charWidth_ / 2, cache_.shape().lineHeight);
      painter.fillRect(room, palette().brush(QPalette::Highlight));
    }
  }
  layout.layout->draw(&painter, origin, selections, clip);
  auto drawCaret = [&](size_t offset) {
    if (model_.Entries().EntryAtStore(static_cast<int64_t>(offset)) != placed.entry) return;
    int unit = layout.UnitOf(static_cast<int32_t>(offset - start));
    QTextLine line = layout.layout->lineForTextPosition(unit);
    if (!line.isValid()) return;
    qreal x = origin.x() + line.cursorToX(unit);
    painter.fillRect(QRectF(std::floor(x), top + line.y(), 1, cache_.shape().lineHeight), palette().brush(QPalette::Text));
  };
  if (hasFocus() && caretShown_ && isEnabled()) drawCaret(caret_);
  if (dropOffset_ != static_cast<size_t>(-1)) drawCaret(dropOffset_);
}

void RichEdit::paintEvent(QPaintEvent* event) {
  painting_ = true;
  QPainter painter(viewport());
  const QRect clip = event->rect();
  painter.fillRect(clip, palette().brush(QPalette::Base));
  // Scrolled down, the margin above the first row shows nothing of the row before it.
  if (topRow_ > 0) painter.setClipRect(QRect(0, kMargin, viewport()->width(), viewport()->height() - kMargin));
  const EntryTable& table = model_.Entries();
  const int64_t rows = table.RowCount();
  const int height = viewport()->height();
  const qreal right = xOffset_ + viewport()->width();
  int64_t row = topRow_;
  while (row < rows) {
    qreal rowTop = kMargin + static_cast<qreal>(row - topRow_) * cache_.shape().lineHeight;
    if (rowTop >= height) break;
    Placed placed;
    EntryTable::Found found = table.AtRow(row);
    placed.entry = found.entry;
    placed.start = found.start;
    LayoutOf(placed.entry);  // its rows are known from here on
    int64_t first = FirstRowOf(placed.entry);
    qreal top = kMargin + static_cast<qreal>(first - topRow_) * cache_.shape().lineHeight;
    const bool inClip = top + table.At(placed.entry).rows * cache_.shape().lineHeight >= clip.top() && top <= clip.bottom();
    if (WordWrap()) {
      if (inClip) PaintEntry(painter, placed, top, clip);
    } else if (inClip) {
      // The line's pieces from the one at the view's left edge, as far as it reaches right.
      EntryTable::Found piece = table.AtWidth(placed.start.width + static_cast<int64_t>(xOffset_) * 64);
      if (piece.start.line != placed.start.line) piece = {placed.entry, placed.start};
      for (size_t k = piece.entry; k < table.Count();) {
        Placed next;
        next.entry = k;
        next.start = k == piece.entry ? piece.start : table.StartOf(k);
        next.x = XInLine(next.start);
        if (next.x > right || next.start.line != placed.start.line) break;
        PaintEntry(painter, next, top, clip);
        if (table.At(k).lineEnd) break;
        ++k;
      }
      // What of the line's width is known widens the range of the horizontal scroll bar.
      qreal lineWidth = static_cast<qreal>(table.FirstOfLine(placed.start.line + 1).start.width - placed.start.width) / 64;
      if (placed.start.line + 1 >= static_cast<int64_t>(table.LineCount()))
        lineWidth = static_cast<qreal>(table.StartOf(table.Count()).width - placed.start.width) / 64;
      if (lineWidth > documentWidth_) {
        // In steps, so that typing at the end of the longest line does not redraw the bar per key.
        documentWidth_ = std::ceil(lineWidth / 256) * 256;
        barsChanged_ = true;
      }
    }
    row = first + std::max(table.At(placed.entry).rows, 1);
  }
  painting_ = false;
  if (rowsChanged_) RepaintAll();  // rows known only now moved what lies below them
  if (rowsChanged_ || barsChanged_) UpdateScrollBars();
}

void RichEdit::RepaintCaret() {
  if (redraw_) viewport()->update(CaretRect(caret_).adjusted(-2, -2, 2, 2));
}

void RichEdit::RepaintRows(int64_t top, int64_t bottom) {
  const int64_t last = topRow_ + VisibleRows();
  top = std::max(top, topRow_);
  bottom = std::min(bottom, last);
  if (bottom < top) return;
  // A row of italics reaches a pixel beyond its box.
  QRect rect(0, kMargin + static_cast<int>(top - topRow_) * cache_.shape().lineHeight - 1, viewport()->width(),
             static_cast<int>(bottom - top + 1) * cache_.shape().lineHeight + 2);
  if (top == topRow_) rect.setTop(0);
  if (bottom == last) rect.setBottom(viewport()->height());
  if (redraw_) viewport()->update(rect);
  else pendingRepaint_ += rect;
}

void RichEdit::RepaintRange(size_t from, size_t to, bool below) {
  if (to < from) std::swap(from, to);
  const EntryTable& table = model_.Entries();
  EntryTable::Found first = table.AtStore(static_cast<int64_t>(from));
  EntryTable::Found last = table.AtStore(static_cast<int64_t>(to));
  if (!WordWrap() && !below && first.start.line == last.start.line) {
    // Pieces of one line left or right of the view change nothing on screen.
    qreal left = XInLine(first.start), right = XInLine(last.start) + table.At(last.entry).width / 64.0;
    if (right < xOffset_ || left > xOffset_ + viewport()->width()) return;
  }
  RepaintRows(FirstRowOf(first.entry),
              below ? INT64_MAX : FirstRowOf(last.entry) + std::max(table.At(last.entry).rows, 1) - 1);
}

void RichEdit::RepaintAll() {
  if (redraw_) viewport()->update();
  else pendingRepaint_ += viewport()->rect();
}
