// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/document/entry_table.h"

#include <cstddef>
#include <string>
#include <vector>

// The document's undo and redo: each step is one replacement of text at a place (store
// offsets), with the styles and the line ends the removed text had, so that undoing brings it
// back as it was.
// Characters typed one after another, and Backspace or Delete pressed one after another,
// make one step, as long as the caret does not move in between. Plain C++.
struct UndoStep {
  size_t at = 0;
  std::string removed, inserted;
  StyleRuns removedRuns, insertedRuns;
  LineEndKinds removedEnds, insertedEnds;
  size_t caretBefore = 0, anchorBefore = 0;
  enum class Kind { Other, Typing, Erasing } kind = Kind::Other;
};

class UndoStack {
 public:
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // Empties both stacks; the text then matches no saved state until MarkSaved.
  void Clear();
  // The text as it stands is the saved one (a file was read or written): undoing or redoing
  // back to this place makes it unmodified again. A change after it never joins a step
  // before it.
  void MarkSaved();
  void MarkUnsaved() { saved_ = kNowhere; }
  bool AtSaved() const { return saved_ == undo_.size(); }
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
  // How many undo steps the saved text lies behind; kNowhere once no undo or redo reaches it.
  static constexpr size_t kNowhere = static_cast<size_t>(-1);
  size_t saved_ = kNowhere;
};
