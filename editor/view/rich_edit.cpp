// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/view/rich_edit.h"

#include "editor/document/line_ends.h"
#include "platform/window_helpers.h"

#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

RichEdit::RichEdit(QWidget* parent) : QAbstractScrollArea(parent) {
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
  styles_.push_back(RtfStyle{});
  formats_.emplace_back();
  styleIndex_[StyleKey(RtfStyle{})] = 0;
  TextModel::Estimator estimator;
  estimator.width = [this](int32_t characters) { return static_cast<int32_t>(std::lround(characters * charWidth_ * 64)); };
  estimator.rows = [this](int32_t width, int32_t bytes, bool lineStart) { return EstimateRows(width, bytes, lineStart); };
  model_.SetEstimator(std::move(estimator));
  FontSpec font;
  font.name = "Courier New";
  font.size = 10;
  SetEditorFont(font);
}

RichEdit::~RichEdit() = default;

// ---- styles

uint32_t RichEdit::StyleKey(const RtfStyle& style) {
  uint32_t key = style.autoColor ? (1u << 24) : (style.color & 0xFFFFFF);
  return key | (style.bold ? 1u << 25 : 0) | (style.italic ? 1u << 26 : 0);
}

uint16_t RichEdit::StyleIndex(const RtfStyle& style) {
  uint32_t key = StyleKey(style);
  // A page uses a handful of styles, met millions of times: a small table in front of the map.
  auto& recent = recentStyles_[(key * 2654435761u) >> 28];
  if (recent.first == key + 1) return recent.second;
  auto it = styleIndex_.find(key);
  if (it != styleIndex_.end()) {
    recent = {key + 1, it->second};
    return it->second;
  }
  if (styles_.size() >= 0xFFFF) return 0;
  QTextCharFormat format;
  if (!style.autoColor) format.setForeground(QColor(style.color & 0xFF, (style.color >> 8) & 0xFF, (style.color >> 16) & 0xFF));
  format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(style.italic);
  auto index = static_cast<uint16_t>(styles_.size());
  styles_.push_back(style);
  formats_.push_back(format);
  styleIndex_[key] = index;
  return index;
}

StyleRuns RichEdit::RunsOf(std::string_view text, const std::vector<RtfRun>& rtfRuns) {
  // A run boundary inside a multi-byte character moves to that character's end, so the
  // character keeps the style it starts in.
  StyleRuns runs;
  runs.reserve(rtfRuns.size());
  for (const RtfRun& run : rtfRuns) {
    size_t start = std::min(run.start, text.size());
    while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) ++start;
    StyleRun converted{static_cast<int32_t>(start), StyleIndex(run.style)};
    if (!runs.empty() && runs.back().start == converted.start) runs.back() = converted;
    else runs.push_back(converted);
  }
  NormalizeRuns(runs, static_cast<int32_t>(text.size()) + 1);
  return runs;
}

RtfStyle RichEdit::StyleAtPosition(int64_t position) const {
  return styles_[model_.StyleOfByte(model_.StoreOf(position))];
}

// ---- whole content

std::string RichEdit::Text() const { return model_.EditorText(0, model_.Size()); }

int64_t RichEdit::TextLength() const { return model_.EditorSize(); }

std::string RichEdit::StoreTextOf(std::string_view text) const { return NormalizeLineEnds(ToValidUtf8(text)); }

void RichEdit::Install(std::string_view text, const std::vector<RtfRun>& runs) {
  const size_t before = model_.Size();
  model_.Reset(text);
  if (editListener_) editListener_(0, before, text);
  if (!runs.empty()) model_.SetRuns(0, model_.Size(), RunsOf(text, runs));
  undo_.Clear();
  caret_ = anchor_ = 0;
  goalX_ = -1;
  topRow_ = 0;
  xOffset_ = 0;
  documentWidth_ = 0;
  ForgetLayouts();
  lastAnchor_ = lastCaret_ = -1;  // the selection is reported as moved
  UpdateScrollBars();
  horizontalScrollBar()->setValue(0);
  RepaintAll();
  Notify(true);
}

void RichEdit::SetText(std::string_view text, const std::function<void()>& step) {
  size_t at = SliceEnd(text, 0, kSlice);
  Install(StoreTextOf(text.substr(0, at)), {});
  ReserveText(text.size());
  while (at < text.size()) {
    if (step) step();
    size_t end = SliceEnd(text, at, kSlice);
    AppendText(text.substr(at, end - at));
    at = end;
  }
}

