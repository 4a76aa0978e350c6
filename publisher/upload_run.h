#pragma once
#include "publisher/publish_profile.h"

#include <chrono>
#include <string>
#include <vector>

class FtpConnection;
class Prompter;

// What the upload shows while it runs: the progress window, or standard output.
class UploadView {
 public:
  virtual ~UploadView() = default;
  virtual void SetStatus(const std::string& text) = 0;
  virtual void SetLocalLine(const std::string& text) = 0;
  virtual void SetRemoteLine(const std::string& text) = 0;
  virtual void SetProgress(int percent) = 0;
  // Entry `index` of `count` is about to go (the minimised window's caption).
  virtual void SetSending(const std::string& fileName, int index, int count) = 0;
};

enum class UploadOutcome {
  Sent,            // every entry went
  Declined,        // the missing remote folder was not to be made
  NoWriteAccess,   // it could not be made
  Rejected,        // an entry was refused twice
  ConnectFailed,
  Cancelled,       // the user stopped the run; no message
  Unsafe,          // a remote name would leave the site's folder; nothing was sent
};

// The upload record "files.dat": section "*", key the local path, value the time of
// the upload as ISO-8601 local time "YYYY-MM-DDTHH:MM:SS" (what the editor parses).
std::string UploadTimeText(std::chrono::system_clock::time_point when);
std::string UploadRecordPath();  // DataFile("files.dat")

// Collects the upload times of a run and writes them to the record at most twice a
// second and when it ends: one write per file (read, change, replace the whole file on
// disk) would cost more than sending a small file.
class UploadRecord {
 public:
  explicit UploadRecord(std::string file) : file_(std::move(file)), lastWrite_(std::chrono::steady_clock::now()) {}
  ~UploadRecord() { Write(); }
  UploadRecord(const UploadRecord&) = delete;
  UploadRecord& operator=(const UploadRecord&) = delete;
  void Add(const std::string& localPath);
  // Writes what was collected; other keys of the file stay as they are.
  void Write();

 private:
  std::string file_;
  std::vector<std::pair<std::string, std::string>> pending_;
  std::chrono::steady_clock::time_point lastWrite_;
};

// Sends the entries in order to the profile's server: the remote folder checked (and
// made on request), each file sent in its transfer type, a refused file retried once
// after its remote folders were made, every sent file recorded. Every message and
// question goes through `prompter`.
UploadOutcome UploadRun(const PublishProfile& profile, const std::vector<QueueEntry>& entries, FtpConnection& ftp,
                        Prompter& prompter, UploadView& view, const std::string& recordFile);
