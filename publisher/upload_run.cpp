#include "publisher/upload_run.h"

#include "platform/ftp_client.h"
#include "publisher/remote_names.h"
#include "shared/paths.h"
#include "shared/prompter.h"
#include "shared/string_ops.h"

namespace {

constexpr const char* kCaption = "Publish";
constexpr const char* kPassiveNote = "Active mode failed.. Sending in passive mode for the rest of this run";
constexpr const char* kDirectNote = "The server does not rename files.. Sending them directly under their names";

void Tell(Prompter& prompter, const std::string& text, Icon icon) {
  prompter.Ask({text, kCaption, Buttons::Ok, icon, 0});
}

std::string NameList(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i == 10) {
      text += "\r\n... and " + std::to_string(names.size() - 10) + " more";
      break;
    }
    text += "\r\n" + EscapeControlCharacters(names[i]);
  }
  return text;
}

// Names come from hand-edited files too: none may lead out of the site's folder or
// break the FTP command it travels in. False, with the message, when one would.
bool NamesAreSendable(const PublishProfile& profile, const std::vector<QueueEntry>& entries, Prompter& prompter) {
  std::vector<std::string> notAllowed, leaving;
  auto sort = [&](RemoteNameProblem problem, const std::string& name) {
    if (problem == RemoteNameProblem::NotAllowedOnFtp) notAllowed.push_back(name);
    if (problem == RemoteNameProblem::LeavesSite) leaving.push_back(name);
  };
  RemoteNameProblem folder = CheckRemoteFolder(profile.altDir);
  sort(folder, profile.altDir);
  if (folder == RemoteNameProblem::None)
    for (const auto& e : entries) sort(CheckRemotePath(profile, e.remotePath), e.remotePath);
  if (!notAllowed.empty())
    Tell(prompter,
         "These names are not allowed on an FTP server (a line break or a backslash cannot be part of a name "
         "there), so nothing was sent:\r\n" + NameList(notAllowed),
         Icon::Critical);
  else if (!leaving.empty())
    Tell(prompter,
         "These remote names would lead outside the site's folder on the server, so nothing was sent:\r\n" +
             NameList(leaving),
         Icon::Critical);
  return notAllowed.empty() && leaving.empty();
}

// The server's refusal, else the reason curl or the local file gave.
std::string ReasonOf(const FtpConnection& ftp) {
  std::string reply = Trim(ftp.LastResponse(), " \t\r\n");
  return ftp.LastFailure() == FtpFailure::Refused && !reply.empty() ? reply : ftp.FailureText();
}

UploadOutcome ConnectionFailed(const PublishProfile& profile, const FtpConnection& ftp, Prompter& prompter) {
  // The server's last reply explains only a refusal: after "234 AUTH TLS successful."
  // the certificate check may still have failed.
  std::string reply = Trim(ftp.LastResponse());
  if (ftp.LastFailure() == FtpFailure::Refused && !reply.empty()) {
    Tell(prompter,
         "A Connection with " + profile.host +
             " could not be established. The ftp server returned the following information: \r\n\r\n" + reply,
         Icon::Critical);
  } else {
    std::string text = "A Connection with " + profile.host +
                       " could not be established. Please verify that you have a valid PPP(OK) connection with an "
                       "internet server.";
    if (!ftp.FailureText().empty()) text += "\r\n\r\n" + EscapeControlCharacters(ftp.FailureText());
    Tell(prompter, text, Icon::Critical);
  }
  return UploadOutcome::ConnectFailed;
}

// Goes down the folders of `dir` one by one from where the server is (from its root
// for a folder that begins with "/"), making the missing ones; failures here are not
// looked at, the second send decides.
void WalkDirectories(FtpConnection& ftp, std::string dir) {
  if (!dir.empty() && dir[0] == '/') {
    ftp.ChangeDir("/");
    dir.erase(0, 1);
  }
  while (!ftp.Cancelled()) {
    std::string part = TakeField(dir, "/");
    if (part.empty()) return;
    if (!ftp.ChangeDir(part)) {
      ftp.MakeDir(part);
      ftp.ChangeDir(part);
    }
  }
}

// One send of an entry with the fallbacks a server may call for, each taken once a run:
// passive data connections after active ones could not be made, direct sends after the
// server would not rename (or, on the last try, would not take the temporary name).
class EntrySender {
 public:
  EntrySender(FtpConnection& ftp, UploadView& view) : ftp_(ftp), view_(view) {}

