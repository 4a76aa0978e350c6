// SPDX-License-Identifier: GPL-3.0-or-later
// The document's text: setting it, changing it as undo steps, undoing them, its colours, and
// the questions about lines and places that the commands ask.
#include "editor/document/document.h"

#include <algorithm>

namespace {

// UTF-8 continuation bytes have the bit form 10xxxxxx. For "é" (C3 A9), A9 & C0 is 80 and matches,
// while the lead byte C3 gives C0 and does not.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string StoreForm(std::string_view text, LineEndKinds* kinds = nullptr) {
  return NormalizeLineEnds(ToValidUtf8(text), kinds);
}

}  // namespace

// A new document is clean: there is nothing in it to save.
Document::Document() { undo_.MarkSaved(); }

void Document::AddListener(DocumentListener* listener) { listeners_.push_back(listener); }

// Listeners are held as plain pointers and never deleted here, so one must be removed before it is
// destroyed. One added twice is told twice, and a single removal drops both entries.
void Document::RemoveListener(DocumentListener* listener) { std::erase(listeners_, listener); }

// The views in `edit` point into strings of the calling method, so a listener that needs the text
// later must copy it. The list is walked directly: a callback must not add or remove listeners.
void Document::TellEdit(const TextEdit& edit) {
  for (DocumentListener* listener : listeners_) listener->TextEdited(edit);
}

// Compares with the state last told, so callers may call this after any change and listeners hear
// about real turns alone.
void Document::TellDirty() {
  if (Dirty() == toldDirty_) return;
  toldDirty_ = Dirty();
  for (DocumentListener* listener : listeners_) listener->DirtyChanged(toldDirty_);
}

// ---- the text as a whole

void Document::Reset(std::string storeText, const StyleRuns* runs, const LineEndKinds* ends) {
  const size_t before = model_.Size();
  model_.Reset(storeText, ends);
  // Goes to the model directly, not through SetRuns, so listeners get the one reset edit and no
  // separate colour notice.
  if (runs && !runs->empty()) model_.SetRuns(0, model_.Size(), *runs);
  // Recorded steps hold offsets into the old text and would cut the new one at wrong places.
  undo_.Clear();
  TextEdit edit;
  edit.removed = before;
  edit.inserted = storeText;
  edit.reset = true;
  TellEdit(edit);
  TellDirty();
}

void Document::SetText(std::string_view text, const std::function<void()>& step, Ends ends) {
  size_t at = SliceEnd(text, 0, kSlice);
  LineEndKinds kinds;
  std::string first = StoreForm(text.substr(0, at), ends == Ends::Own ? &kinds : nullptr);
  // The first slice replaces the old text and clears the history; the later ones are appended, so
  // listeners see one reset followed by appends.
  Reset(std::move(first), nullptr, &kinds);
  Reserve(text.size());
  while (at < text.size()) {
    // At this point the document holds just the slices added so far, so `step` must not take it
    // for the whole text.
    if (step) step();
    size_t end = SliceEnd(text, at, kSlice);
    AppendText(text.substr(at, end - at), ends);
    at = end;
  }
}

void Document::SetStoreText(std::string text, const StyleRuns& runs) { Reset(std::move(text), &runs, nullptr); }

void Document::AppendText(std::string_view text, Ends ends) {
  size_t end = model_.Size();
  LineEndKinds kinds;
  std::string added = StoreForm(text, ends == Ends::Own ? &kinds : nullptr);
  TextEdit edit;
  edit.at = end;
  edit.inserted = added;
  // Nothing is recorded for undo. Offsets in earlier steps stay right because the new bytes lie
  // behind all the old ones.
  edit.change = model_.Replace(end, end, added, nullptr, &kinds);
  edit.appended = true;
  TellEdit(edit);
}

std::string Document::Text() const { return model_.EditorText(0, model_.Size()); }

// ---- lines and searches

int64_t Document::LineIndex(int line) const {
  if (line < 0 || line >= LineCount()) return -1;
  return static_cast<int64_t>(model_.LineStart(static_cast<size_t>(line))) + line;
}

int64_t Document::LineLength(int64_t position) const {
  size_t line = model_.LineOf(model_.StoreOf(position));
  return static_cast<int64_t>(model_.LineEnd(line) - model_.LineStart(line));
}

std::string Document::GetLine(int line) const {
  if (line < 0 || line >= LineCount()) return {};
  return model_.Bytes(model_.LineStart(static_cast<size_t>(line)), model_.LineEnd(static_cast<size_t>(line)));
}

int Document::LineFromChar(int64_t position) const { return static_cast<int>(model_.LineOf(model_.StoreOf(position))); }

int64_t Document::Find(const std::string& text, int64_t start, int64_t end, bool wholeWord, bool matchCase) const {
  return model_.Find(text, start, end, wholeWord, matchCase);
}

int64_t Document::LastPositionOf(std::string_view needle, int64_t before, int64_t from, bool matchCase) const {
  return model_.LastPositionOf(needle, before, from, matchCase);
}

// ---- changes

