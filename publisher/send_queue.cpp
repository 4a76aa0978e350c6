// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/send_queue.h"

#include "platform/ftp_client.h"
#include "publisher/connection_pool.h"
#include "publisher/remote_names.h"
#include "publisher/send_journal.h"
#include "shared/paths.h"
#include "shared/prompter.h"
#include "shared/string_ops.h"
#include "shared/translation.h"
#include "shared/upload_record.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Taken on the sending threads, told (translated) on the window's.
constexpr const char* kPassiveNote =
    TR_MARK("SendQueue", "Active mode failed.. Sending in passive mode for the rest of this run");
constexpr const char* kDirectNote =
    TR_MARK("SendQueue", "The server does not rename files.. Sending them directly under their names");
constexpr const char* kEaseNote = TR_MARK("SendQueue", "The server is busy.. Sending over fewer connections");

// A transient failure is tried again this many times, after 0.5, 1, 2 and 4 s, on a
// connection made anew each time.
constexpr int kTransientTries = 4;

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
  ConnectionPool* pool = nullptr;
  SendJournal* journal = nullptr;
  std::atomic<bool> passive{false};  // active data connections failed
  std::atomic<bool> direct{false};   // the server does not rename
  std::atomic<bool> eased{false};    // a connection fewer was taken on a busy server
  // The folders walked after a refused send: another connection refused in the same
  // folder waits for the walk under way and does not walk again.
  std::mutex walking;
  std::set<std::string> walked;
};

// How the send of one entry went, told on the caller's thread.
struct EntryResult {
  bool sent = false;
  bool walked = false;    // the first try was refused and the folders were walked
  bool local = false;     // the local file could not be read: the server refused nothing
  bool badName = false;   // a name this protocol cannot carry
  bool notAFile = false;  // a named pipe, a folder ...: refused without a second try
  bool cancelled = false;
  bool handedBack = false;  // its connection was lost: another one sends it
  bool connectionLost = false;  // and no connection is left to send it
  int retries = 0;        // transient failures tried again
  int64_t resumedFrom = 0;  // where a send that broke off went on
  bool renamePending = false;  // the whole file is there under its temporary name
  int renameTries = 0;          // renames that failed, of this entry's tries
  std::string reason;       // why it failed, for the status line
  std::string failureText;  // the local reason
  std::vector<const char*> notes;  // the fallbacks this entry was the first to take
};

