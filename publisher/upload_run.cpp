// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/upload_run.h"

#include "platform/ftp_client.h"
#include "platform/known_certificates.h"
#include "publisher/connection_pool.h"
#include "publisher/remote_names.h"
#include "publisher/send_journal.h"
#include "publisher/send_queue.h"
#include "shared/opened_for_sending.h"
#include "shared/paths.h"
#include "shared/prompter.h"
#include "shared/string_ops.h"
#include "shared/translation.h"

#include <algorithm>
#include <cstring>

namespace {

// The questions a run without a window answers by its options, told apart in any language.
constexpr const char* kNewHostKey =
    TR_MARK("UploadRun", "The host key of %1 is not known yet.\r\n\r\nThe server shows this %2 key:\r\n%3\r\n\r\n"
                         "Is this your server's key? Then the connection goes on and the key is remembered in %4.");
// The placeholders are filled in order by TrustNewCertificate: host, the certificate's problem,
// its fingerprint, the file that keeps it. IsNewCertificateQuestion matches messages against this
// same constant, so the question must go on being built from it.
constexpr const char* kNewCertificate =
    TR_MARK("UploadRun", "The certificate of %1 is not known yet, and no authority vouches for it: %2.\r\n\r\n"
                         "Its SHA-256 fingerprint:\r\n%3\r\n\r\nIs this your server's certificate? Then the "
                         "connection goes on and the certificate is remembered in %4.");
constexpr const char* kCreateQuestion =
    TR_MARK("UploadRun", "The directory %1 was not found.. Would you like to create it?\r\n\r\n"
                         "If you choose 'No' publishing will not preceed.");

// Looked up at each call: a constant would be translated during static initialisation, before main
// has installed the translations.
std::string Caption() { return Tr("UploadRun", "Publish"); }

void Tell(Prompter& prompter, const std::string& text, Icon icon) {
  prompter.Ask({text, Caption(), Buttons::Ok, icon, 0});
}

// Chooses one of three texts by protocol and kind of failure, shows it and returns ConnectFailed,
// so that a caller can return the call itself. It asks nothing and does not try again.
UploadOutcome ConnectionFailed(const PublishProfile& profile, const FtpConnection& ftp, Prompter& prompter) {
  // The server's last reply explains only a refusal: after "234 AUTH TLS successful."
  // the certificate check may still have failed.
  std::string reply = Trim(ftp.LastResponse());
  if (ftp.IsSftp() && ftp.LastFailure() == FtpFailure::Refused) {
    // An SSH server gives no reason; what it might have taken is ours to say.
    Tell(prompter,
         Fill(Tr("UploadRun", "A Connection with %1 could not be established. The server refused the login of %2: %3"
                           "\r\n\r\nAn SFTP login takes your key (%4/id_ed25519, id_ecdsa or id_rsa, without a "
                           "passphrase), a key of the SSH agent, or the site's password."),
              {profile.host, profile.user, EscapeControlCharacters(ftp.FailureText()), SshFolder()}),
         Icon::Critical);
  } else if (ftp.LastFailure() == FtpFailure::Refused && !reply.empty()) {
    Tell(prompter,
         Fill(Tr("UploadRun", "A Connection with %1 could not be established. The ftp server returned the following "
                           "information: \r\n\r\n%2"),
              {profile.host, reply}),
         Icon::Critical);
  } else {
    std::string text = Fill(Tr("UploadRun", "A Connection with %1 could not be established. Please verify that you have "
                                         "a valid PPP(OK) connection with an internet server."),
                            {profile.host});
    if (!ftp.FailureText().empty()) text += "\r\n\r\n" + EscapeControlCharacters(ftp.FailureText());
    Tell(prompter, text, Icon::Critical);
  }
  return UploadOutcome::ConnectFailed;
}

// Gives the name under which the server stands in the known hosts file, for the ssh-keygen command
// in HostKeyChanged. The port starts at 22, SSH's standard port, before the profile's address is
// parsed.
std::string KnownHostsNameOf(const PublishProfile& profile) {
  std::string host;
  int port = 22;
  ParseFtpAddress(profile.host, host, port);
  return KnownHostsName(host, port);
}

// Shows the fingerprint and takes only Yes as trust; any other answer makes ConnectToSite give up.
// Nothing is stored here: the caller passes the key on through the options.
bool TrustNewHostKey(const PublishProfile& profile, const FtpConnection& ftp, Prompter& prompter) {
  const HostKey& key = ftp.ServerHostKey();
  Answer a = prompter.Ask(
      {Fill(Tr("UploadRun", kNewHostKey), {profile.host, key.Kind(), key.Fingerprint(), KnownHostsPath()}), Caption(),
       Buttons::YesNo, Icon::Question, 1});
  return a == Answer::Yes;
}

// A changed key is not put to the user as a question: the run ends with ConnectFailed, and the
// text gives the command that removes the old line. %4 is used twice, as the file that disagrees
// and as the command's argument.
UploadOutcome HostKeyChanged(const PublishProfile& profile, const FtpConnection& ftp, Prompter& prompter) {
  const HostKey& key = ftp.ServerHostKey();
  Tell(prompter,
       Fill(Tr("UploadRun", "The host key of %1 has changed: the server now shows the %2 key %3, not the one %4 has for "
                         "it. Someone may be listening in between, or the server has a new key. Nothing was sent."
                         "\r\n\r\nIf the server's key was replaced on purpose, remove its old line (ssh-keygen -f "
                         "\"%4\" -R \"%5\") and connect again."),
            {profile.host, key.Kind(), key.Fingerprint(), KnownHostsPath(), KnownHostsNameOf(profile)}),
       Icon::Critical);
  return UploadOutcome::ConnectFailed;
}

bool TrustNewCertificate(const PublishProfile& profile, const FtpConnection& ftp, Prompter& prompter) {
  Answer a = prompter.Ask({Fill(Tr("UploadRun", kNewCertificate), {profile.host, ftp.CertificateProblem(),
                                                                 ftp.ServerCertificate(), KnownCertificatesPath()}),
                           Caption(), Buttons::YesNo, Icon::Question, 1});
  return a == Answer::Yes;
}

// Ends the run as HostKeyChanged does. The line to remove is named by host and port, with 21,
// FTP's standard port, as the starting value.
UploadOutcome CertificateChanged(const PublishProfile& profile, const FtpConnection& ftp, Prompter& prompter) {
  std::string host;
  int port = 21;
  ParseFtpAddress(profile.host, host, port);
  Tell(prompter,
       Fill(Tr("UploadRun", "The certificate of %1 has changed: the server now shows the certificate %2 (SHA-256), not "
                         "the one %3 has for it. Someone may be listening in between, or the server has a new "
                         "certificate. Nothing was sent.\r\n\r\nIf the server's certificate was replaced on purpose, "
                         "remove the line of %4 from that file and connect again."),
            {profile.host, ftp.ServerCertificate(), KnownCertificatesPath(), KnownCertificateName(host, port)}),
       Icon::Critical);
  return UploadOutcome::ConnectFailed;
}

}  // namespace

