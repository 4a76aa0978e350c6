#pragma once
#include "publisher/publish_profile.h"
#include "shared/upload_record.h"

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
  Rejected,        // an entry was refused twice, or is no file that can be sent
  ConnectFailed,
  Cancelled,       // the user stopped the run; no message
  Unsafe,          // a remote name is not allowed or would leave the site's folder; nothing was sent
};

// Sends the entries in order to the profile's server: the remote folder checked (and
// made on request), each file sent in its transfer type under a temporary name and
// renamed over its own, a refused file retried once after its remote folders were
// made, every sent file recorded before the next one goes. Where the server cannot
// make active data connections the rest of the run goes passive; where it will not
// rename, the rest goes directly under the real names; the status line says so once.
// Every message and question goes through `prompter`.
UploadOutcome UploadRun(const PublishProfile& profile, const std::vector<QueueEntry>& entries, FtpConnection& ftp,
                        Prompter& prompter, UploadView& view, const std::string& recordFile);
