// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/recovery/recovery_journal.h"

#include <string>
#include <string_view>
#include <vector>

// Writes a recovery journal (see recovery_journal.h). Records collect in memory and reach the
// disk at Flush, which the editor calls after a pause in typing and at most every few
// seconds, never at each key. The first Flush puts the whole journal in place at once (an
// older journal of the page stays until then); later ones append. While it is open the
// journal is locked, so that another editor never takes it for a left-over. Plain C++.
class JournalWriter {
 public:
  JournalWriter() = default;
  ~JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  // A new journal for `file`; nothing is written before the first Flush.
  void Start(const std::string& file, const JournalHead& head);
  bool Active() const { return !file_.empty(); }
  const std::string& File() const { return file_; }
  void AppendEdit(uint64_t at, uint64_t removed, std::string_view inserted);
  void AppendText(std::string_view text);
  bool HasPending() const { return !pending_.empty(); }
  // What the journal holds on disk and in memory, in bytes.
  uint64_t Size() const { return written_ + pending_.size(); }
  // The pending records to the disk. False when they could not be written (they stay).
  bool Flush();
  // The journal written anew as its head and `text`, replacing what it held.
  bool Compact(std::string_view text);
  // Closes and removes the journal.
  void Discard();

 private:
  bool WriteWhole(const std::string& bytes);
  std::string file_;
  std::string head_;
  std::string pending_;
  uint64_t written_ = 0;
  int fd_ = -1;
};

// The files of the recovery folder (RecoveryFolder()).
// The journal of a page, named after its path.
std::string JournalFileOf(const std::string& page);
// A new name for the journal of an untitled document of this run.
std::string UntitledJournalFile();
// The untitled journals left in the folder, newest first.
std::vector<std::string> UntitledJournals();
// True while a running editor holds the journal.
bool JournalInUse(const std::string& file);
// A journal that must not be replayed (its page changed since) is renamed so that it is
// never offered again but stays at hand; the new name.
std::string SetJournalAside(const std::string& file);
