// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/sync_publish.h"

#include "platform/ftp_client.h"
#include "publisher/batch_publish.h"
#include "publisher/command_line.h"
#include "publisher/console_run.h"
#include "publisher/remote_names.h"
#include "publisher/site_sync.h"
#include "shared/paths.h"
#include "shared/site_exclusions.h"
#include "shared/upload_record.h"

#include <filesystem>
#include <ostream>

namespace fs = std::filesystem;

namespace {

std::string Counted(int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Counts(const SyncPlan& plan, bool deleteRemoved) {
  std::string text = Counted(static_cast<int64_t>(plan.sends.size()), "file", "files") + " to send";
  if (deleteRemoved) text += ", " + Counted(static_cast<int64_t>(plan.deletes.size()), "file", "files") + " to delete";
  text += ", " + Counted(plan.unchanged, "file", "files") + " unchanged";
  if (!plan.skips.empty()) text += ", " + std::to_string(plan.skips.size()) + " skipped";
  return text;
}

// A delete that would empty the site, or take more than half of it, is what an empty
// base folder (a disk not mounted, a folder moved) plans: it goes only as far as
// --max-delete allows. The reason, or empty when the delete may go.
std::string DeleteRefusal(const SyncPlan& plan, int64_t maxDelete) {
  int64_t deletes = 0;
  for (const auto& name : plan.deletes) deletes += IsRemoteTemporaryName(FileNameOfPath(name)) ? 0 : 1;
  if (maxDelete >= 0) {
    if (deletes <= maxDelete) return {};
    return "The sync would delete " + Counted(deletes, "file", "files") + " on the server, more than --max-delete " +
           std::to_string(maxDelete) + " allows.";
  }
  if (deletes == 0) return {};
  if (deletes >= plan.remoteFiles)
    return "The sync would delete every file of the site on the server (" + Counted(deletes, "file", "files") +
           "): the base folder holds none of them. Is it the right folder, and is its disk there?";
  if (deletes * 2 > plan.remoteFiles)
    return "The sync would delete " + std::to_string(deletes) + " of the site's " + std::to_string(plan.remoteFiles) +
           " files on the server, more than half of them.";
  return {};
}

// The folder as the base folders name it: absolute, without a trailing "/".
std::string SiteFolder(const std::string& argument) {
  std::error_code ec;
  std::string folder = fs::absolute(argument, ec).lexically_normal().string();
  return StripTrailingBackslash(ec ? argument : folder);
}

}  // namespace

int SyncPublish(const PublishCommandLine& commandLine, std::ostream& out) {
  BatchPrompter prompter(commandLine);
  PublishProfile profile;
  profile.launchMode = "--sync";
  profile.SetBaseDir(SiteFolder(commandLine.argument));
  ApplyRunOptions(commandLine, profile);
  std::error_code ec;
  if (!fs::is_directory(profile.baseDir.empty() ? "/" : profile.baseDir, ec)) {
    prompter.Ask({"The folder " + commandLine.argument + " does not exist.", "Publisher", Buttons::Ok, Icon::Critical, 0});
    return BatchExitCode({});
  }
  SiteConnection connection = FindConnection(profile, prompter);
  if (connection == SiteConnection::NoSite) return BatchExitCode({});
  // A login without its password would only be refused by the server.
  if (connection == SiteConnection::NoPassword) return kExitNoConnection;
  std::string problem;
  if (!SiteExclusions::ForSite(profile.baseDir, profile.excludes, problem)) {
    prompter.Ask({problem, "Publisher", Buttons::Ok, Icon::Critical, 0});
    return BatchExitCode({});
  }

  BatchResult result;
  result.requestValid = true;
  ConsoleView view(out);
  FtpConnection ftp;
  SiteSync sync(profile, ftp, prompter, view, UploadRecordPath());
  result.outcome = sync.Plan(commandLine.deleteRemoved);
  if (result.outcome != UploadOutcome::Sent) return BatchExitCode(result);
  const SyncPlan& plan = sync.plan();
  std::string refusal = commandLine.deleteRemoved ? DeleteRefusal(plan, commandLine.maxDelete) : std::string();
  if (!refusal.empty()) {
    prompter.Ask({refusal + " Nothing was sent or deleted. To delete them all the same, give --max-delete " +
                      std::to_string(plan.deletes.size()) + " (or more).",
                  "Publisher", Buttons::Ok, Icon::Critical, 0});
    if (!commandLine.dryRun) return kExitBadRequest;
  }
  // What is not published is named, with why, in a dry run and in the log of a real one.
  for (const SkippedName& skip : plan.skips)
    out << "skip " << EscapeControlCharacters(skip.relative) << ": " << skip.reason << std::endl;
  if (commandLine.dryRun) {
    for (const LocalFile& f : plan.sends) out << "send " << EscapeControlCharacters(f.relative) << std::endl;
    if (commandLine.deleteRemoved) {
      for (const auto& name : plan.deletes) out << "delete " << EscapeControlCharacters(name) << std::endl;
      for (const auto& name : plan.removeFolders) out << "delete " << EscapeControlCharacters(name) << "/" << std::endl;
    }
    out << Counts(plan, commandLine.deleteRemoved) << "; a dry run, nothing was changed." << std::endl;
    return refusal.empty() ? BatchExitCode(result) : kExitBadRequest;
  }
  out << Counts(plan, commandLine.deleteRemoved) << "." << std::endl;
  result.outcome = sync.Carry();
  if (result.outcome == UploadOutcome::Sent) {
    std::string done = "Sync complete: " + Counted(static_cast<int64_t>(plan.sends.size()), "file", "files") + " sent";
    if (commandLine.deleteRemoved) {
      done += ", " + Counted(sync.deleted(), "file", "files") + " deleted";
      if (sync.keptFolders() > 0)
        done += ", " + Counted(sync.keptFolders(), "folder", "folders") + " kept as something is left in it";
    }
    out << done << "." << std::endl;
  }
  return BatchExitCode(result);
}