void RichEdit::AppendText(std::string_view text) {
  size_t end = model_.Size();
  std::string added = StoreTextOf(text);
  model_.Replace(end, end, added);
  if (editListener_) editListener_(end, 0, added);
  UpdateScrollBars();
  RepaintRange(end, model_.Size(), model_.LineCount() > 1);
}

void RichEdit::SetTextRtf(const std::string& rtf) {
  if (!IsRtf(rtf)) {
    SetText(rtf);
    return;
  }
  RtfContent content = ReadRtf(rtf);
  if (!content.fontName.empty()) {
    FontSpec font = EditorFont();
    font.name = content.fontName;
    if (content.fontSize > 0) font.size = content.fontSize;
    SetEditorFont(font);
  }
  Install(content.text, content.runs);
}

int64_t RichEdit::ApplyRtfColours(int64_t start, const RtfContent& content) {
  size_t from = model_.StoreOf(start);
  size_t to = from + content.text.size();
  if (to > model_.Size()) return -1;
  std::string scratch;
  if (model_.Store().View(from, to, scratch) != content.text) return -1;
  model_.SetRuns(from, to, RunsOf(content.text, content.runs));
  RepaintRange(from, to);
  Notify(true);
  return model_.EditorOf(to) - model_.EditorOf(from);
}

// ---- editing

void RichEdit::Edit(size_t from, size_t to, std::string_view text, const StyleRuns* runs, UndoStep::Kind kind) {
  UndoStep step;
  step.at = from;
  step.removed = model_.Bytes(from, to);
  step.removedRuns = model_.RunsOf(from, to);
  step.inserted = std::string(text);
  step.caretBefore = caret_;
  step.anchorBefore = anchor_;
  step.kind = kind;
  TextModel::Change change = model_.Replace(from, to, text, runs);
  undo_.Record(std::move(step));
  if (editListener_) editListener_(from, to - from, text);
  // What lies after the change moves with it; what lay inside goes to its start.
  auto follow = [&](size_t offset) {
    if (offset >= to) return offset + text.size() - (to - from);
    return std::min(offset, from);
  };
  caret_ = follow(caret_);
  anchor_ = follow(anchor_);
  goalX_ = -1;
  UpdateScrollBars();
  const EntryTable& table = model_.Entries();
  size_t first = std::min(change.first, table.Count() - 1);
  size_t last = std::min(change.first + std::max<size_t>(change.after, 1) - 1, table.Count() - 1);
  RepaintRows(FirstRowOf(first), change.rowsMoved ? INT64_MAX : FirstRowOf(last) + std::max(table.At(last).rows, 1) - 1);
}

void RichEdit::Select(size_t anchor, size_t caret) {
  const size_t oldFrom = SelectionStart(), oldTo = SelectionEnd();
  anchor_ = model_.CharacterStart(std::min(anchor, model_.Size()));
  caret_ = model_.CharacterStart(std::min(caret, model_.Size()));
  caretShown_ = true;
  RepaintRange(oldFrom, oldTo);
  RepaintRange(SelectionStart(), SelectionEnd());
}

void RichEdit::SetSelection(size_t anchor, size_t caret, bool showCaret) {
  Select(anchor, caret);
  goalX_ = -1;
  undo_.Break();
  if (showCaret) ensureCursorVisible();
  Notify(false);
}

void RichEdit::Notify(bool textChanged) {
  if (textChanged) emit Changed();
  int64_t anchor = model_.EditorOf(anchor_), caret = model_.EditorOf(caret_);
  if (anchor == lastAnchor_ && caret == lastCaret_) return;
  lastAnchor_ = anchor;
  lastCaret_ = caret;
  emit SelChange();
}

// ---- selection

int64_t RichEdit::SelStart() const { return model_.EditorOf(SelectionStart()); }

void RichEdit::SetSelStart(int64_t position) {
  size_t at = model_.StoreOf(position);
  SetSelection(at, at);
}

int64_t RichEdit::SelLength() const { return model_.EditorOf(SelectionEnd()) - model_.EditorOf(SelectionStart()); }

void RichEdit::SetSelLength(int64_t length) {
  size_t start = SelectionStart();
  SetSelection(start, model_.StoreOf(model_.EditorOf(start) + std::max<int64_t>(length, 0)));
}

