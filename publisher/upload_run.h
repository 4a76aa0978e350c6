// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "publisher/publish_profile.h"
#include "shared/upload_record.h"

#include <string>
#include <vector>

class FtpConnection;
class Prompter;
struct SiteLogin;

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
  // Whether nobody watches the run (no window): then a file that cannot be sent is passed
  // over, named, and the run goes on with the others.
  virtual bool Unattended() const { return false; }
};

enum class UploadOutcome {
  Sent,            // every entry went
  Declined,        // the missing remote folder was not to be made
  NoWriteAccess,   // it could not be made
  Rejected,        // an entry was refused twice, or is no file that can be sent
  Skipped,         // every other entry went; the ones that could not be sent were named
  ConnectFailed,
  Cancelled,       // the user stopped the run; no message
  Unsafe,          // a remote name is not allowed or would leave the site's folder; nothing was sent
};

// Connects with the profile's settings and makes sure its remote folder is there (asking
// whether to make a missing one, unless not `offerToMake`: then Declined, connected).
// An SFTP server whose key is not known yet goes on only when the user says the key is
// the server's; one whose key changed never.
// Sent when the run can go on; `homeDir` is the folder where the remote names begin.
// Else the outcome, its message told.
UploadOutcome ConnectToSite(const PublishProfile& profile, FtpConnection& ftp, Prompter& prompter, UploadView& view,
                            std::string& homeDir, bool offerToMake = true);
// Whether a message is the question whether to make the missing remote folder, or
// whether to trust an SFTP server's key that is not known yet.
bool IsCreateFolderQuestion(const struct Message& message);
bool IsNewHostKeyQuestion(const struct Message& message);
// Whether it is the question whether to trust an FTPS server's certificate that no
// authority vouches for and that is not kept yet.
bool IsNewCertificateQuestion(const struct Message& message);
// Asks whether to make the missing remote folder and makes it: Sent when it was made.
UploadOutcome OfferRemoteFolder(const PublishProfile& profile, FtpConnection& ftp, Prompter& prompter, UploadView& view);
// Whether the names of the entries may be sent (none leads out of the site's folder or
// breaks the command it travels in); false, with the message, when one would not.
bool NamesAreSendable(const PublishProfile& profile, const std::vector<QueueEntry>& entries, Prompter& prompter);
// How further connections of the run log in: as the open one did.
SiteLogin LoginOf(const PublishProfile& profile, const FtpConnection& ftp, const std::string& homeDir);

// Sends the entries to the profile's server: the remote folder checked (and made on
// request), then the files over profile.connections connections at once (SendEntries),
// every sent file recorded in the queue's order. Every message and question goes through
// `prompter`.
UploadOutcome UploadRun(const PublishProfile& profile, const std::vector<QueueEntry>& entries, FtpConnection& ftp,
                        Prompter& prompter, UploadView& view, const std::string& recordFile);
