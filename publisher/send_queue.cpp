// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/send_queue.h"

#include "platform/ftp_client.h"
#include "publisher/connection_pool.h"
#include "publisher/remote_names.h"
#include "shared/paths.h"
#include "shared/prompter.h"
#include "shared/string_ops.h"
#include "shared/upload_record.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <set>

namespace {

constexpr const char* kPassiveNote = "Active mode failed.. Sending in passive mode for the rest of this run";
constexpr const char* kDirectNote = "The server does not rename files.. Sending them directly under their names";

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

// What the connections of a run learn of the server, for all of them.
struct SharedRules {
  std::string homeDir;
  std::atomic<bool> passive{false};  // active data connections failed
  std::atomic<bool> direct{false};   // the server does not rename
  // The folders walked after a refused send: another connection refused in the same
  // folder waits for the walk under way and does not walk again.
  std::mutex walking;
  std::set<std::string> walked;
};

// How the send of one entry went, told on the caller's thread.
struct EntryResult {
  bool sent = false;
  bool walked = false;    // the first try was refused and the folders were walked
  bool notAFile = false;  // a named pipe, a folder ...: refused without a second try
  bool cancelled = false;
  std::string reason;       // why it failed, for the status line
  std::string failureText;  // the local reason (not a regular file)
  std::vector<const char*> notes;  // the fallbacks this entry was the first to take
};

// One send of an entry with the fallbacks a server may call for, each taken once a run:
// passive data connections after active ones could not be made, direct sends after the
// server would not rename (or, on the last try, would not take the temporary name).
bool TrySend(FtpConnection& ftp, const QueueEntry& entry, bool lastTry, SharedRules& rules, EntryResult& result) {
  FtpTransferType type = entry.transferType == kAscii ? FtpTransferType::Ascii : FtpTransferType::Binary;
  auto goDirect = [&] {
    if (!rules.direct.exchange(true)) result.notes.push_back(kDirectNote);
  };
  for (;;) {
    if (rules.passive && !ftp.options().passive) ftp.SetPassive(true);
    std::string temporary = rules.direct ? std::string() : RemoteTemporaryName(entry.remotePath);
    if (ftp.SendFile(entry.remotePath, entry.key, type, temporary)) return true;
    FtpFailure failure = ftp.LastFailure();
    if (failure == FtpFailure::DataConnection && !ftp.options().passive) {
      ftp.SetPassive(true);
      if (!rules.passive.exchange(true)) result.notes.push_back(kPassiveNote);
      continue;
    }
    if (temporary.empty()) return false;
    if (failure == FtpFailure::RenameRefused) {
      goDirect();
      continue;
    }
    // A temporary name still refused after the walk, before any byte went, may be the
    // server's rule against such names: the real name decides. (A refusal after the
    // transfer began, a full disk, is none: a direct send would leave a broken file.)
    if (!lastTry || failure != FtpFailure::Refused || ftp.TransferStarted()) return false;
    if (!ftp.SendFile(entry.remotePath, entry.key, type)) return false;
    goDirect();
    return true;
  }
}

// The server's refusal, else the reason curl or the local file gave.
std::string ReasonOf(const FtpConnection& ftp) {
  std::string reply = Trim(ftp.LastResponse(), " \t\r\n");
  return ftp.LastFailure() == FtpFailure::Refused && !reply.empty() ? reply : ftp.FailureText();
}

EntryResult SendEntry(FtpConnection& ftp, const QueueEntry& entry, SharedRules& rules) {
  EntryResult result;
  result.sent = TrySend(ftp, entry, false, rules, result);
  // What is no file at all is refused here, without a second try at the server.
  result.notAFile = !result.sent && ftp.LastFailure() == FtpFailure::NotRegularFile;
  if (!result.sent && !ftp.Cancelled() && !result.notAFile) {
    result.walked = true;
    int64_t slash = LastPositionOf(entry.remotePath, "/");
    std::string dir = slash > 0 ? entry.remotePath.substr(0, static_cast<size_t>(slash - 1)) : std::string();
    {
      std::lock_guard lock(rules.walking);
      if (!rules.walked.count(dir)) {
        WalkDirectories(ftp, dir);
        ftp.ChangeDir(rules.homeDir);
        rules.walked.insert(dir);
      }
    }
    result.sent = !ftp.Cancelled() && TrySend(ftp, entry, true, rules, result);
  }
  if (!result.sent) {
    result.cancelled = ftp.Cancelled();
    result.reason = EscapeControlCharacters(ReasonOf(ftp));
    result.failureText = ftp.FailureText();
  }
  return result;
}

}  // namespace

UploadOutcome SendEntries(const std::vector<QueueEntry>& entries, ConnectionPool& pool, const std::string& homeDir,
                          Prompter& prompter, UploadView& view, UploadRecord& record) {
  const size_t n = entries.size();
  const int count = static_cast<int>(n);
  SharedRules rules;
  rules.homeDir = homeDir;
  std::vector<std::unique_ptr<EntryResult>> results(n);
  UploadOutcome outcome = UploadOutcome::Sent;
  size_t awaited = 0;
  auto job = [&](size_t i, FtpConnection& ftp) {
    results[i] = std::make_unique<EntryResult>(SendEntry(ftp, entries[i], rules));
    return results[i]->sent;
  };
  auto awaiting = [&](size_t i) {
    awaited = i;
    const std::string& local = entries[i].key;
    view.SetLocalLine("Local: " + local);
    view.SetRemoteLine("Remote: " + entries[i].remotePath);
    view.SetSending(FileNameOfPath(local), count > 0 ? static_cast<int>(i) + 1 : 0, count);
    view.SetStatus("Sending file " + std::to_string(i + 1) + " of " + std::to_string(n) + "..");
  };
  auto ended = [&](size_t i) {
    const EntryResult& r = *results[i];
    // Entries that ended beside a refused or cancelled one are recorded, nothing more.
    if (outcome != UploadOutcome::Sent) {
      if (r.sent) record.Add(entries[i].key);
      return false;
    }
    for (const char* note : r.notes) view.SetStatus(note);
    if (r.walked) {
      view.SetStatus("Couldn't send file.. Checking directory structure");
      view.SetStatus("Directory structure created.. Sending File..");
    }
    if (!r.sent) {
      // After the user's Cancel the server refused nothing: the run ends without a message.
      if (r.cancelled || pool.Cancelled()) {
        outcome = UploadOutcome::Cancelled;
        return false;
      }
      view.SetStatus(r.reason);
      if (r.notAFile)
        prompter.Ask({EscapeControlCharacters(r.failureText) + "\r\n\r\nOperation Aborted", "Publish", Buttons::Ok,
                      Icon::Critical, 0});
      else
        prompter.Ask({"Two attempts were made to upload " + entries[i].key +
                          ". Both were rejected...\r\n\r\nOperation Aborted",
                      "Publish", Buttons::Ok, Icon::Critical, 0});
      outcome = UploadOutcome::Rejected;
      return false;
    }
    record.Add(entries[i].key);
    view.SetProgress(PercentOf(static_cast<int>(i) + 1, count));
    return true;
  };
  // A large file moves the bar on while it goes.
  auto tick = [&] {
    int64_t sent = 0, total = 0;
    if (outcome == UploadOutcome::Sent && pool.Progress(awaited, sent, total) && total > 0)
      view.SetProgress(static_cast<int>((static_cast<int64_t>(awaited) * 100 + sent * 100 / total) / count));
  };
  pool.Run(n, job, awaiting, ended, tick);
  if (outcome == UploadOutcome::Sent && pool.Cancelled()) return UploadOutcome::Cancelled;
  return outcome;
}
