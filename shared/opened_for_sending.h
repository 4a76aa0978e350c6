// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "shared/upload_record.h"

#include <optional>
#include <string>

struct stat;

// The meeting point of the sender and the record. The sender opens each file where its
// transfer runs and calls CheckOpenedForSending with the descriptor and what fstat said
// of it, before a byte goes; the file goes only when the answer is empty. The stamp of
// the opened file (its time and size then, not when the send ended, so that a page
// saved while it travels counts as changed next time) waits for UploadRecord::Add of
// the same path, which takes it.
//
// While a run holds a SendingFolder, the opened file must lie inside that folder as the
// file system resolves it: a link (or a folder swapped for one after the walk) that
// leads out of the site is refused at the moment it is opened, whatever queued it.

// The site folder of the run under way; the check is off while no run holds one.
class SendingFolder {
 public:
  explicit SendingFolder(const std::string& baseDir);
  ~SendingFolder();
  SendingFolder(const SendingFolder&) = delete;
  SendingFolder& operator=(const SendingFolder&) = delete;

 private:
  std::string root_;
};

// Empty when the opened file may be sent, else why not (for the user). Any thread.
std::string CheckOpenedForSending(const std::string& localPath, int fd, const struct stat& st);
// The stamp CheckOpenedForSending took for `localPath` at its last open, taken out;
// nullopt when it never saw the path.
std::optional<FileStamp> TakeOpenedStamp(const std::string& localPath);

// Whether `path` lies at or below `root` ("" or "/" is the whole file system).
bool PathInsideFolder(const std::string& path, const std::string& root);
