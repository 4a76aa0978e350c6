/*
 * Pairs a plain text widget with a table of its lines: the widget's document holds the characters,
 * while `lines_` holds each line's size and its styles, as runs of indexes into `styles_`. Whole
 * texts enter through Install, and later edits reach the table through OnContentsChange. Callers
 * speak in byte offsets, which PositionOfByte and ByteOfPosition turn into document positions and
 * back. Styling changes only the table, never the document or its undo history, and just before
 * each paint the runs of the visible lines are handed to their layouts. The table must have one
 * entry for each block, because entries are looked up by block number.
 */
#include "platform/rich_edit.h"

#include "platform/rich_edit_text.h"
#include "platform/window_helpers.h"

#include <QPaintEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

RichEdit::RichEdit(QWidget* parent) : QPlainTextEdit(parent) {
  // The colour classes are chosen for a white page, whatever the desktop's theme.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  setPalette(palette);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  // Slot 0 is the default style, with an empty format. Other methods rely on it: 0 stands for a
  // line without runs, and painting gives such characters no format.
  styles_.push_back(RtfStyle{});
  formats_.emplace_back();
  styleIndex_[StyleKey(RtfStyle{})] = 0;
  connect(document(), &QTextDocument::contentsChange, this, &RichEdit::OnContentsChange);
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, &RichEdit::OnCursorMoved);
  // Both signals lead to OnCursorMoved, which drops the second report of the same move.
  connect(this, &QPlainTextEdit::selectionChanged, this, &RichEdit::OnCursorMoved);
  FontSpec font;
  font.name = "Courier New";
  font.size = 10;
  SetEditorFont(font);
}

RichEdit::~RichEdit() = default;

// ---- styles

uint32_t RichEdit::StyleKey(const RtfStyle& style) {
  // Bits 0 to 23 hold the colour, 24 automatic colour, 25 bold, 26 italic: bold in colour 0x0000FF
  // gives 0x020000FF. With automatic colour the colour value is left out, so styles that differ
  // only there share one slot.
  uint32_t key = style.autoColor ? (1u << 24) : (style.color & 0xFFFFFF);
  return key | (style.bold ? 1u << 25 : 0) | (style.italic ? 1u << 26 : 0);
}

uint16_t RichEdit::StyleIndex(const RtfStyle& style) {
  uint32_t key = StyleKey(style);
  auto it = styleIndex_.find(key);
  if (it != styleIndex_.end()) return it->second;
  // Indexes are 16 bits wide. Once the table is full a new style falls back to the default, while
  // those already in it are still found above.
  if (styles_.size() >= 0xFFFF) return 0;
  QTextCharFormat format;
  // Red is in the lowest byte: 0x0000FF is pure red.
  if (!style.autoColor) format.setForeground(QColor(style.color & 0xFF, (style.color >> 8) & 0xFF, (style.color >> 16) & 0xFF));
  format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(style.italic);
  // Taken before the pushes, so that the style and its format land at the same index in both
  // vectors.
  auto index = static_cast<uint16_t>(styles_.size());
  styles_.push_back(style);
  formats_.push_back(format);
  styleIndex_[key] = index;
  return index;
}

RtfStyle RichEdit::StyleAtPosition(int64_t position) const {
  int at = PositionOfByte(position);
  QTextBlock block = document()->findBlock(at);
  if (!block.isValid()) return {};
  const LineInfo& info = lines_.At(static_cast<size_t>(block.blockNumber()));
  int col = at - block.position();
  // The position after a line's last character is its line end, which has a style of its own
  // outside the runs.
  return styles_[col >= info.units ? info.breakStyle : StyleAt(info.runs, col)];
}

// ---- whole content

std::string RichEdit::Text() const {
  std::string out;
  out.reserve(static_cast<size_t>(std::max<int64_t>(lines_.TotalBytes(), 0)));
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    // Goes before each line but the first, so the last line gets no line end: lines "a" and "b"
    // give "a\r\nb".
    if (block != document()->begin()) out += "\r\n";
    out += block.text().toStdString();
  }
  return out;
}

int64_t RichEdit::TextLength() const { return lines_.TotalBytes(); }