bool IsNewCertificateQuestion(const Message& message) {
  return message.buttons == Buttons::YesNo && IsFilledFrom(message.text, Tr("UploadRun", kNewCertificate));
}

bool IsNewHostKeyQuestion(const Message& message) {
  return message.buttons == Buttons::YesNo && IsFilledFrom(message.text, Tr("UploadRun", kNewHostKey));
}

// Names come from hand-edited files too. A file name FTP cannot carry is passed over by
// the send itself, the others go; over SFTP it is sent.
bool NamesAreSendable(const PublishProfile& profile, const std::vector<QueueEntry>& entries, Prompter& prompter) {
  // Filled with names that lead out of the site: either the folder alone or the entries at fault,
  // never both.
  std::vector<std::string> leaving;
  RemoteNameProblem folder = CheckRemoteFolder(profile.altDir);
  // The same folder name can be fine over SFTP and impossible over FTP, so this problem counts
  // only when the address is not an SFTP one.
  const bool folderNotAllowed = folder == RemoteNameProblem::NotAllowedOnFtp && !IsSftpAddress(profile.host);
  if (folder == RemoteNameProblem::LeavesSite) leaving.push_back(profile.altDir);
  else
    for (const auto& e : entries)
      if (CheckRemotePath(profile, e.remotePath) == RemoteNameProblem::LeavesSite) leaving.push_back(e.remotePath);
  if (folderNotAllowed)
    Tell(prompter,
         Fill(Tr("UploadRun", "The remote folder %1 is not allowed on an FTP server (a line break or a backslash cannot "
                           "be part of a name there), so nothing was sent."),
              {EscapeControlCharacters(profile.altDir)}),
         Icon::Critical);
  else if (!leaving.empty())
    Tell(prompter,
         Tr("UploadRun", "These remote names would lead outside the site's folder on the server, so nothing was sent:") +
             "\r\n" + NamesForMessage(leaving),
         Icon::Critical);
  return !folderNotAllowed && leaving.empty();
}

