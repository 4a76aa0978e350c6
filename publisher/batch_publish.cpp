// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/batch_publish.h"

#include "platform/ftp_client.h"
#include "publisher/command_line.h"
#include "publisher/console_run.h"
#include "publisher/publisher_session.h"
#include "shared/ini_file.h"
#include "shared/string_ops.h"
#include "shared/text_file.h"
#include "shared/upload_record.h"
#include "shared/translation.h"

#include <ostream>
#include <set>

// Sends the files listed in a stored profile and reduces the run to one exit code. BatchPublish
// loads the profile, applies the command line's options to it, finds the connection, queues the
// files and hands the queue to UploadRun. Refusals before the queue return at once, with nothing
// sent; later on a BatchResult collects what was listed, what was queued and how the upload ended,
// and BatchExitCode weighs them.
int BatchPublish(const PublishCommandLine& commandLine, std::ostream& out) {
  std::string path = Trim(commandLine.argument);
  BatchPrompter prompter(commandLine);
  if (path.empty() || !FileExists(path)) {
    prompter.Ask({Fill(Tr("BatchPublish", "The profile %1 does not exist!"), {path}), Tr("BatchPublish", "Publisher"),
                  Buttons::Ok, Icon::Critical, 0});
    // An empty result has requestValid false, which makes this kExitBadRequest.
    return BatchExitCode({});
  }
  IniFile ini = IniLoad(path);
  // A missing version and an empty one count alike, so another kind of text file is turned away
  // before any of it is used.
  if (ini.Get("settings", "version").value_or("").empty()) {
    prompter.Ask({Tr("BatchPublish", "This does not seem to be a valid profile."), Tr("BatchPublish", "Publisher"),
                  Buttons::Ok, Icon::Critical, 0});
    return BatchExitCode({});
  }
  PublisherSession session(prompter);
  PublishProfile& profile = session.profile;
  profile.launchMode = "/u";
  profile.SetBaseDir(ini.Get("settings", "base").value_or(""));
  ApplyRunOptions(commandLine, profile);
  SiteConnection connection = FindConnection(profile, prompter);
  if (connection == SiteConnection::NoSite) return BatchExitCode({});
  // A login without its password would only be refused by the server.
  if (connection == SiteConnection::NoPassword) return kExitNoConnection;

  ListedFiles listed = ReadListedFiles(ini, "settings", "total", "files");
  if (listed.missing > 0)
    prompter.Ask({Fill(Tr("BatchPublish", "The profile counts %1 files but names only %2 of them."),
                       {std::to_string(listed.missing + static_cast<int64_t>(listed.paths.size())),
                        std::to_string(listed.paths.size())}),
                  Tr("BatchPublish", "Publisher"), Buttons::Ok, Icon::Exclamation, 0});
  session.QueueFiles(listed.paths, false);
  BatchResult result;
  result.requestValid = true;
  // The set counts a repeated path once, and files the profile counts without naming are added so
  // that they weigh on the exit code: a, a, b and one missing make 3.
  result.listed = static_cast<int64_t>(std::set<std::string>(listed.paths.begin(), listed.paths.end()).size()) +
                  listed.missing;
  result.queued = session.queue.Count();
  if (result.queued < result.listed) {
    // A file left out of the queue is a file not sent.
    out << Tr("BatchPublish", "Not every file of the profile could be queued.") << std::endl;
  }
  ConsoleView view(out);
  FtpConnection ftp;
  result.outcome = UploadRun(profile, session.queue.Entries(), ftp, prompter, view, UploadRecordPath());
  ftp.Close();
  return BatchExitCode(result);
}

int BatchExitCode(const BatchResult& result) {
  if (!result.requestValid) return kExitBadRequest;
  if (result.outcome == UploadOutcome::ConnectFailed) return kExitNoConnection;
  // Sent alone is not enough: with 10 files listed and 9 queued the code is kExitFileFailed, even
  // though all nine arrived.
  bool everything = result.outcome == UploadOutcome::Sent && result.queued == result.listed;
  return everything ? kExitSent : kExitFileFailed;
}