void RichEdit::Install(std::string_view text, const std::vector<RtfRun>& runs) {
  // While the text is swapped the table still describes the old one, so OnContentsChange and
  // OnCursorMoved must both stay out until it has been reset.
  installing_ = true;
  setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  installing_ = false;
  lines_.Reset(DescribeLines(text, runs, [this](const RtfStyle& style) { return StyleIndex(style); }));
  // If the widget split the text into another number of lines, the table is measured from the
  // document instead. The styles are lost, but block numbers index it rightly again.
  if (lines_.Count() != static_cast<size_t>(document()->blockCount())) RebuildLines();
  // No real cursor has these values, so the call below reports the selection even if it stands
  // where it stood before.
  lastAnchor_ = lastPosition_ = -1;
  OnCursorMoved();
  viewport()->update();
  emit Changed();
}

void RichEdit::SetText(const std::string& text) { Install(NormalizeLineEnds(ToValidUtf8(text)), {}); }

void RichEdit::SetTextRtf(const std::string& rtf) {
  if (!IsRtf(rtf)) {
    SetText(rtf);
    return;
  }
  RtfContent content = ReadRtf(rtf);
  // A text that names no font keeps the present one. Bold and italic are carried over from the
  // present font, and so is the size unless the text gives a positive one.
  if (!content.fontName.empty()) {
    FontSpec font = EditorFont();
    font.name = content.fontName;
    if (content.fontSize > 0) font.size = content.fontSize;
    SetEditorFont(font);
  }
  Install(content.text, content.runs);
}

// ---- keeping the line table in step with the widget's document

LineInfo RichEdit::DescribeBlock(const QTextBlock& block) const {
  // Measures only; runs and line end style are left at their defaults for the caller to fill in.
  QString text = block.text();
  LineInfo info;
  info.units = static_cast<int32_t>(text.size());
  info.bytes = Utf8Length(text);
  info.mark = CommentMarkOf(text);
  return info;
}

void RichEdit::RebuildLines() {
  std::vector<LineInfo> lines;
  lines.reserve(static_cast<size_t>(document()->blockCount()));
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) lines.push_back(DescribeBlock(block));
  lines_.Reset(std::move(lines));
}

void RichEdit::OnContentsChange(int position, int removed, int added) {
  if (installing_) return;
  QTextDocument* doc = document();
  const int newCount = doc->blockCount();
  const int oldCount = static_cast<int>(lines_.Count());
  const int chars = doc->characterCount();
  QTextBlock first = doc->findBlock(std::clamp(position, 0, chars - 1));
  const int firstLine = first.blockNumber();
  int newLast = doc->findBlock(std::clamp(position + std::max(added, 0), 0, chars - 1)).blockNumber();
  int oldLast = newLast - (newCount - oldCount);
  if (oldLast < firstLine) {  // the report was shorter than the change: widen it
    newLast += firstLine - oldLast;
    oldLast = firstLine;
  }
  // The report does not fit the table, so everything is measured again. This gives up the styles
  // to have one entry for each block.
  if (newLast >= newCount || oldLast >= oldCount || firstLine < 0) {
    RebuildLines();
    if (!quiet_) emit Changed();
    return;
  }

  // The old lines as one region of runs, each line end one character in its style.
  StyleRuns region;
  // Counts line ends as characters, so lines "ab" and "c" make a region of 5, and an edit that
  // joins or splits lines becomes a plain splice.
  int32_t oldLength = 0;
  for (int line = firstLine; line <= oldLast; ++line) {
    const LineInfo& info = lines_.At(static_cast<size_t>(line));
    AppendRuns(region, oldLength, info.runs);
    AppendRuns(region, oldLength + info.units, StyleRuns{{0, info.breakStyle}});
    oldLength += info.units + 1;
  }
  std::vector<LineInfo> fresh;
  int32_t newLength = 0;
  QTextBlock block = first;
  for (int line = firstLine; line <= newLast && block.isValid(); ++line, block = block.next()) {
    fresh.push_back(DescribeBlock(block));
    newLength += fresh.back().units + 1;
  }

  // The reported counts may include the document's final paragraph mark; the net
  // change of the region is exact, so the counts are fitted to it.
  int32_t offset = position - first.position();
  // With one character typed into a line of 5, the region grows from 6 to 7. A report of 7 removed
  // and 8 added at its start is cut to 6 removed, and 6 + 1 = 7 are put in.
  int32_t net = newLength - oldLength;
  int32_t cut = std::clamp(removed, 0, std::max(oldLength - offset, 0));
  int32_t put = cut + net;
  // The reported removal cannot explain the change, so all from the offset on counts as replaced.
  // With offset 2, lengths 6 and 4 and nothing reported removed, put would be -2; it becomes 2 and
  // cut 4.
  if (put < 0 || offset + put > newLength) {
    put = std::max(newLength - offset, 0);
    cut = put - net;
  }
  // Last resort: the whole region counts as replaced.
  if (offset < 0 || cut < 0 || offset + cut > oldLength) offset = 0, cut = oldLength, put = newLength;

  uint16_t style;
  // New characters take the style of the one before them; at the start of a line that is the
  // previous line's end. At the start of the document they take the style of what follows the cut,
  // or the default if nothing does.
  if (offset > 0) style = StyleAt(region, offset - 1);
  else if (firstLine > 0) style = lines_.At(static_cast<size_t>(firstLine - 1)).breakStyle;
  else style = offset + cut < oldLength ? StyleAt(region, offset + cut) : 0;
  StyleRuns changed = SpliceRuns(region, offset, offset + cut, put, style);

  int32_t at = 0;
  // Deals the spliced runs out to the new lines, stepping over one character for each line end.
  for (LineInfo& info : fresh) {
    info.runs = SliceRuns(changed, at, at + info.units);
    NormalizeRuns(info.runs, info.units);
    info.breakStyle = StyleAt(changed, at + info.units);
    at += info.units + 1;
  }
  lines_.Replace(static_cast<size_t>(firstLine), static_cast<size_t>(oldLast - firstLine + 1), std::move(fresh));
  // ReplaceRange raises quiet_ around its edit, since its callers emit Changed themselves once the
  // styles are in place too.
  if (!quiet_) emit Changed();
}

