// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <memory>
#include <unordered_map>
#include <vector>

struct stat;

// The upload record "files.dat": section "*", one line per sent file, the key the local
// path exactly as it names the file (letter case and all), the value the local time of
// the upload as the "Published" column shows it. The value never holds "=", so a line is
// split at its last "=" and a key may hold "=" as it is; records written before read the
// same, since their keys held none.
//
// Beside it, in section "stamps" of the same file, the stamp of each file as it was
// opened for sending: "SECONDS.NANOSECONDS SIZE SENT", the time of its last change to
// the nanosecond and its size, then the time of the send, all counted in UTC seconds
// since 1970. A file counts as changed when its time or size is no longer the stamp's.
// Readers that know only section "*" pass the other section over, and writers that know
// only "*" keep its lines as they are; one file replaced whole keeps both in step.
//
// Each sent file goes into the journal "files.dat.journal" at once, one short append
// that a killed publisher does not lose: ";stamp PATH=STAMP" (a comment to readers of
// the time alone), then "PATH=TIME". The journal is folded into files.dat, which is
// replaced atomically, when a run begins and ends and every few seconds in between.
// Both files are the user's alone (mode 0600): they list the user's files.

// A file's time of last change (UTC, to the nanosecond) and size.
struct FileStamp {
  int64_t seconds = 0;
  int32_t nanoseconds = 0;
  int64_t size = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const struct stat& st);

// What the record holds of one file.
struct SentRecord {
  std::string published;            // section "*"; empty when only a stamp is there
  std::optional<FileStamp> stamp;   // none in records of earlier versions
  int64_t sentUtc = 0;              // the stamp's time of the send, 0 when unknown
};
// Every record by its path. The paths are views into the texts they were read from,
// which the map keeps (or into texts that outlive it, such as literals): a record of a
// million files is read without a copy of each path.
struct SentRecords : std::unordered_map<std::string_view, SentRecord> {
  using std::unordered_map<std::string_view, SentRecord>::unordered_map;
  std::vector<std::shared_ptr<const std::string>> texts;
};

// Whether a file whose stamp is `now` has to be published: never sent, changed since,
// or unchanged. The one rule of the publisher's syncs and the editor's file list.
// With a stamp: changed when the time or the size differs, earlier or later (a restored
// older file counts). Without one (a record of an earlier version, a local time in
// whole seconds written in a time zone nobody knows): changed when the file's time is
// later than the record's less the widest distance between two time zones, so that
// neither a change of zone nor an edit made while the file was being sent is lost; the
// next send gives it a stamp. A record that cannot be read counts as changed.
enum class PublishState { NeverSent, Changed, Unchanged };
PublishState StateSinceSent(const FileStamp& now, const SentRecord* sent);

// ISO-8601 local time "YYYY-MM-DDTHH:MM:SS" (what the editor parses).
std::string UploadTimeText(std::chrono::system_clock::time_point when);
// The time such a text (or one with a blank for the "T") stands for; nullopt for any
// other text.
std::optional<std::time_t> ParseUploadTime(const std::string& text);
std::string UploadRecordPath();  // DataFile("files.dat")
std::string UploadJournalPath(const std::string& recordFile);

// Every recorded file, the journal's newer entries over the file's.
SentRecords ReadSentRecords(const std::string& recordFile);
// Every recorded path and its time in section "*" (the journal's too).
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

  // Records the upload of `localPath` now, with the stamp the sender took when it opened
  // the file (TakeOpenedStamp, shared/opened_for_sending.h). Failures are not reported:
  // the file was sent, only its date would not show.
  void Add(const std::string& localPath);
  void Add(const std::string& localPath, const std::optional<FileStamp>& stamp);

 private:
  std::string file_;
  int journal_ = -1;
  std::chrono::steady_clock::time_point lastFold_;
  std::chrono::steady_clock::duration foldTook_{};
};
