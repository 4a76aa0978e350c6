#include "publisher/upload_run.h"

#include "platform/ftp_client.h"
#include "shared/app_paths.h"
#include "shared/atomic_write.h"
#include "shared/ini_file.h"
#include "shared/paths.h"
#include "shared/prompter.h"
#include "shared/string_ops.h"

#include <ctime>

std::string UploadTimeText(std::chrono::system_clock::time_point when) {
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

std::string UploadRecordPath() { return DataFile("files.dat"); }

void UploadRecord::Add(const std::string& localPath) {
  pending_.emplace_back(localPath, UploadTimeText(std::chrono::system_clock::now()));
  if (std::chrono::steady_clock::now() - lastWrite_ >= std::chrono::milliseconds(500)) Write();
}

void UploadRecord::Write() {
  lastWrite_ = std::chrono::steady_clock::now();
  if (pending_.empty()) return;
  IniFile ini = IniLoad(file_);
  for (const auto& [path, time] : pending_) ini.Set("*", path, time);
  // Failures are not reported: the files were sent, only their dates are not shown.
  AtomicWriteFile(file_, ini.Serialize());
  pending_.clear();
}

namespace {

constexpr const char* kCaption = "Publish";

void Tell(Prompter& prompter, const std::string& text, Icon icon) {
  prompter.Ask({text, kCaption, Buttons::Ok, icon, 0});
}

UploadOutcome ConnectionFailed(const PublishProfile& profile, const std::string& reply, Prompter& prompter) {
  std::string s = Trim(reply);
  if (!s.empty())
    Tell(prompter,
         "A Connection with " + profile.host +
             " could not be established. The ftp server returned the following information: \r\n\r\n" + s,
         Icon::Critical);
  else
    Tell(prompter,
         "A Connection with " + profile.host +
             " could not be established. Please verify that you have a valid PPP(OK) connection with an internet "
             "server.",
         Icon::Critical);
  return UploadOutcome::ConnectFailed;
}

// Goes down the folders of `dir` one by one from where the server is, making the missing
// ones; failures here are not looked at, the second send decides.
void WalkDirectories(FtpConnection& ftp, std::string dir) {
  while (!ftp.Cancelled()) {
    std::string part = TakeField(dir, "/");
    if (part.empty()) return;
    if (!ftp.ChangeDir(part)) {
      ftp.MakeDir(part);
      ftp.ChangeDir(part);
    }
  }
}

}  // namespace

UploadOutcome UploadRun(const PublishProfile& profile, const std::vector<QueueEntry>& entries, FtpConnection& ftp,
                        Prompter& prompter, UploadView& view, const std::string& recordFile) {
  // Names come from hand-edited files too: none may lead out of the site's folder.
  std::vector<std::string> unsafe;
  if (!profile.altDir.empty() && !IsSafeRemotePath(profile.altDir)) unsafe.push_back(profile.altDir);
  for (const auto& e : entries)
    if (!IsSafeRemotePath(e.remotePath)) unsafe.push_back(e.remotePath);
  if (!unsafe.empty()) {
    std::string text = "These remote names would lead outside the site's folder on the server, so nothing was sent:\r\n";
    for (size_t i = 0; i < unsafe.size() && i < 10; ++i) text += "\r\n" + unsafe[i];
    Tell(prompter, text, Icon::Critical);
    return UploadOutcome::Unsafe;
  }

  ftp.Close();
  FtpOptions options = ftp.options();
  options.passive = profile.passive;
  options.tls = profile.tls;
  options.caFile = profile.caFile;
  ftp.SetOptions(options);
  if (!ftp.Open(profile.host, profile.user, profile.pass)) {
    if (ftp.Cancelled()) return UploadOutcome::Cancelled;
    return ConnectionFailed(profile, ftp.LastResponse(), prompter);
  }
  view.SetStatus("Connected.. Looking for directory, " + profile.altDir + "...");
  const std::string loginDir = ftp.CurrentDir();
  if (!profile.altDir.empty()) {
    if (!ftp.ChangeDir(profile.altDir)) {
      if (ftp.Cancelled()) return UploadOutcome::Cancelled;
      Answer a = prompter.Ask({"The directory " + profile.altDir +
                                   " was not found.. Would you like to create it?\r\n\r\nIf you choose 'No' "
                                   "publishing will not preceed.",
                               kCaption, Buttons::YesNo, Icon::Question, 0});
      if (a != Answer::Yes) return UploadOutcome::Declined;
      view.SetStatus("Creating directory " + profile.altDir);
      if (!ftp.MakeDir(profile.altDir)) {
        if (ftp.Cancelled()) return UploadOutcome::Cancelled;
        Tell(prompter,
             "It seems you do not have write access to this ftp space. Please contact your system administrator..",
             Icon::Critical);
        return UploadOutcome::NoWriteAccess;
      }
      ftp.ChangeDir(profile.altDir);
    }
    // Back to the login folder, where the remote names begin: by name, since ".." goes
    // up only one level of a remote folder such as "site/public_html".
    ftp.ChangeDir(loginDir);
  }
  if (ftp.Cancelled()) return UploadOutcome::Cancelled;
  view.SetStatus("Connected! Sending files..");
  const std::string homeDir = ftp.CurrentDir();

  const int n = static_cast<int>(entries.size());
  UploadRecord record(recordFile);
  for (int i = 1; i <= n; ++i) {
    const QueueEntry& entry = entries[static_cast<size_t>(i - 1)];
    const std::string& local = entry.key;
    const std::string& remote = entry.remotePath;
    FtpTransferType type = entry.transferType == kAscii ? FtpTransferType::Ascii : FtpTransferType::Binary;
    view.SetLocalLine("Local: " + local);
    view.SetRemoteLine("Remote: " + remote);
    view.SetSending(FileNameOfPath(local), i, n);
    view.SetStatus("Sending file " + std::to_string(i) + " of " + std::to_string(n) + "..");
    // A large file moves the bar on while it goes.
    ftp.SetProgressHandler([&view, i, n](int64_t sent, int64_t total) {
      if (total > 0) view.SetProgress(static_cast<int>(((i - 1) * 100 + sent * 100 / total) / n));
    });
    bool sent = ftp.SendFile(remote, local, type);
    if (!sent) {
      if (ftp.Cancelled()) break;
      view.SetStatus("Couldn't send file.. Checking directory structure");
      int64_t slash = LastPositionOf(remote, "/");
      WalkDirectories(ftp, slash > 0 ? remote.substr(0, static_cast<size_t>(slash - 1)) : std::string());
      ftp.ChangeDir(homeDir);
      view.SetStatus("Directory structure created.. Sending File..");
      sent = !ftp.Cancelled() && ftp.SendFile(remote, local, type);
    }
    ftp.SetProgressHandler(nullptr);
    if (!sent) {
      if (ftp.Cancelled()) break;
      record.Write();
      Tell(prompter,
           "Two attempts were made to upload " + local + ". Both were rejected...\r\n\r\nOperation Aborted",
           Icon::Critical);
      return UploadOutcome::Rejected;
    }
    record.Add(local);
    view.SetProgress(PercentOf(i, n));
  }
  ftp.SetProgressHandler(nullptr);
  record.Write();
  // After the user's Cancel the server refused nothing: the run ends without a message.
  if (ftp.Cancelled()) return UploadOutcome::Cancelled;
  view.SetStatus("Upload complete..");
  Tell(prompter, "Upload was completed successfully!", Icon::Information);
  return UploadOutcome::Sent;
}