void RichEdit::OnCursorMoved() {
  if (installing_) return;
  QTextCursor cursor = textCursor();
  if (cursor.anchor() == lastAnchor_ && cursor.position() == lastPosition_) return;
  lastAnchor_ = cursor.anchor();
  lastPosition_ = cursor.position();
  emit SelChange();
}

// ---- positions

int64_t RichEdit::ByteOfPosition(int position) const {
  // Positions outside the document are drawn to its nearest end. Document positions count UTF-16
  // units, so in "éa" column 1 is byte 2.
  QTextBlock block = document()->findBlock(std::max(position, 0));
  if (!block.isValid()) block = document()->lastBlock();
  QString text = block.text();
  int col = std::clamp(position - block.position(), 0, static_cast<int>(text.size()));
  return lines_.ByteStart(static_cast<size_t>(block.blockNumber())) + Utf8Length(QStringView(text).left(col));
}

int RichEdit::PositionOfByte(int64_t offset) const {
  if (offset <= 0) return 0;
  size_t line = lines_.LineOfByte(offset);
  QTextBlock block = document()->findBlockByNumber(static_cast<int>(line));
  // characterCount includes the final paragraph mark, so the end of the text is one less.
  if (!block.isValid()) return document()->characterCount() - 1;
  return block.position() + UnitsForBytes(block.text(), offset - lines_.ByteStart(line));
}

// ---- selection

int64_t RichEdit::SelStart() const { return ByteOfPosition(textCursor().selectionStart()); }

void RichEdit::SetSelStart(int64_t position) {
  QTextCursor cursor = textCursor();
  // Moves the anchor along with the caret, so any selection is dropped; a caller that wants a
  // range sets the start first, then the length.
  cursor.setPosition(PositionOfByte(position));
  setTextCursor(cursor);
}

int64_t RichEdit::SelLength() const {
  QTextCursor cursor = textCursor();
  if (!cursor.hasSelection()) return 0;
  return ByteOfPosition(cursor.selectionEnd()) - ByteOfPosition(cursor.selectionStart());
}