// One send of an entry with the fallbacks a server may call for, each taken once a run:
// passive data connections after active ones could not be made, direct sends after the
// server would not rename (or, on the last try, would not take the temporary name).
// With `renameLater` a file sent under its temporary name is left there, renamePending.
bool TrySend(FtpConnection& ftp, const QueueEntry& entry, bool lastTry, bool renameLater, SharedRules& rules,
             EntryResult& result) {
  FtpTransferType type = entry.transferType == kAscii ? FtpTransferType::Ascii : FtpTransferType::Binary;
  auto goDirect = [&] {
    if (!rules.direct.exchange(true)) result.notes.push_back(kDirectNote);
  };
  for (;;) {
    if (rules.passive && !ftp.options().passive) ftp.SetPassive(true);
    std::string temporary = rules.direct ? std::string() : RemoteTemporaryName(entry.remotePath);
    if (ftp.SendFile(entry.remotePath, entry.key, type, temporary, renameLater)) {
      result.renamePending = renameLater && !temporary.empty();
      return true;
    }
    FtpFailure failure = ftp.LastFailure();
    if (failure == FtpFailure::DataConnection && !ftp.options().passive && !ftp.IsSftp()) {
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

// Whether a transient failure says the server has no room for another connection: no data
// connection to be had, too many connections (421), a connection dropped or stalled.
bool OutOfCapacity(const FtpConnection& ftp) {
  if (ftp.LastFailure() != FtpFailure::Refused) return true;
  std::string reply = ftp.LastResponse();
  return reply.compare(0, 3, "421") == 0 || reply.compare(0, 3, "425") == 0;
}

// Waits `seconds`, or less when the run is cancelled meanwhile.
void Pause(const FtpConnection& ftp, const ConnectionPool& pool, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until && !ftp.Cancelled() && !pool.Cancelled())
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void Walk(FtpConnection& ftp, const QueueEntry& entry, SharedRules& rules) {
  int64_t slash = LastPositionOf(entry.remotePath, "/");
  std::string dir = slash > 0 ? entry.remotePath.substr(0, static_cast<size_t>(slash - 1)) : std::string();
  std::lock_guard lock(rules.walking);
  if (!rules.walked.count(dir)) {
    WalkDirectories(ftp, dir);
    ftp.ChangeDir(rules.homeDir);
    rules.walked.insert(dir);
  }
}

EntryResult SendEntry(FtpConnection& ftp, const QueueEntry& entry, SharedRules& rules, bool renameLater);

// The name the journal keeps: a remote name is relative to the folder the run works from.
std::string AbsoluteTemporary(const SharedRules& rules, const QueueEntry& entry) {
  std::string name = RemoteTemporaryName(entry.remotePath);
  if (!name.empty() && name[0] == '/') return name;
  return rules.homeDir.empty() || rules.homeDir.back() != '/' ? rules.homeDir + "/" + name : rules.homeDir + name;
}

// The send with its temporary name in the journal until it is renamed or removed.
EntryResult JournaledSend(FtpConnection& ftp, const QueueEntry& entry, SharedRules& rules, bool renameLater) {
  const std::string temporary = AbsoluteTemporary(rules, entry);
  rules.journal->Begin(temporary);
  EntryResult result = SendEntry(ftp, entry, rules, renameLater);
  // A beginning kept for a resume that will not come.
  if (result.handedBack) ftp.ForgetPartial();
  else if (!result.sent) ftp.DropPartial();
  if (result.renamePending) return result;  // in the journal until FinishRename
  if (result.sent || !ftp.TemporaryLeft() || result.handedBack) rules.journal->Settle(temporary);
  return result;
}

// Renames a file that was sent whole under its temporary name, on `ftp`: the companion
// of the connection that sent it, or (not `companion`) that one itself. False when the
// entry is to be sent again: the connection broke, or the server refused the rename.
// Refused on the sending connection, every file then goes directly under its name; on a
// companion it may be the server's rule against renaming what another connection
// stored: the entry goes again, renamed by the connection that sends it. The temporary
// file is removed when the rename fails, after Cancel too.
bool FinishRename(FtpConnection& ftp, const QueueEntry& entry, SharedRules& rules, EntryResult& result, bool companion) {
  const std::string temporary = AbsoluteTemporary(rules, entry);
  bool renamed = ftp.Rename(RemoteTemporaryName(entry.remotePath), entry.remotePath);
  if (renamed || !ftp.TemporaryLeft()) rules.journal->Settle(temporary);
  result.renamePending = false;
  if (renamed) return true;
  result.sent = false;
  result.cancelled = ftp.Cancelled();
  result.reason = EscapeControlCharacters(ReasonOf(ftp));
  result.failureText = ftp.FailureText();
  if (result.cancelled) return true;
  if (!companion && ftp.LastFailure() == FtpFailure::RenameRefused && !rules.direct.exchange(true))
    result.notes.push_back(kDirectNote);
  // A rename that fails again and again (the connection drops at it) ends the entry.
  return ++result.renameTries > kTransientTries;
}

EntryResult SendEntry(FtpConnection& ftp, const QueueEntry& entry, SharedRules& rules, bool renameLater) {
  EntryResult result;
  // A name FTP cannot carry (a backslash is a folder separator on some servers) is passed
  // over at once; over SFTP every name the file system has travels.
  if (!ftp.IsSftp() && NotAllowedOnFtp(entry.remotePath)) {
    result.badName = true;
    return result;
  }
  for (;;) {
    if (TrySend(ftp, entry, result.walked, renameLater, rules, result)) {
      result.sent = true;
      result.resumedFrom = ftp.ResumedFrom();
      return result;
    }
    if (ftp.Cancelled()) break;
    FtpFailure failure = ftp.LastFailure();
    // What is no file at all, or cannot be read here, is nothing the server refused.
    if (failure == FtpFailure::LocalFile || failure == FtpFailure::NotRegularFile) {
      result.local = true;
      result.notAFile = failure == FtpFailure::NotRegularFile;
      break;
    }
    if (failure == FtpFailure::BadName) {
      result.badName = true;
      break;
    }
    if (ftp.FailureIsTransient() && result.retries < kTransientTries) {
      // The server may be short of ports or connections: fewer of them, a pause, a fresh
      // login. (A busy reply to one file's name says nothing of the others.)
      ++result.retries;
      if (OutOfCapacity(ftp)) {
        rules.pool->Ease();
        if (!rules.eased.exchange(true)) result.notes.push_back(kEaseNote);
      }
      Pause(ftp, *rules.pool, 0.25 * (1 << result.retries));
      if (!rules.pool->Reconnect(ftp) && !ftp.Cancelled()) {
        if (rules.pool->HandBack(ftp)) {
          result.handedBack = true;
          return result;
        }
        // The last connection: nothing more can be sent in this run.
        result.connectionLost = true;
        break;
      }
      continue;
    }
    if (result.walked) break;
    result.walked = true;
    Walk(ftp, entry, rules);
  }
  result.cancelled = ftp.Cancelled();
  result.reason = EscapeControlCharacters(ReasonOf(ftp));
  result.failureText = ftp.FailureText();
  return result;
}

// The message of a file that was not sent.
std::string NotSentMessage(const QueueEntry& entry, const EntryResult& r, bool goOn) {
  const std::string path = EscapeControlCharacters(entry.key);
  const std::string then = "\r\n\r\n" + (goOn ? Tr("SendQueue", "The upload goes on with the other files.")
                                                 : Tr("SendQueue", "Operation Aborted"));
  if (r.notAFile) return EscapeControlCharacters(r.failureText) + then;
  // A local failure is told as such: the server has not even been asked.
  if (r.local)
    return Fill(Tr("SendQueue", "The local file %1 could not be read (%2), so it was not sent."), {path, r.failureText}) +
           then;
  if (r.badName)
    return Fill(Tr("SendQueue", "The remote name %1 of %2 is not allowed on an FTP server (a line break or a backslash "
                                "cannot be part of a name there), so it was not sent."),
                {EscapeControlCharacters(entry.remotePath), path}) +
           then;
  std::string text = Fill(Tr("SendQueue", "Two attempts were made to upload %1. Both were rejected..."), {path});
  if (goOn) text += "\r\n\r\n" + r.reason;
  return text + then;
}

}  // namespace

UploadOutcome SendEntries(const std::vector<QueueEntry>& entries, ConnectionPool& pool, const std::string& homeDir,
                          Prompter& prompter, UploadView& view, UploadRecord& record) {
  const size_t n = entries.size();
  const int count = static_cast<int>(n);
  const bool unattended = view.Unattended();
  SharedRules rules;
  rules.homeDir = homeDir;
  rules.pool = &pool;
  SendJournal journal(SendJournalFolder(), SendJournalSite(pool.login().address, pool.login().user));
  rules.journal = &journal;
  std::vector<std::unique_ptr<EntryResult>> results(n);
  std::vector<char> heard(n, 0);  // the entries told of
  std::vector<std::string> skipped;
  UploadOutcome outcome = UploadOutcome::Sent;
  size_t awaited = 0;
  auto job = [&](size_t i, FtpConnection& ftp) {
    for (;;) {
      // Over FTP the rename goes to the connection's companion where it can, while this
      // one sends the next file. (SFTP renames within the send's own request.)
      bool renameLater = !ftp.IsSftp() && !rules.direct && pool.CanDefer(ftp);
      auto result = std::make_unique<EntryResult>(JournaledSend(ftp, entries[i], rules, renameLater));
      if (results[i]) {
        // What an earlier try of the entry took (a fallback's note, the folders walked) is told once.
        result->notes.insert(result->notes.begin(), results[i]->notes.begin(), results[i]->notes.end());
        result->walked = result->walked || results[i]->walked;
        result->renameTries = results[i]->renameTries;
      }
      results[i] = std::move(result);
      EntryResult& r = *results[i];
      if (r.renamePending) {
        auto rest = [&entries, &rules, &r, i](FtpConnection& companion) {
          return FinishRename(companion, entries[i], rules, r, true);
        };
        if (pool.Defer(ftp, i, rest)) return true;
        if (!FinishRename(ftp, entries[i], rules, r, false)) continue;
      }
      // Without a window nothing but Cancel ends the run; in it, only the server's refusal.
      return r.sent || r.local || r.badName || r.handedBack || (unattended && !r.cancelled && !r.connectionLost);
    }
  };
  auto awaiting = [&](size_t i) {
    awaited = i;
    const std::string& local = entries[i].key;
    // The header first, so that a log reads each file's lines below it.
    view.SetStatus(Fill(Tr("SendQueue", "Sending file %1 of %2.."), {std::to_string(i + 1), std::to_string(n)}));
    view.SetSending(FileNameOfPath(local), count > 0 ? static_cast<int>(i) + 1 : 0, count);
    view.SetLocalLine(Fill(Tr("SendQueue", "Local: %1"), {local}));
    view.SetRemoteLine(Fill(Tr("SendQueue", "Remote: %1"), {entries[i].remotePath}));
  };
  auto ended = [&](size_t i) {
    heard[i] = 1;
    const EntryResult& r = *results[i];
    // Entries that ended beside a refused or cancelled one are recorded, nothing more.
    if (outcome != UploadOutcome::Sent && outcome != UploadOutcome::Skipped) {
      if (r.sent) record.Add(entries[i].key);
      return false;
    }
    for (const char* note : r.notes) view.SetStatus(Tr("SendQueue", note));
    if (r.walked) {
      view.SetStatus(Tr("SendQueue", "Couldn't send file.. Checking directory structure"));
      view.SetStatus(Tr("SendQueue", "Directory structure created.. Sending File.."));
    }
    if (!r.sent) {
      // After the user's Cancel the server refused nothing: the run ends without a message.
      if (r.cancelled || pool.Cancelled()) {
        outcome = UploadOutcome::Cancelled;
        return false;
      }
      view.SetStatus(r.reason.empty() ? EscapeControlCharacters(r.failureText) : r.reason);
      if (r.connectionLost) {
        prompter.Ask({Fill(Tr("SendQueue", "The connection with the server was lost and could not be made again "
                                           "(%1). The upload stopped at file %2 of %3."),
                           {r.reason, std::to_string(i + 1), std::to_string(n)}),
                      Tr("SendQueue", "Publish"), Buttons::Ok, Icon::Critical, 0});
        outcome = UploadOutcome::ConnectFailed;
        return false;
      }
      bool goOn = unattended || r.local || r.badName;
      prompter.Ask({NotSentMessage(entries[i], r, goOn), Tr("SendQueue", "Publish"), Buttons::Ok,
                    goOn ? Icon::Exclamation : Icon::Critical, 0});
      if (!goOn) {
        outcome = UploadOutcome::Rejected;
        return false;
      }
      skipped.push_back(entries[i].key);
      outcome = UploadOutcome::Skipped;
    } else {
      if (r.resumedFrom > 0)
        view.SetStatus(Fill(Tr("SendQueue", "The send went on from byte %1, where it had broken off.."),
                            {std::to_string(r.resumedFrom)}));
      record.Add(entries[i].key);
    }
    view.SetProgress(PercentOf(static_cast<int>(i) + 1, count));
    return true;
  };
  // A large file moves the bar on while it goes.
  auto tick = [&] {
    int64_t sent = 0, total = 0;
    if ((outcome == UploadOutcome::Sent || outcome == UploadOutcome::Skipped) && pool.Progress(awaited, sent, total) &&
        total > 0)
      view.SetProgress(static_cast<int>((static_cast<int64_t>(awaited) * 100 + sent * 100 / total) / count));
  };
  // Over FTP each connection keeps to one transfer type where it can: a change costs a reply.
  if (!IsSftpAddress(pool.login().address)) {
    std::vector<int> kinds;
    for (const QueueEntry& e : entries) kinds.push_back(e.transferType == kAscii ? 1 : 2);
    pool.PreferAlike(std::move(kinds));
  }
  pool.Run(n, job, awaiting, ended, tick);
  if (pool.Cancelled() && (outcome == UploadOutcome::Sent || outcome == UploadOutcome::Skipped))
    return UploadOutcome::Cancelled;
  // Entries no connection could take (or take again): every connection was lost.
  size_t untried = 0;
  for (char told : heard) untried += told ? 0 : 1;
  if (untried > 0 && (outcome == UploadOutcome::Sent || outcome == UploadOutcome::Skipped)) {
    prompter.Ask({Fill(Tr("SendQueue", "The connection with the server was lost and could not be made again: %1 of "
                                       "%2 files were not sent."),
                       {std::to_string(untried), std::to_string(n)}),
                  Tr("SendQueue", "Publish"), Buttons::Ok, Icon::Critical, 0});
    return UploadOutcome::ConnectFailed;
  }
  if (outcome == UploadOutcome::Skipped)
    prompter.Ask({(skipped.size() == 1
                       ? Tr("SendQueue", "The upload is complete, except for 1 file that was not sent:")
                       : Fill(Tr("SendQueue", "The upload is complete, except for %1 files that were not sent:"),
                              {std::to_string(skipped.size())})) +
                      NamesForMessage(skipped),
                  Tr("SendQueue", "Publish"), Buttons::Ok, Icon::Exclamation, 0});
  return outcome;
}