bool IsCreateFolderQuestion(const Message& message) { return IsFilledFrom(message.text, Tr("UploadRun", kCreateQuestion)); }

// Sent here means that the folder was made, not that files went; ConnectToSite goes on only with
// that value.
UploadOutcome OfferRemoteFolder(const PublishProfile& profile, FtpConnection& ftp, Prompter& prompter, UploadView& view) {
  Answer a = prompter.Ask({Fill(Tr("UploadRun", kCreateQuestion), {profile.altDir}), Caption(), Buttons::YesNo,
                           Icon::Question, 0});
  if (a != Answer::Yes) return UploadOutcome::Declined;
  view.SetStatus(Fill(Tr("UploadRun", "Creating directory %1"), {profile.altDir}));
  if (ftp.MakeDir(profile.altDir)) return UploadOutcome::Sent;
  // Asked before the message, since a MakeDir stopped by the user fails too and would otherwise be
  // reported as missing write access.
  if (ftp.Cancelled()) return UploadOutcome::Cancelled;
  Tell(prompter,
       Tr("UploadRun", "It seems you do not have write access to this ftp space. Please contact your system administrator.."),
       Icon::Critical);
  return UploadOutcome::NoWriteAccess;
}

namespace {

// The temporary files a killed run of this site left on the server go first: they are
// ours, and a listing made afterwards does not see them as the site's.
void RemoveLeftoverSends(const PublishProfile& profile, FtpConnection& ftp, UploadView& view) {
  LeftoverSends leftovers(SendJournalFolder(), SendJournalSite(profile.host, profile.user));
  if (leftovers.names().empty()) return;
  size_t n = leftovers.names().size();
  view.SetStatus(n == 1 ? Tr("UploadRun", "Removing 1 temporary file that an earlier run left on the server..")
                        : Fill(Tr("UploadRun", "Removing %1 temporary files that an earlier run left on the server.."),
                               {std::to_string(n)}));
  if (!ftp.ApplyEach(FtpConnection::Each::Delete, leftovers.names()).empty()) leftovers.Settle();
}

}  // namespace