void RichEdit::SetSelLength(int64_t length) {
  QTextCursor cursor = textCursor();
  int start = cursor.selectionStart();
  // The length is in bytes, so the end is found by way of the byte offset of the start. A negative
  // length counts as 0.
  int end = PositionOfByte(ByteOfPosition(start) + std::max<int64_t>(length, 0));
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

std::string RichEdit::SelText() const {
  QString text = textCursor().selectedText();
  return FromWidgetText(text);
}

void RichEdit::SetSelText(const std::string& text) {
  QTextCursor cursor = textCursor();
  std::string plain = NormalizeLineEnds(ToValidUtf8(text));
  // Replaces the selection. OnContentsChange runs from this edit and gives the new text the style
  // of its surroundings.
  cursor.insertText(QString::fromUtf8(plain.data(), static_cast<qsizetype>(plain.size())));
  setTextCursor(cursor);
}

// Takes document positions, not bytes, and returns the length put in, in the same units. The text
// goes in first, which brings the table up to date; only then are the styles laid over the lines
// as they now stand.
int RichEdit::ReplaceRange(int from, int to, const RtfContent& content) {
  const int last = document()->characterCount() - 1;
  from = std::clamp(from, 0, last);
  to = std::clamp(to, from, last);
  QString text = QString::fromUtf8(content.text.data(), static_cast<qsizetype>(content.text.size()));
  QTextCursor cursor(document());
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  QString current = cursor.selectedText();
  // selectedText marks line ends with U+2029, which would make equal texts of several lines look
  // different.
  current.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  // A text that is already there is not written again, so a mere recolouring adds no undo step and
  // leaves the caret alone.
  if (current != text) {
    ++quiet_;
    cursor.insertText(text);
    --quiet_;
  }
  if (content.runs.empty()) return static_cast<int>(text.size());  // plain text keeps the style at the caret

  std::vector<LineInfo> parts = DescribeLines(content.text, content.runs, [this](const RtfStyle& style) { return StyleIndex(style); });
  QTextBlock block = document()->findBlock(from);
  const size_t firstLine = static_cast<size_t>(block.blockNumber());
  const int32_t col = from - block.position();
  for (size_t k = 0; k < parts.size() && firstLine + k < lines_.Count(); ++k) {
    LineInfo& info = lines_.RunsOf(firstLine + k);
    // Only the first part begins in mid-line. "b\nc" put in at column 4 styles 4 to 5 of the first
    // line and 0 to 1 of the next.
    int32_t start = k == 0 ? col : 0;
    // No runs means the default style, which has to be spelled out here to overwrite what
    // OnContentsChange gave the text.
    StyleRuns inner = parts[k].runs.empty() ? StyleRuns{{0, 0}} : parts[k].runs;
    info.runs = OverlayRuns(info.runs, start, start + parts[k].units, inner);
    NormalizeRuns(info.runs, info.units);
    // The last part has no line end of its own; the one after it belongs to the surrounding text
    // and keeps its style.
    if (k + 1 < parts.size()) info.breakStyle = parts[k].breakStyle;
    info.applied = false;
  }
  return static_cast<int>(text.size());
}

void RichEdit::SetSelRtf(const std::string& rtf) {
  QTextCursor cursor = textCursor();
  RtfContent content;
  if (IsRtf(rtf)) content = ReadRtf(rtf);
  else content.text = NormalizeLineEnds(ToValidUtf8(rtf));
  // Read before the replacement, which moves the widget's caret; the caret is then set right after
  // the new text.
  int from = cursor.selectionStart();
  int length = ReplaceRange(from, cursor.selectionEnd(), content);
  cursor = textCursor();
  cursor.setPosition(from + length);
  setTextCursor(cursor);
  viewport()->update();
  emit Changed();
}

void RichEdit::ReplaceRangeRtf(int64_t start, int64_t length, const std::string& rtf) {
  RtfContent content;
  if (IsRtf(rtf)) content = ReadRtf(rtf);
  else content.text = NormalizeLineEnds(ToValidUtf8(rtf));
  // Both ends are byte offsets into the text as it was, so they are worked out before anything is
  // replaced.
  ReplaceRange(PositionOfByte(start), PositionOfByte(start + std::max<int64_t>(length, 0)), content);
  viewport()->update();
  emit Changed();
}

// Passes each style in the range through `change` on its own, so making a selection bold keeps its
// different colours. The text is untouched and Changed is not emitted.
void RichEdit::Restyle(int from, int to, const std::function<RtfStyle(const RtfStyle&)>& change) {
  if (to <= from) return;
  for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
    LineInfo& info = lines_.RunsOf(static_cast<size_t>(block.blockNumber()));
    int32_t start = std::max(from - block.position(), 0);
    int32_t end = std::min(to - block.position(), info.units);
    if (end > start) {
      StyleRuns inner = info.runs.empty() ? StyleRuns{{0, 0}} : SliceRuns(info.runs, start, end);
      for (StyleRun& run : inner) run.style = StyleIndex(change(styles_[run.style]));
      info.runs = OverlayRuns(info.runs, start, end, inner);
      NormalizeRuns(info.runs, info.units);
    }
    // In "hello\nworld" a range from 0 to 6 takes in the first line's end, since 5 < 6; a range to
    // 5 does not.
    if (block.position() + info.units < to && block.next().isValid())  // the line end is selected too
      info.breakStyle = StyleIndex(change(styles_[info.breakStyle]));
    info.applied = false;
  }
  viewport()->update();
}

