// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/rich_edit_lines.h"

#include <cstddef>
#include <string>
#include <vector>

// The editor control's undo and redo: each step is one replacement of text at a place (store
// offsets), with the styles the removed text had, so that undoing brings it back as it was.
// Characters typed one after another, and Backspace or Delete pressed one after another,
// make one step, as long as the caret does not move in between. Plain C++.
struct UndoStep {
  size_t at = 0;
  std::string removed, inserted;
  StyleRuns removedRuns, insertedRuns;
  size_t caretBefore = 0, anchorBefore = 0;
  enum class Kind { Other, Typing, Erasing } kind = Kind::Other;
};

class UndoStack {
 public:
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  void Clear();
  // A new change; it joins the last step when both are typing (or erasing) next to it.
  void Record(UndoStep step);
  // The caret moved by itself: the next change starts a step of its own.
  void Break() { joinable_ = false; }
  UndoStep PopUndo();
  UndoStep PopRedo();
  void PushUndo(UndoStep step);
  void PushRedo(UndoStep step);

 private:
  bool Join(const UndoStep& step);
  std::vector<UndoStep> undo_, redo_;
  bool joinable_ = false;
};
