// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/undo_stack.h"

void UndoStack::Clear() {
  undo_.clear();
  redo_.clear();
  joinable_ = false;
  saved_ = kNowhere;
}

void UndoStack::MarkSaved() {
  // A count is enough to name the saved place: with 3 steps done, two undos and two redos bring
  // the size back to 3.
  saved_ = undo_.size();
  joinable_ = false;
}

// On false the last step is untouched and Record pushes the new one. A joined step keeps the
// caretBefore and anchorBefore of its first change.
bool UndoStack::Join(const UndoStep& step) {
  if (!joinable_ || undo_.empty() || undo_.back().kind != step.kind) return false;
  UndoStep& last = undo_.back();
  if (step.kind == UndoStep::Kind::Typing) {
    // Typing must go on right where the last insertion ends: after "ab" at 10 only a step at 12
    // joins.
    if (!step.removed.empty() || !last.removed.empty() || step.at != last.at + last.inserted.size()) return false;
    last.inserted += step.inserted;
    last.insertedEnds.insert(last.insertedEnds.end(), step.insertedEnds.begin(), step.insertedEnds.end());
    return true;
  }
  if (step.kind == UndoStep::Kind::Erasing) {
    if (!step.inserted.empty() || !last.inserted.empty()) return false;
    if (step.at + step.removed.size() == last.at) {  // Backspace: the bytes before
      StyleRuns runs;
      // The step's bytes come first in the text, so its runs start at 0 and the older ones shift
      // by its length.
      AppendRuns(runs, 0, step.removedRuns);
      AppendRuns(runs, static_cast<int32_t>(step.removed.size()), last.removedRuns);
      last.removedRuns = std::move(runs);
      last.removed = step.removed + last.removed;
      last.removedEnds.insert(last.removedEnds.begin(), step.removedEnds.begin(), step.removedEnds.end());
      last.at = step.at;
      return true;
    }
    if (step.at == last.at) {  // Delete: the bytes after
      if (last.removedRuns.empty()) last.removedRuns = {{0, 0}};
      AppendRuns(last.removedRuns, static_cast<int32_t>(last.removed.size()), step.removedRuns);
      last.removed += step.removed;
      last.removedEnds.insert(last.removedEnds.end(), step.removedEnds.begin(), step.removedEnds.end());
      return true;
    }
  }
  return false;
}

// The saved place is tested before the push: with saved_ 3 and two steps left, pushing first would
// make AtSaved() true for a different text.
void UndoStack::Record(UndoStep step) {
  // The saved text lay among the steps undone: no redo reaches it any more.
  if (saved_ != kNowhere && saved_ > undo_.size()) saved_ = kNowhere;
  redo_.clear();
  bool joins = step.kind != UndoStep::Kind::Other;
  if (!Join(step)) undo_.push_back(std::move(step));
  joinable_ = joins;
}

// Needs CanUndo(), as back() on an empty vector is undefined.
UndoStep UndoStack::PopUndo() {
  UndoStep step = std::move(undo_.back());
  undo_.pop_back();
  joinable_ = false;
  return step;
}

UndoStep UndoStack::PopRedo() {
  UndoStep step = std::move(redo_.back());
  redo_.pop_back();
  joinable_ = false;
  return step;
}

// Unlike Record, this keeps the redo steps and saved_.
void UndoStack::PushUndo(UndoStep step) { undo_.push_back(std::move(step)); }
void UndoStack::PushRedo(UndoStep step) { redo_.push_back(std::move(step)); }
