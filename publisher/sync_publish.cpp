// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/sync_publish.h"

#include "platform/ftp_client.h"
#include "publisher/batch_publish.h"
#include "publisher/command_line.h"
#include "publisher/console_run.h"
#include "publisher/remote_names.h"
#include "publisher/site_sync.h"
#include "shared/paths.h"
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
  if (plan.skipped > 0) text += ", " + std::to_string(plan.skipped) + " skipped (no regular file of the site)";
  return text;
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
  if (!FindConnection(profile, prompter)) return BatchExitCode({});

  BatchResult result;
  result.requestValid = true;
  ConsoleView view(out);
  FtpConnection ftp;
  SiteSync sync(profile, ftp, prompter, view, UploadRecordPath());
  result.outcome = sync.Plan(commandLine.deleteRemoved);
  if (result.outcome != UploadOutcome::Sent) return BatchExitCode(result);
  const SyncPlan& plan = sync.plan();
  if (commandLine.dryRun) {
    for (const LocalFile& f : plan.sends) out << "send " << EscapeControlCharacters(f.relative) << std::endl;
    if (commandLine.deleteRemoved) {
      for (const auto& name : plan.deletes) out << "delete " << EscapeControlCharacters(name) << std::endl;
      for (const auto& name : plan.removeFolders) out << "delete " << EscapeControlCharacters(name) << "/" << std::endl;
    }
    out << Counts(plan, commandLine.deleteRemoved) << "; a dry run, nothing was changed." << std::endl;
    return BatchExitCode(result);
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