std::string RichEdit::SelText() const { return model_.EditorText(SelectionStart(), SelectionEnd()); }

void RichEdit::SetSelText(const std::string& text) {
  std::string plain = StoreTextOf(text);
  size_t from = SelectionStart();
  Edit(from, SelectionEnd(), plain, nullptr, UndoStep::Kind::Other);
  caret_ = anchor_ = from + plain.size();
  ensureCursorVisible();
  Notify(true);
}

void RichEdit::SetSelRtf(const std::string& rtf) {
  RtfContent content;
  if (IsRtf(rtf)) content = ReadRtf(rtf);
  else content.text = StoreTextOf(rtf);
  StyleRuns runs = RunsOf(content.text, content.runs);
  size_t from = SelectionStart();
  Edit(from, SelectionEnd(), content.text, content.runs.empty() ? nullptr : &runs, UndoStep::Kind::Other);
  caret_ = anchor_ = from + content.text.size();
  ensureCursorVisible();
  Notify(true);
}

void RichEdit::ReplaceRangeRtf(int64_t start, int64_t length, const std::string& rtf) {
  RtfContent content;
  if (IsRtf(rtf)) content = ReadRtf(rtf);
  else content.text = StoreTextOf(rtf);
  size_t from = model_.StoreOf(start), to = model_.StoreOf(start + std::max<int64_t>(length, 0));
  StyleRuns runs = RunsOf(content.text, content.runs);
  std::string scratch;
  if (model_.Store().View(from, to, scratch) != content.text) {
    Edit(from, to, content.text, content.runs.empty() ? nullptr : &runs, UndoStep::Kind::Other);
  } else if (!content.runs.empty()) {
    model_.SetRuns(from, to, runs);  // the same text: only its colours change
    RepaintRange(from, to);
  }
  Notify(true);
}

void RichEdit::SetRangePlain(int64_t start, int64_t length) {
  Restyle(model_.StoreOf(start), model_.StoreOf(start + std::max<int64_t>(length, 0)),
          [](const RtfStyle&) { return RtfStyle{}; });
  Notify(true);  // as installed colours are reported
}

void RichEdit::ReplaceWholeText(const std::string& text) {
  std::string now = StoreTextOf(text);
  const size_t size = model_.Size();
  std::string scratch;
  std::string_view old = model_.Store().View(0, size, scratch);
  size_t head = 0;
  while (head < size && head < now.size() && old[head] == now[head]) ++head;
  size_t tail = 0;
  while (tail < size - head && tail < now.size() - head && old[size - 1 - tail] == now[now.size() - 1 - tail]) ++tail;
  // The cut stays on character boundaries, so the replaced stretch is whole characters.
  while (head > 0 && (static_cast<unsigned char>(now[head]) & 0xC0) == 0x80) --head;
  while (tail > 0 && (static_cast<unsigned char>(now[now.size() - tail]) & 0xC0) == 0x80) --tail;
  if (head == size && head == now.size()) return;
  Edit(head, size - tail, std::string_view(now).substr(head, now.size() - head - tail), nullptr, UndoStep::Kind::Other);
  Notify(true);
}

void RichEdit::DeleteNextCharacter() {
  if (caret_ >= model_.Size()) return;
  Edit(caret_, NextCharacter(caret_), "", nullptr, UndoStep::Kind::Erasing);
  ensureCursorVisible();
  Notify(true);
}

void RichEdit::Restyle(size_t from, size_t to, const std::function<RtfStyle(const RtfStyle&)>& change) {
  if (to <= from) return;
  model_.Restyle(from, to, [&](uint16_t style) { return StyleIndex(change(styles_[style])); });
  RepaintRange(from, to);
}

void RichEdit::SetSelColor(uint32_t color) {
  Restyle(SelectionStart(), SelectionEnd(), [color](const RtfStyle& style) {
    RtfStyle out = style;
    out.color = color & 0xFFFFFF;
    out.autoColor = false;
    return out;
  });
}

void RichEdit::SetSelBold(bool on) {
  Restyle(SelectionStart(), SelectionEnd(), [on](const RtfStyle& style) {
    RtfStyle out = style;
    out.bold = on;
    return out;
  });
}

void RichEdit::SetSelItalic(bool on) {
  Restyle(SelectionStart(), SelectionEnd(), [on](const RtfStyle& style) {
    RtfStyle out = style;
    out.italic = on;
    return out;
  });
}

