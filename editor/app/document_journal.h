// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/document/document.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class JournalWriter;
class QTimer;
class RichEdit;
class WindowHost;

// Crash recovery of unsaved work, hooked up to the document: every edit of its text goes to
// the journal of the page (editor/recovery) while the page differs from its file, and what a
// crash, a kill or a power loss left behind is offered back when the page opens (or, for an
// untitled page, at the next start).
//
// The journal reaches the disk once typing pauses, at most a few seconds after an edit, never
// once per key. It is discarded on save, clean close, revert, the open of another page, and
// when undo comes back to the saved text.
class DocumentJournal : public QObject, private DocumentListener {
 public:
  DocumentJournal(WindowHost& host, Document& document, RichEdit& view);
  ~DocumentJournal() override;

  // While a page is being shown its edits are its file's text, no journal's.
  void SetLoading(bool loading) { loading_ = loading; }
  // The journal as it stands to the disk now.
  void Flush();
  // Closes and removes the journal. The next one starts from the file's text, or (with
  // `nextFromFile` false: the page moved, or its file went) with the whole text.
  void Discard(bool nextFromFile = true);
  // The file went away: the next journal holds the whole text.
  void StartFromWholeText();

  // A write in place cut short left a complete copy of what was being written: offered back
  // before the page at `path` is read.
  void OfferRescueCopy(const std::string& path);
  // The journal of the page just opened, replayed and offered back when its file is as it
  // was then; kept aside, never applied, when not.
  void OfferRecovery();
  // The journals of untitled pages, one page at a time; `startEmpty` makes the new untitled
  // document that takes the recovered text.
  void OfferUntitledRecovery(const std::function<void()>& startEmpty);

  // Where a note for the end of the start-up goes (what a recovery did while it ran).
  std::function<void(const std::string&)> startupNote;

 private:
  void TextEdited(const TextEdit& edit) override;
  void ScheduleFlush();
  bool RecoverText(const std::string& journal, const std::string& name, const std::string& now, const std::string& text,
                   const std::function<void()>& beforeRecovering);
  void Note(const std::string& text);

  WindowHost& host_;
  Document& document_;
  RichEdit& view_;
  std::unique_ptr<JournalWriter> journal_;
  QTimer* timer_ = nullptr;
  int64_t pendingSince_ = -1;  // when the first edit not yet on the disk came (ms)
  bool fromFile_ = true;       // the next journal's edits start from the file's text
  bool loading_ = false;
};