void RichEdit::SetSelColor(uint32_t color) {
  QTextCursor cursor = textCursor();
  Restyle(cursor.selectionStart(), cursor.selectionEnd(), [color](const RtfStyle& style) {
    RtfStyle out = style;
    out.color = color & 0xFFFFFF;
    // With automatic colour left on, StyleKey would ignore the colour just set.
    out.autoColor = false;
    return out;
  });
}

void RichEdit::SetSelBold(bool on) {
  QTextCursor cursor = textCursor();
  Restyle(cursor.selectionStart(), cursor.selectionEnd(), [on](const RtfStyle& style) {
    RtfStyle out = style;
    out.bold = on;
    return out;
  });
}

void RichEdit::SetSelItalic(bool on) {
  QTextCursor cursor = textCursor();
  Restyle(cursor.selectionStart(), cursor.selectionEnd(), [on](const RtfStyle& style) {
    RtfStyle out = style;
    out.italic = on;
    return out;
  });
}

// Unlike the SetSel methods, replaces the old style outright and leaves the selection as it is.
void RichEdit::SetRangeStyle(int64_t start, int64_t length, uint32_t color, bool bold, bool italic) {
  RtfStyle style;
  style.color = color & 0xFFFFFF;
  style.autoColor = false;
  style.bold = bold;
  style.italic = italic;
  Restyle(PositionOfByte(start), PositionOfByte(start + std::max<int64_t>(length, 0)),
          [style](const RtfStyle&) { return style; });
}

// ---- font, wrapping, view

void RichEdit::SetEditorFont(const FontSpec& face) {
  QFont font(QString::fromStdString(face.name));
  // Qt accepts only sizes above 0; otherwise the font's default size stays.
  if (face.size > 0) font.setPointSize(face.size);
  font.setBold(face.bold);
  font.setItalic(face.italic);
  setFont(font);
  // The engine's documents set tab stops every 720 twips (half an inch).
  setTabStopDistance(logicalDpiX() / 2.0);
}

FontSpec RichEdit::EditorFont() const {
  FontSpec face;
  face.name = font().family().toStdString();
  face.size = font().pointSize();
  face.bold = font().bold();
  face.italic = font().italic();
  return face;
}

void RichEdit::SetWordWrap(bool on) { setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); }

void RichEdit::SetRedraw(bool on) {
  viewport()->setUpdatesEnabled(on);
  if (on) viewport()->update();
}

int RichEdit::FirstVisibleLine() const { return firstVisibleBlock().blockNumber(); }

void RichEdit::LineScroll(int lines) {
  QScrollBar* bar = verticalScrollBar();
  if (lineWrapMode() == QPlainTextEdit::NoWrap) {
    // Without wrapping, one step of the scroll bar is one line.
    bar->setValue(bar->value() + lines);
    return;
  }
  // With wrapping the scroll bar counts display lines: add up those of the lines passed.
  int delta = 0;
  QTextBlock block = firstVisibleBlock();
  for (int k = 0; k < std::abs(lines) && block.isValid(); ++k) {
    // Going up, the line stepped to is the one passed, so the step comes before the count; going
    // down, the top line itself is passed and counted first. Two lines down past lines wrapped
    // into 3 and 1 rows moves the bar by 4.
    if (lines < 0) block = block.previous();
    if (!block.isValid()) break;
    delta += std::max(block.lineCount(), 1);
    if (lines > 0) block = block.next();
  }
  bar->setValue(bar->value() + (lines < 0 ? -delta : delta));
}