void RichEdit::SetRangeStyle(int64_t start, int64_t length, uint32_t color, bool bold, bool italic) {
  RtfStyle style;
  style.color = color & 0xFFFFFF;
  style.autoColor = false;
  style.bold = bold;
  style.italic = italic;
  Restyle(model_.StoreOf(start), model_.StoreOf(start + std::max<int64_t>(length, 0)),
          [style](const RtfStyle&) { return style; });
}

// ---- undo

bool RichEdit::CanUndo() const { return undo_.CanUndo(); }

void RichEdit::SetModified(bool modified) {
  if (modified) undo_.MarkUnsaved();
  else undo_.MarkSaved();
}

void RichEdit::ApplyUndoStep(UndoStep& step, bool undo) {
  const std::string& out = undo ? step.inserted : step.removed;
  const std::string& in = undo ? step.removed : step.inserted;
  StyleRuns& outRuns = undo ? step.insertedRuns : step.removedRuns;
  const StyleRuns& inRuns = undo ? step.removedRuns : step.insertedRuns;
  outRuns = model_.RunsOf(step.at, step.at + out.size());
  model_.Replace(step.at, step.at + out.size(), in, &inRuns);  // no runs: style 0
  if (editListener_) editListener_(step.at, out.size(), in);
  restoredStart_ = model_.EditorOf(step.at);
  restoredLength_ = model_.EditorOf(step.at + in.size()) - restoredStart_;
  if (undo) {
    anchor_ = std::min(step.anchorBefore, model_.Size());
    caret_ = std::min(step.caretBefore, model_.Size());
  } else {
    anchor_ = caret_ = step.at + in.size();
  }
  goalX_ = -1;
  UpdateScrollBars();
  ensureCursorVisible();
  RepaintAll();
  Notify(true);
}

void RichEdit::Undo() {
  restoredStart_ = restoredLength_ = 0;
  if (!undo_.CanUndo()) return;
  UndoStep step = undo_.PopUndo();
  ApplyUndoStep(step, true);
  undo_.PushRedo(std::move(step));
}

void RichEdit::Redo() {
  if (!undo_.CanRedo()) return;
  UndoStep step = undo_.PopRedo();
  ApplyUndoStep(step, false);
  undo_.PushUndo(std::move(step));
}

// ---- font and wrapping

void RichEdit::SetEditorFont(const FontSpec& face) {
  QFont font(QString::fromStdString(face.name));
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
  if (on == wrap_) return;
  wrap_ = on;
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
  pendingRepaint_ += CaretRect(caret_).adjusted(-2, -2, 2, 2);
  viewport()->update(pendingRepaint_);
  pendingRepaint_ = QRegion();
}

// ---- lines

int RichEdit::LineCount() const { return static_cast<int>(model_.LineCount()); }

int64_t RichEdit::LineIndex(int line) const {
  if (line == -1) line = LineFromChar(-1);
  if (line < 0 || line >= LineCount()) return -1;
  return static_cast<int64_t>(model_.LineStart(static_cast<size_t>(line))) + line;
}

int64_t RichEdit::LineLength(int64_t position) const {
  size_t line = position < 0 ? model_.LineOf(SelectionStart()) : model_.LineOf(model_.StoreOf(position));
  return static_cast<int64_t>(model_.LineEnd(line) - model_.LineStart(line));
}

std::string RichEdit::GetLine(int line) const {
  if (line < 0 || line >= LineCount()) return {};
  return model_.Bytes(model_.LineStart(static_cast<size_t>(line)), model_.LineEnd(static_cast<size_t>(line)));
}

int RichEdit::LineFromChar(int64_t position) const {
  size_t at = position < 0 ? SelectionStart() : model_.StoreOf(position);
  return static_cast<int>(model_.LineOf(at));
}

// ---- searches

std::string RichEdit::TextRange(int64_t start, int64_t end) const { return model_.EditorRange(start, end); }

int64_t RichEdit::Find(const std::string& text, int64_t start, int64_t end, bool wholeWord, bool matchCase) const {
  return model_.Find(text, start, end, wholeWord, matchCase);
}

int64_t RichEdit::LastPositionOf(std::string_view needle, int64_t before, int64_t from, bool matchCase) const {
  return model_.LastPositionOf(needle, before, from, matchCase);
}
