// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <unordered_map>

// The upload record "files.dat": section "*", one line per sent file, the key the local
// path exactly as it names the file (letter case and all), the value the time of the
// upload. The value never holds "=", so a line is split at its last "=" and a key may
// hold "=" as it is; records written before read the same, since their keys held none.
//
// Each sent file goes into the journal "files.dat.journal" at once, one short append
// that a killed publisher does not lose. The journal is folded into files.dat, which is
// replaced atomically, when a run begins and ends and every few seconds in between.

// ISO-8601 local time "YYYY-MM-DDTHH:MM:SS" (what the editor parses).
std::string UploadTimeText(std::chrono::system_clock::time_point when);
// The time such a text (or one with a blank for the "T") stands for; nullopt for any
// other text.
std::optional<std::time_t> ParseUploadTime(const std::string& text);
// True when a file modified at `modified` changed after the upload `recorded` says
// (whole seconds); false when there is no readable record.
bool ChangedSinceUpload(std::time_t modified, const std::string& recorded);
std::string UploadRecordPath();  // DataFile("files.dat")
std::string UploadJournalPath(const std::string& recordFile);

// Every recorded path and time, the journal's newer entries over the file's.
std::unordered_map<std::string, std::string> ReadUploadRecord(const std::string& recordFile);
// Moves the journal's entries into the record, touching nothing else in it; false (and
// the journal kept) when the record could not be written.
bool FoldUploadJournal(const std::string& recordFile);

class UploadRecord {
 public:
  // Folds what an earlier run that was cut short left in the journal.
  explicit UploadRecord(std::string recordFile);
  ~UploadRecord();
  UploadRecord(const UploadRecord&) = delete;
  UploadRecord& operator=(const UploadRecord&) = delete;

  // Records the upload of `localPath` now. Failures are not reported: the file was
  // sent, only its date would not show.
  void Add(const std::string& localPath);

 private:
  std::string file_;
  int journal_ = -1;
  std::chrono::steady_clock::time_point lastFold_;
};