// ---- lines

int RichEdit::LineCount() const { return document()->blockCount(); }

int64_t RichEdit::LineIndex(int line) const {
  // -1 means the line where the selection starts; other numbers outside the text give -1.
  if (line == -1) line = LineFromChar(-1);
  if (line < 0 || line >= LineCount()) return -1;
  return lines_.ByteStart(static_cast<size_t>(line));
}

int64_t RichEdit::LineLength(int64_t position) const {
  // Takes a byte position anywhere in the line, not a line number; a negative one means the line
  // where the selection starts.
  size_t line = position < 0 ? static_cast<size_t>(LineFromChar(-1)) : lines_.LineOfByte(position);
  return lines_.At(line).bytes;
}

std::string RichEdit::GetLine(int line) const {
  if (line < 0 || line >= LineCount()) return {};
  return document()->findBlockByNumber(line).text().toStdString();
}

int RichEdit::LineFromChar(int64_t position) const {
  if (position < 0) return document()->findBlock(textCursor().selectionStart()).blockNumber();
  return static_cast<int>(lines_.LineOfByte(position));
}

// ---- undo

bool RichEdit::CanUndo() const { return document()->isUndoAvailable(); }

// The text comes back through OnContentsChange like any edit. Styles are not in the history, so
// restored characters take that of their surroundings.
void RichEdit::Undo() { undo(); }

// ---- painting

namespace {

// Calls `use(start, end, style)` for each run of the line that covers characters in a style
// other than the default, the ones the layout is given formats for.
template <class Use>
void ForEachStyledRun(const LineInfo& info, Use use) {
  for (size_t k = 0; k < info.runs.size(); ++k) {
    const StyleRun& run = info.runs[k];
    // A run stores only its start and reaches to the next one, the last to the line's end: starts
    // 0 and 4 in a line of 9 cover 0 to 4 and 4 to 9.
    int32_t end = k + 1 < info.runs.size() ? info.runs[k + 1].start : info.units;
    if (run.style != 0 && end > run.start) use(run.start, end, run.style);
  }
}

bool HasStyledRuns(const LineInfo& info) {
  bool any = false;
  ForEachStyledRun(info, [&any](int32_t, int32_t, uint16_t) { any = true; });
  return any;
}

}  // namespace

void RichEdit::ApplyRuns(const QTextBlock& block, LineInfo& info) {
  QList<QTextLayout::FormatRange> ranges;
  ForEachStyledRun(info, [&](int32_t start, int32_t end, uint16_t style) {
    QTextLayout::FormatRange range;
    range.start = start;
    range.length = end - start;
    range.format = formats_[style];
    ranges.push_back(range);
  });
  // Replaces all formats of the layout, so an empty list also clears styles the line has lost.
  block.layout()->setFormats(ranges);
  // Lays the line out again with its formats now, and keeps the widget's document from
  // holding the formatting as a pending change that the next edit would report.
  document()->markContentsDirty(block.position(), block.length());
  info.applied = true;
}

void RichEdit::ApplyVisibleRuns() {
  QTextBlock block = firstVisibleBlock();
  if (!block.isValid()) return;
  const qreal height = viewport()->height();
  // In viewport coordinates; the loop ends at the first line below the lower edge, so the work
  // does not grow with the document.
  qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
  for (; block.isValid() && top <= height; block = block.next()) {
    if (block.isVisible()) {
      LineInfo& info = lines_.RunsOf(static_cast<size_t>(block.blockNumber()));
      // A layout made afresh by the widget has lost its formats. A line without styled
      // characters (an empty line keeps its style only for its line end) has none to lose:
      // taking it for lost would lay it out again on every paint, and every layout asks
      // for the next paint.
      bool lost = block.layout()->formats().isEmpty() && HasStyledRuns(info);
      if (!info.applied || lost) ApplyRuns(block, info);
    }
    top += blockBoundingRect(block).height();
  }
}

void RichEdit::paintEvent(QPaintEvent* event) {
  // Must come first: the base class draws from the layouts, which need their formats by then.
  ApplyVisibleRuns();
  QPlainTextEdit::paintEvent(event);
}