// Runs in three stages: open the connection, repeating it while the user accepts unknown keys or
// certificates; check or make the remote folder; return to the login folder and clear leftovers.
// Failures are told before they are returned, while Cancelled and Declined come back without a
// message of their own.
UploadOutcome ConnectToSite(const PublishProfile& profile, FtpConnection& ftp, Prompter& prompter, UploadView& view,
                            std::string& homeDir, bool offerToMake) {
  ftp.Close();
  FtpOptions options = ftp.options();
  // curl takes no active data connection under TLS (it stalls or breaks): FTPS is passive.
  options.passive = profile.passive || profile.tls;
  options.tls = profile.tls;
  options.caFile = profile.caFile;
  // The limit holds for the run as a whole: each connection takes its share.
  options.maxSendSpeed =
      profile.sendRate > 0 ? std::max<int64_t>(1, profile.sendRate / std::max(1, profile.connections)) : 0;
  // Example for the rate: 100000 over 4 connections gives 25000 each. A rate of 3 over 4 would
  // divide to 0, the value that stands for no rate set, so max raises it to 1; connections below 1
  // count as 1, which keeps the division from failing on zero.
  ftp.SetOptions(options);
  // Each pass either returns or adds an accepted key or certificate to the options and opens
  // again. Cancelled is asked first so that a stopped run shows no error, and a changed key or
  // certificate is caught before the questions, so it cannot be accepted by a Yes.
  while (!ftp.Open(profile.host, profile.user, profile.pass)) {
    if (ftp.Cancelled()) return UploadOutcome::Cancelled;
    if (ftp.LastFailure() == FtpFailure::HostKeyChanged) return HostKeyChanged(profile, ftp, prompter);
    if (ftp.LastFailure() == FtpFailure::CertificateChanged) return CertificateChanged(profile, ftp, prompter);
    if (ftp.LastFailure() == FtpFailure::CertificateUnknown) {
      // As with a host key: the user decides, the certificate is kept from then on.
      if (!TrustNewCertificate(profile, ftp, prompter)) return UploadOutcome::ConnectFailed;
      // The next Open is given the very fingerprint the user saw, not a general permission to skip
      // the check.
      options.acceptedCertificate = ftp.ServerCertificate();
      ftp.SetOptions(options);
      continue;
    }
    if (ftp.LastFailure() != FtpFailure::HostKeyUnknown) return ConnectionFailed(profile, ftp, prompter);
    // The user decides whether the key is the server's; then it is trusted from now on.
    if (!TrustNewHostKey(profile, ftp, prompter)) return UploadOutcome::ConnectFailed;
    options.acceptedHostKey = ftp.ServerHostKey().blob;
    ftp.SetOptions(options);
  }
  if (!ftp.HostKeyNote().empty()) view.SetStatus(ftp.HostKeyNote());
  if (!ftp.CertificateNote().empty()) view.SetStatus(ftp.CertificateNote());
  view.SetStatus(Fill(Tr("UploadRun", "Connected.. Looking for directory, %1..."), {profile.altDir}));
  // Must be read before ChangeDir moves away; it is the name used for the way back.
  const std::string loginDir = ftp.CurrentDir();
  // Set already here because the Declined return below leaves the connection open, and its caller
  // may go on with it.
  homeDir = loginDir;
  if (!profile.altDir.empty()) {
    if (!ftp.ChangeDir(profile.altDir)) {
      if (ftp.Cancelled()) return UploadOutcome::Cancelled;
      // Only a refusal is taken as a missing folder; after a lost connection an offer to create it
      // would make no sense.
      if (ftp.LastFailure() != FtpFailure::Refused) return ConnectionFailed(profile, ftp, prompter);
      if (!offerToMake) return UploadOutcome::Declined;
      UploadOutcome made = OfferRemoteFolder(profile, ftp, prompter, view);
      if (made != UploadOutcome::Sent) return made;
    }
    // Back to the login folder, where the remote names begin: by name, since ".." goes
    // up only one level of a remote folder such as "site/public_html".
    ftp.ChangeDir(loginDir);
  }
  if (ftp.Cancelled()) return UploadOutcome::Cancelled;
  homeDir = ftp.CurrentDir();
  RemoveLeftoverSends(profile, ftp, view);
  return UploadOutcome::Sent;
}

// Call it after ConnectToSite: ftp.options() then holds the key or certificate the user accepted,
// and the further connections need not ask again.
SiteLogin LoginOf(const PublishProfile& profile, const FtpConnection& ftp, const std::string& homeDir) {
  return {profile.host, profile.user, profile.pass, ftp.options(), homeDir};
}

// Checks the names before connecting, so Unsafe comes back without the server having been
// contacted. Each later step runs only after Sent from the one before, and every outcome other
// than Sent is passed on unchanged.
UploadOutcome UploadRun(const PublishProfile& profile, const std::vector<QueueEntry>& entries, FtpConnection& ftp,
                        Prompter& prompter, UploadView& view, const std::string& recordFile) {
  if (!NamesAreSendable(profile, entries, prompter)) return UploadOutcome::Unsafe;
  std::string homeDir;
  UploadOutcome connected = ConnectToSite(profile, ftp, prompter, view, homeDir);
  if (connected != UploadOutcome::Sent) return connected;
  view.SetStatus(Tr("UploadRun", "Connected! Sending files.."));
  SendingFolder sending(profile.baseDir);  // each opened file is checked against the site's folder
  UploadRecord record(recordFile);
  // No more connections than files: 4 allowed and 2 entries gives 2. The homeDir from
  // ConnectToSite goes along, so that further logins are given the same folder.
  ConnectionPool pool(ftp, LoginOf(profile, ftp, homeDir), std::min<int>(profile.connections, static_cast<int>(entries.size())));
  UploadOutcome outcome = SendEntries(entries, pool, homeDir, prompter, view, record);
  // Skipped returns here too: files were sent, but the completion message is kept for a run in
  // which every entry went.
  if (outcome != UploadOutcome::Sent) return outcome;
  if (ftp.Cancelled()) return UploadOutcome::Cancelled;
  view.SetStatus(Tr("UploadRun", "Upload complete.."));
  Tell(prompter, Tr("UploadRun", "Upload was completed successfully!"), Icon::Information);
  return UploadOutcome::Sent;
}
