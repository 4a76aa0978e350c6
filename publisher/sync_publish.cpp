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
#include "shared/translation.h"

#include <filesystem>
#include <ostream>

namespace fs = std::filesystem;

namespace {

// Runs a one-way sync of a folder to its site from the command line and turns the result into an
// exit code. The folder, the connection and the exclusion rules are checked first, so that a bad
// request ends before SiteSync is set to work. SiteSync then makes the plan, DeleteRefusal weighs
// its deletes, and the plan is either printed for a dry run or carried out. Messages about a
// refused request go through the prompter, while skip lines, counts and the closing summary go to
// the given stream.
std::string Files(long long n) {
  return Counted("SyncPublish", n, TR_MARK("SyncPublish", "1 file"), TR_MARK("SyncPublish", "%1 files"));
}

// Gives for example "3 files to send, 1 file to delete, 12 files unchanged, 2 skipped". The delete
// part appears only when deletes were asked for, the skipped part only when there are some;
// folders to remove are not counted.
std::string Counts(const SyncPlan& plan, bool deleteRemoved) {
  const auto sends = static_cast<long long>(plan.sends.size());
  std::string text = Counted("SyncPublish", sends, TR_MARK("SyncPublish", "1 file to send"),
                             TR_MARK("SyncPublish", "%1 files to send"));
  if (deleteRemoved)
    text += ", " + Counted("SyncPublish", static_cast<long long>(plan.deletes.size()),
                           TR_MARK("SyncPublish", "1 file to delete"), TR_MARK("SyncPublish", "%1 files to delete"));
  text += ", " + Counted("SyncPublish", plan.unchanged, TR_MARK("SyncPublish", "1 file unchanged"),
                         TR_MARK("SyncPublish", "%1 files unchanged"));
  if (!plan.skips.empty())
    text += ", " + Fill(Tr("SyncPublish", "%1 skipped"), {std::to_string(plan.skips.size())});
  return text;
}

// A delete that would empty the site, or take more than half of it, is what an empty
// base folder (a disk not mounted, a folder moved) plans: it goes only as far as
// --max-delete allows. The reason, or empty when the delete may go.
std::string DeleteRefusal(const SyncPlan& plan, int64_t maxDelete) {
  int64_t deletes = 0;
  // Leftovers of broken sends are not counted, as remoteFiles does not hold them either; both
  // sides of the comparisons below then count the same kind of file.
  for (const auto& name : plan.deletes) deletes += IsRemoteTemporaryName(FileNameOfPath(name)) ? 0 : 1;
  // A limit that was given replaces the two checks below altogether, so a high enough one lets
  // even a full delete through. A negative value means that none was given.
  if (maxDelete >= 0) {
    if (deletes <= maxDelete) return {};
    return Fill(Tr("SyncPublish", "The sync would delete %1 on the server, more than --max-delete %2 allows."),
                {Files(deletes), std::to_string(maxDelete)});
  }
  // Has to come before the next test: with no site files on the server, 0 >= 0 would refuse a sync
  // that deletes nothing.
  if (deletes == 0) return {};
  if (deletes >= plan.remoteFiles)
    return Fill(Tr("SyncPublish", "The sync would delete every file of the site on the server (%1): the base folder "
                                  "holds none of them. Is it the right folder, and is its disk there?"),
                {Files(deletes)});
  // Doubling avoids the rounding of a division: 3 of 5 is refused (6 > 5), while 2 of 4, exactly
  // half, may go.
  if (deletes * 2 > plan.remoteFiles)
    return Fill(Tr("SyncPublish", "The sync would delete %1 of the site's %2 files on the server, more than half of "
                                  "them."),
                {std::to_string(deletes), std::to_string(plan.remoteFiles)});
  return {};
}

// The folder as the base folders name it: absolute, without a trailing "/".
std::string SiteFolder(const std::string& argument) {
  // The path is tidied as text, without following links: "/srv/a/../site/" becomes "/srv/site/"
  // before its end is stripped. If it cannot be made absolute, the argument is used as given.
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
  // An empty base folder stands for the root. With the error code passed in, a path that cannot be
  // examined counts as no folder instead of throwing.
  if (!fs::is_directory(profile.baseDir.empty() ? "/" : profile.baseDir, ec)) {
    prompter.Ask({Fill(Tr("SyncPublish", "The folder %1 does not exist."), {commandLine.argument}),
                  Tr("SyncPublish", "Publisher"), Buttons::Ok, Icon::Critical, 0});
    return BatchExitCode({});
  }
  SiteConnection connection = FindConnection(profile, prompter);
  if (connection == SiteConnection::NoSite) return BatchExitCode({});
  // A login without its password would only be refused by the server.
  if (connection == SiteConnection::NoPassword) return kExitNoConnection;
  std::string problem;
  // Only the message matters here: the loaded rules are dropped at once, but rules that cannot be
  // read end the run before any connection is made.
  if (!SiteExclusions::ForSite(profile.baseDir, profile.excludes, problem)) {
    prompter.Ask({problem, Tr("SyncPublish", "Publisher"), Buttons::Ok, Icon::Critical, 0});
    return BatchExitCode({});
  }

  BatchResult result;
  // Set only after the checks above; the exits before this point pass an empty result or their own
  // code.
  result.requestValid = true;
  ConsoleView view(out);
  FtpConnection ftp;
  // It keeps references to the connection, the prompter and the view, so these must be declared
  // before it and outlive it.
  SiteSync sync(profile, ftp, prompter, view, UploadRecordPath());
  result.outcome = sync.Plan(commandLine.deleteRemoved);
  if (result.outcome != UploadOutcome::Sent) return BatchExitCode(result);
  // A reference into sync, not a copy; it is still read for the summary after Carry.
  const SyncPlan& plan = sync.plan();
  std::string refusal = commandLine.deleteRemoved ? DeleteRefusal(plan, commandLine.maxDelete) : std::string();
  if (!refusal.empty()) {
    prompter.Ask({refusal + " " +
                      Fill(Tr("SyncPublish", "Nothing was sent or deleted. To delete them all the same, give "
                                             "--max-delete %1 (or more)."),
                           {std::to_string(plan.deletes.size())}),
                  Tr("SyncPublish", "Publisher"), Buttons::Ok, Icon::Critical, 0});
    // A dry run goes on past a refusal, so that the names which caused it can be looked at.
    if (!commandLine.dryRun) return kExitBadRequest;
  }
  // What is not published is named, with why, in a dry run and in the log of a real one.
  // These lines, and a dry run's "send" and "delete" lines, are for scripts to read: they
  // stay English in every language (the reasons are made so by the walk).
  for (const SkippedName& skip : plan.skips)
    out << "skip " << EscapeControlCharacters(skip.relative) << ": " << skip.reason << std::endl;
  if (commandLine.dryRun) {
    for (const LocalFile& f : plan.sends) out << "send " << EscapeControlCharacters(f.relative) << std::endl;
    if (commandLine.deleteRemoved) {
      for (const auto& name : plan.deletes) out << "delete " << EscapeControlCharacters(name) << std::endl;
      // The "/" behind the name tells a folder from a file. Files come first, then folders from
      // the deepest up.
      for (const auto& name : plan.removeFolders) out << "delete " << EscapeControlCharacters(name) << "/" << std::endl;
    }
    out << Fill(Tr("SyncPublish", "%1; a dry run, nothing was changed."), {Counts(plan, commandLine.deleteRemoved)})
        << std::endl;
    // A refused plan ends a dry run with the same code as a real run, so a script can test for it
    // beforehand.
    return refusal.empty() ? BatchExitCode(result) : kExitBadRequest;
  }
  out << Counts(plan, commandLine.deleteRemoved) << "." << std::endl;
  result.outcome = sync.Carry();
  // Sent means that everything planned was done, so the number of planned sends can be reported as
  // the number sent. Any other outcome gets no summary here, only its exit code.
  if (result.outcome == UploadOutcome::Sent) {
    std::string done = Counted("SyncPublish", static_cast<long long>(plan.sends.size()),
                               TR_MARK("SyncPublish", "Sync complete: 1 file sent"),
                               TR_MARK("SyncPublish", "Sync complete: %1 files sent"));
    if (commandLine.deleteRemoved) {
      // Taken from the run and not from the plan, as are the folders that were kept because
      // something is left in them.
      done += ", " + Counted("SyncPublish", sync.deleted(), TR_MARK("SyncPublish", "1 file deleted"),
                             TR_MARK("SyncPublish", "%1 files deleted"));
      if (sync.keptFolders() > 0)
        done += ", " + Counted("SyncPublish", sync.keptFolders(),
                               TR_MARK("SyncPublish", "1 folder kept as something is left in it"),
                               TR_MARK("SyncPublish", "%1 folders kept as something is left in it"));
    }
    out << done << "." << std::endl;
  }
  return BatchExitCode(result);
}