  bool Send(const QueueEntry& entry, bool lastTry) {
    FtpTransferType type = entry.transferType == kAscii ? FtpTransferType::Ascii : FtpTransferType::Binary;
    for (;;) {
      std::string temporary = direct_ ? std::string() : RemoteTemporaryName(entry.remotePath);
      if (ftp_.SendFile(entry.remotePath, entry.key, type, temporary)) return true;
      FtpFailure failure = ftp_.LastFailure();
      if (failure == FtpFailure::DataConnection && !ftp_.options().passive) {
        ftp_.SetPassive(true);
        view_.SetStatus(kPassiveNote);
        continue;
      }
      if (direct_) return false;
      if (failure == FtpFailure::RenameRefused) {
        GoDirect();
        continue;
      }
      // A temporary name still refused after the walk, before any byte went, may be the
      // server's rule against such names: the real name decides. (A refusal after the
      // transfer began, a full disk, is none: a direct send would leave a broken file.)
      if (!lastTry || failure != FtpFailure::Refused || ftp_.TransferStarted()) return false;
      if (!ftp_.SendFile(entry.remotePath, entry.key, type)) return false;
      GoDirect();
      return true;
    }
  }

 private:
  void GoDirect() {
    direct_ = true;
    view_.SetStatus(kDirectNote);
  }

  FtpConnection& ftp_;
  UploadView& view_;
  bool direct_ = false;
};

}  // namespace

UploadOutcome UploadRun(const PublishProfile& profile, const std::vector<QueueEntry>& entries, FtpConnection& ftp,
                        Prompter& prompter, UploadView& view, const std::string& recordFile) {
  if (!NamesAreSendable(profile, entries, prompter)) return UploadOutcome::Unsafe;

  ftp.Close();
  FtpOptions options = ftp.options();
  options.passive = profile.passive;
  options.tls = profile.tls;
  options.caFile = profile.caFile;
  ftp.SetOptions(options);
  if (!ftp.Open(profile.host, profile.user, profile.pass)) {
    if (ftp.Cancelled()) return UploadOutcome::Cancelled;
    return ConnectionFailed(profile, ftp, prompter);
  }
  view.SetStatus("Connected.. Looking for directory, " + profile.altDir + "...");
  const std::string loginDir = ftp.CurrentDir();
  if (!profile.altDir.empty()) {
    if (!ftp.ChangeDir(profile.altDir)) {
      if (ftp.Cancelled()) return UploadOutcome::Cancelled;
      if (ftp.LastFailure() != FtpFailure::Refused) return ConnectionFailed(profile, ftp, prompter);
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
  EntrySender sender(ftp, view);
  for (int i = 1; i <= n; ++i) {
    const QueueEntry& entry = entries[static_cast<size_t>(i - 1)];
    const std::string& local = entry.key;
    const std::string& remote = entry.remotePath;
    view.SetLocalLine("Local: " + local);
    view.SetRemoteLine("Remote: " + remote);
    view.SetSending(FileNameOfPath(local), i, n);
    view.SetStatus("Sending file " + std::to_string(i) + " of " + std::to_string(n) + "..");
    // A large file moves the bar on while it goes.
    ftp.SetProgressHandler([&view, i, n](int64_t sent, int64_t total) {
      if (total > 0) view.SetProgress(static_cast<int>(((i - 1) * 100 + sent * 100 / total) / n));
    });
    bool sent = sender.Send(entry, false);
    // What is no file at all is refused here, without a second try at the server.
    bool notAFile = !sent && ftp.LastFailure() == FtpFailure::NotRegularFile;
    if (!sent && !ftp.Cancelled() && !notAFile) {
      view.SetStatus("Couldn't send file.. Checking directory structure");
      int64_t slash = LastPositionOf(remote, "/");
      WalkDirectories(ftp, slash > 0 ? remote.substr(0, static_cast<size_t>(slash - 1)) : std::string());
      ftp.ChangeDir(homeDir);
      view.SetStatus("Directory structure created.. Sending File..");
      sent = !ftp.Cancelled() && sender.Send(entry, true);
    }
    ftp.SetProgressHandler(nullptr);
    if (!sent) {
      // After the user's Cancel the server refused nothing: the run ends without a message.
      if (ftp.Cancelled()) return UploadOutcome::Cancelled;
      view.SetStatus(EscapeControlCharacters(ReasonOf(ftp)));
      if (notAFile)
        Tell(prompter, EscapeControlCharacters(ftp.FailureText()) + "\r\n\r\nOperation Aborted", Icon::Critical);
      else
        Tell(prompter,
             "Two attempts were made to upload " + local + ". Both were rejected...\r\n\r\nOperation Aborted",
             Icon::Critical);
      return UploadOutcome::Rejected;
    }
    record.Add(local);
    view.SetProgress(PercentOf(i, n));
  }
  if (ftp.Cancelled()) return UploadOutcome::Cancelled;
  view.SetStatus("Upload complete..");
  Tell(prompter, "Upload was completed successfully!", Icon::Information);
  return UploadOutcome::Sent;
}