void Document::Replace(size_t from, size_t to, std::string_view text, UndoStep::Kind kind, Selection before,
                       const StyleRuns* runs) {
  UndoStep step;
  step.at = from;
  // Kept as a separate copy because `step` is moved into the history before listeners are given
  // the removed text.
  const std::string removed = model_.Bytes(from, to);
  step.removed = removed;
  // Runs and line ends of the old stretch have to be read before the model replaces it.
  step.removedRuns = model_.RunsOf(from, to);
  step.removedEnds = model_.EndsOf(from, to);
  step.inserted = std::string(text);
  step.caretBefore = before.caret;
  step.anchorBefore = before.anchor;
  step.kind = kind;
  TextEdit edit;
  edit.at = from;
  edit.removed = to - from;
  edit.change = model_.Replace(from, to, text, runs);
  // Read back after the change, so that a redo restores the line ends the model really holds. The
  // inserted text's runs are not stored here; ApplyStep takes them when the step is undone.
  step.insertedEnds = model_.EndsOf(from, from + text.size());
  undo_.Record(std::move(step));
  edit.inserted = text;
  edit.removedText = removed;
  TellEdit(edit);
  TellDirty();
}

void Document::ReplaceWholeText(const std::string& text, Selection before) {
  std::string now = StoreForm(text);
  const size_t size = model_.Size();
  std::string scratch;
  std::string_view old = model_.Store().View(0, size, scratch);
  size_t head = 0;
  while (head < size && head < now.size() && old[head] == now[head]) ++head;
  // The tail may not reach into the head. From "aa" to "aaa" the head is 2, which leaves no old
  // bytes for a tail, so one "a" is inserted at 2. From "one two" to "one too" head is 5 and tail
  // 1, and one byte is replaced.
  size_t tail = 0;
  while (tail < size - head && tail < now.size() - head && old[size - 1 - tail] == now[now.size() - 1 - tail]) ++tail;
  // The cut stays on character boundaries, so the replaced stretch is whole characters.
  while (head > 0 && IsContinuation(now[head])) --head;
  while (tail > 0 && IsContinuation(now[now.size() - tail])) --tail;
  // An unchanged text leaves no undo step and tells no listener.
  if (head == size && head == now.size()) return;
  Replace(head, size - tail, std::string_view(now).substr(head, now.size() - head - tail), UndoStep::Kind::Other,
          before);
}

void Document::ApplyStep(UndoStep& step, bool undo) {
  const std::string& out = undo ? step.inserted : step.removed;
  const std::string& in = undo ? step.removed : step.inserted;
  StyleRuns& outRuns = undo ? step.insertedRuns : step.removedRuns;
  const StyleRuns& inRuns = undo ? step.removedRuns : step.insertedRuns;
  const LineEndKinds& inEnds = undo ? step.removedEnds : step.insertedEnds;
  // Colours can change without an undo step, so those of the outgoing text are taken now, just
  // before it goes, for the step's next use in the other direction.
  outRuns = model_.RunsOf(step.at, step.at + out.size());
  TextEdit edit;
  edit.at = step.at;
  edit.removed = out.size();
  edit.inserted = in;
  edit.removedText = out;
  edit.change = model_.Replace(step.at, step.at + out.size(), in, &inRuns, &inEnds);  // no runs: style 0
  TellEdit(edit);
}

std::optional<Document::Restored> Document::Undo() {
  if (!undo_.CanUndo()) return std::nullopt;
  UndoStep step = undo_.PopUndo();
  ApplyStep(step, true);
  // Built before `step` is moved away. The range is empty when the step had only inserted text.
  Restored restored{step.at, step.at + step.removed.size(), {step.anchorBefore, step.caretBefore}};
  undo_.PushRedo(std::move(step));
  TellDirty();
  return restored;
}

std::optional<Document::Restored> Document::Redo() {
  if (!undo_.CanRedo()) return std::nullopt;
  UndoStep step = undo_.PopRedo();
  ApplyStep(step, false);
  size_t end = step.at + step.inserted.size();
  // A step stores the selection from before the change, not after it, so a redo puts the caret
  // behind the inserted text: 3 bytes at 10 give 13.
  Restored restored{step.at, end, {end, end}};
  undo_.PushUndo(std::move(step));
  // Comes after the push, so that Dirty() is judged with the step back in the history.
  TellDirty();
  return restored;
}

void Document::SetDirty(bool dirty) {
  if (dirty) undo_.MarkUnsaved();
  else undo_.MarkSaved();
  TellDirty();
}

// ---- colours

void Document::SetRuns(size_t from, size_t to, const StyleRuns& runs) {
  if (to <= from) return;
  model_.SetRuns(from, to, runs);
  for (DocumentListener* listener : listeners_) listener->ColoursChanged(from, to);
}

void Document::Restyle(size_t from, size_t to, const std::function<TextStyle(const TextStyle&)>& change) {
  if (to <= from) return;
  // `change` returns a new value, so the reference into the table is finished with before IndexOf
  // may add a style and move the table's storage.
  model_.Restyle(from, to, [&](uint16_t style) { return colours_.IndexOf(change(colours_[style])); });
  for (DocumentListener* listener : listeners_) listener->ColoursChanged(from, to);
}

void Document::SetRangeStyle(int64_t start, int64_t length, uint32_t color, bool bold, bool italic) {
  TextStyle style{color & 0xFFFFFF, false, bold, italic};
  // Both ends are converted separately, since a CR LF counts two in positions but one in the
  // store: in "a\r\nb" start 0 and length 3 become store bytes [0, 2). A negative length counts as
  // 0.
  Restyle(StoreOf(start), StoreOf(start + std::max<int64_t>(length, 0)), [style](const TextStyle&) { return style; });
}

void Document::SetRangePlain(int64_t start, int64_t length) {
  size_t from = StoreOf(start), to = StoreOf(start + std::max<int64_t>(length, 0));
  Restyle(from, to, [](const TextStyle&) { return TextStyle{}; });
  // Reported as installed colours are, also where nothing was coloured.
  if (to <= from)
    for (DocumentListener* listener : listeners_) listener->ColoursChanged(from, to);
}
