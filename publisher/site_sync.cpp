// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/site_sync.h"

#include "platform/ftp_client.h"
#include "publisher/connection_pool.h"
#include "publisher/remote_names.h"
#include "publisher/send_queue.h"
#include "shared/opened_for_sending.h"
#include "shared/prompter.h"
#include "shared/site_exclusions.h"
#include "shared/upload_record.h"
#include "shared/translation.h"

#include <algorithm>
#include <atomic>
#include <map>

namespace {

// Names of one depth of the tree, split over the connections.
std::vector<std::vector<std::string>> Shares(const std::vector<std::string>& names, size_t parts) {
  // The number of shares is held between 1 and the number of names, so no share is empty. Without
  // names there are no shares at all, and the loop with its modulo never runs. Five names over two
  // parts give {0, 2, 4} and {1, 3}; ApplyOverAll relies on this dealing order to find each name's
  // result again.
  std::vector<std::vector<std::string>> shares(std::min(std::max<size_t>(parts, 1), names.size()));
  for (size_t i = 0; i < names.size(); ++i) shares[i % shares.size()].push_back(names[i]);
  return shares;
}

// The names grouped by their depth, in the order given.
std::map<size_t, std::vector<std::string>> ByDepth(const std::vector<std::string>& names) {
  std::map<size_t, std::vector<std::string>> levels;
  // Depth is the number of slashes: "a" is 0, "a/b" is 1. The map's rising keys put parents ahead
  // of their children.
  for (const auto& n : names) levels[static_cast<size_t>(std::count(n.begin(), n.end(), '/'))].push_back(n);
  return levels;
}

}  // namespace

SiteSync::SiteSync(const PublishProfile& profile, FtpConnection& ftp, Prompter& prompter, UploadView& view,
                   std::string recordFile)
    : profile_(profile), ftp_(ftp), prompter_(prompter), view_(view), recordFile_(std::move(recordFile)) {}

SiteSync::~SiteSync() = default;

std::string SiteSync::Remote(const std::string& relative) const {
  std::string prefix = RemoteFolderPrefix(profile_.altDir);
  if (!relative.empty()) return prefix + relative;
  // The site's folder itself: the login folder without a remote folder.
  return prefix.size() > 1 ? prefix.substr(0, prefix.size() - 1) : prefix;
}

// Plan calls this with `mayCreate` false, Carry with true. A login that worked is not repeated,
// while a failed one leaves connected_ false, so the next call tries again. Sent means that the
// login stands; whether the folder exists is told by folderThere_ alone.
UploadOutcome SiteSync::Connect(bool mayCreate) {
  if (!connected_) {
    UploadOutcome outcome = ConnectToSite(profile_, ftp_, prompter_, view_, homeDir_, mayCreate);
    // Declined without `mayCreate` counts as connected with the folder missing: ListTree can plan
    // against that without asking the server.
    if (outcome != UploadOutcome::Sent && !(outcome == UploadOutcome::Declined && !mayCreate)) return outcome;
    connected_ = true;
    folderThere_ = outcome == UploadOutcome::Sent;
  }
  // Also reached when Plan logged in earlier and found no folder: only now, with something to
  // carry out, is its making offered.
  if (!folderThere_ && mayCreate) {
    UploadOutcome made = OfferRemoteFolder(profile_, ftp_, prompter_, view_);
    if (made != UploadOutcome::Sent) return made;
    folderThere_ = true;
  }
  return UploadOutcome::Sent;
}

ConnectionPool& SiteSync::Pool() {
  // Made at first use from homeDir_, which Connect fills in, so Connect has to come first.
  if (!pool_) pool_ = std::make_unique<ConnectionPool>(ftp_, LoginOf(profile_, ftp_, homeDir_), profile_.connections);
  return *pool_;
}

// Looks at the server level by level, the folders of one level side by side. With `whole` it
// starts at the site's folder and goes down; otherwise it lists just the given folders. False
// means cancelled, or failed with the message already shown.
bool SiteSync::ListTree(bool whole, const std::set<std::string>& folders, RemoteTree& tree) {
  if (!folderThere_) {
    // The same default value stands for a folder whose listing the server refused, further down.
    tree[""] = RemoteFolder{};  // the site's folder is missing, and with it everything below
    return true;
  }
  std::vector<std::string> level(folders.begin(), folders.end());
  if (whole) level = {""};
  for (size_t depth = 0; !level.empty(); ++depth) {
    // Each level is queued from what the server reports, so folders nested without end would keep
    // this loop running. The starting level is depth 0, and depth kDeepestRemoteFolder itself is
    // still listed.
    if (depth > kDeepestRemoteFolder) {
      prompter_.Ask({TooDeepMessage(profile_.host, Remote(level[0])), Tr("SiteSync", "Publish"), Buttons::Ok,
                     Icon::Critical, 0});
      return false;
    }
    std::vector<RemoteFolder> found(level.size());
    // Each job writes only the slots of its own index, so no lock is needed. The element is char
    // because neighbouring vector<bool> entries share storage, and writes from several threads
    // would clash.
    std::vector<char> failed(level.size(), 0);
    std::vector<std::string> reasons(level.size());
    Pool().Run(
        level.size(),
        [&](size_t i, FtpConnection& ftp) {
          std::string listing;
          bool machine = false;
          if (ftp.List(Remote(level[i]), listing, machine)) {
            found[i] = {true, machine ? ParseMlsd(listing) : ParseList(listing)};
            return true;
          }
          // A folder that is not there holds nothing; anything else ends the look.
          if (ftp.LastFailure() == FtpFailure::Refused) return true;
          failed[i] = 1;
          reasons[i] = ftp.LastFailure() == FtpFailure::Cancelled ? std::string() : ftp.FailureText();
          return false;
        },
        nullptr, [&](size_t i) { return !failed[i]; });
    // Looked at before the failures, so that a listing broken off by Cancel brings no message.
    if (Pool().Cancelled()) return false;
    for (size_t i = 0; i < level.size(); ++i) {
      if (!failed[i]) continue;
      prompter_.Ask({Fill(Tr("SiteSync", "The folder %1 on %2 could not be listed."), {Remote(level[i]), profile_.host}) +
                         "\r\n\r\n" + EscapeControlCharacters(reasons[i]),
                     Tr("SiteSync", "Publish"), Buttons::Ok, Icon::Critical, 0});
      return false;
    }
    // Stays empty unless `whole` is set, which ends the loop after one level.
    std::vector<std::string> next;
    for (size_t i = 0; i < level.size(); ++i) {
      if (whole)
        for (const RemoteEntry& e : found[i].entries) {
          // Names are relative to the site's folder: "img" below "" is "img", not "/img", and "a"
          // below "img" is "img/a".
          std::string folder = level[i].empty() ? e.name : level[i] + "/" + e.name;
          // What is left out is neither sent nor deleted: nothing in it needs a look.
          if (e.kind == RemoteEntry::Folder && !(exclusions_ && exclusions_->Excluding(folder, true)))
            next.push_back(folder);
        }
      // Moved only now, since the loop above still reads the entries.
      tree[level[i]] = std::move(found[i]);
    }
    level = std::move(next);
  }
  return true;
}

// Works out what to send, make and delete, and leaves it in plan_ for Carry. Sent here means that
// the plan was made; nothing on the server has changed yet.
UploadOutcome SiteSync::Plan(bool deleteRemoved) {
  deleteRemoved_ = deleteRemoved;
  std::string problem;
  auto exclusions = SiteExclusions::ForSite(profile_.baseDir, profile_.excludes, problem);
  if (!exclusions) {
    prompter_.Ask({problem, Tr("SiteSync", "Publish"), Buttons::Ok, Icon::Critical, 0});
    return UploadOutcome::Unsafe;
  }
  // Kept in the object before ListTree runs, which uses it to pass over excluded folders.
  exclusions_ = std::make_unique<SiteExclusions>(std::move(*exclusions));
  // An ASCII transfer changes the line ends, and so the size on the server; over SFTP
  // every file travels as it is, whatever its name.
  const bool sftp = IsSftpAddress(profile_.host);
  LocalSite site = WalkSite(profile_.baseDir, WalkRules{exclusions_.get(), !sftp});
  SentRecords record = ReadSentRecords(recordFile_);
  auto sizeTells = [sftp](const LocalFile& f) { return sftp || TransferTypeFor(f.path) == kBinary; };
  std::set<std::string> folders = deleteRemoved ? std::set<std::string>() : FoldersToList(site, record, sizeTells);
  RemoteTree tree;
  // When no folder needs a look, the plan is made without a login, and Carry connects later if
  // there is work.
  if (deleteRemoved || !folders.empty()) {
    UploadOutcome connected = Connect(false);
    if (connected != UploadOutcome::Sent) return connected;
    view_.SetStatus(Tr("SiteSync", "Looking at the files on the server.."));
    if (!ListTree(deleteRemoved, folders, tree)) return Pool().Cancelled() ? UploadOutcome::Cancelled : UploadOutcome::ConnectFailed;
    listed_ = true;
  }
  // A null tree says that the server was not looked at, which differs from a look that found
  // nothing.
  plan_ = PlanSync(site, record, listed_ ? &tree : nullptr, deleteRemoved, sizeTells, exclusions_.get());
  return UploadOutcome::Sent;
}

std::vector<QueueEntry> SiteSync::Entries() const {
  std::vector<QueueEntry> entries;
  for (const LocalFile& f : plan_.sends) entries.push_back(EntryFor(profile_, f.path));
  return entries;
}

// Runs one operation on all names over the pool and returns when the jobs have ended; result k
// belongs to names[k].
std::vector<bool> SiteSync::ApplyOverAll(FtpConnection::Each what, const std::vector<std::string>& names) {
  auto shares = Shares(names, static_cast<size_t>(std::max(profile_.connections, 1)));
  std::vector<std::vector<bool>> done(shares.size());
  Pool().Run(
      shares.size(),
      [&](size_t i, FtpConnection& ftp) {
        std::vector<std::string> remote;
        for (const auto& n : shares[i]) remote.push_back(Remote(n));
        done[i] = ftp.ApplyEach(what, remote);
        return !ftp.Cancelled();
      },
      nullptr, [](size_t) { return true; });
  std::vector<bool> each(names.size(), false);
  for (size_t k = 0; k < names.size(); ++k) {
    // Undoes the dealing of Shares: with two shares, name 3 is in share 1 at place 1.
    size_t share = k % shares.size(), at = k / shares.size();
    // A share that never ran, or gave fewer results than it has names, counts as not done for the
    // rest.
    each[k] = at < done[share].size() && done[share][at];
  }
  return each;
}

bool SiteSync::MakeFolders() {
  if (plan_.newFolders.empty()) return true;
  view_.SetStatus(Counted("SiteSync", static_cast<long long>(plan_.newFolders.size()),
                          TR_MARK("SiteSync", "Making 1 folder on the server.."),
                          TR_MARK("SiteSync", "Making %1 folders on the server..")));
  // Parents before children; the folders of one depth side by side. A folder that is
  // there already is refused harmlessly, and one that could not be made is made again
  // by the send that needs it.
  for (const auto& [depth, names] : ByDepth(plan_.newFolders)) {
    ApplyOverAll(FtpConnection::Each::MakeDir, names);
    // False is returned for Cancel alone; folders that were refused do not stop the run.
    if (Pool().Cancelled()) return false;
  }
  return true;
}

// Files go before folders, which must be empty to be removed. False means cancelled or that some
// file could not be deleted; a folder that stays is only counted in keptFolders_.
bool SiteSync::DeleteRemoved() {
  std::vector<std::string> failed;
  if (!plan_.deletes.empty()) {
    view_.SetStatus(Counted("SiteSync", static_cast<long long>(plan_.deletes.size()),
                            TR_MARK("SiteSync", "Deleting 1 file on the server.."),
                            TR_MARK("SiteSync", "Deleting %1 files on the server..")));
    std::vector<bool> done = ApplyOverAll(FtpConnection::Each::Delete, plan_.deletes);
    if (Pool().Cancelled()) return false;
    // Told in the plan's order.
    for (size_t k = 0; k < plan_.deletes.size(); ++k) {
      if (done[k]) {
        ++deleted_;
        view_.SetRemoteLine(Fill(Tr("SiteSync", "Deleted: %1"), {EscapeControlCharacters(plan_.deletes[k])}));
      } else {
        failed.push_back(plan_.deletes[k]);
      }
    }
  }
  // Deepest first, so that a folder is empty when its turn comes; one that still holds
  // something (a file the site does not count as its own) stays.
  std::vector<std::string> deepestFirst = plan_.removeFolders;
  // The reversed order turns ByDepth around: "a/b/c" goes before "a/b", and that before "a".
  std::map<size_t, std::vector<std::string>, std::greater<>> levels;
  for (auto& [depth, names] : ByDepth(deepestFirst)) levels[depth] = names;
  for (const auto& [depth, names] : levels) {
    std::vector<bool> done = ApplyOverAll(FtpConnection::Each::RemoveDir, names);
    if (Pool().Cancelled()) return false;
    for (size_t k = 0; k < names.size(); ++k) {
      if (done[k]) view_.SetRemoteLine(Fill(Tr("SiteSync", "Removed folder: %1"), {EscapeControlCharacters(names[k])}));
      else ++keptFolders_;
    }
  }
  if (!failed.empty())
    prompter_.Ask({Tr("SiteSync", "These files could not be deleted on the server:") + "\r\n" + NamesForMessage(failed),
                   Tr("SiteSync", "Publish"), Buttons::Ok, Icon::Critical, 0});
  return failed.empty();
}

// Carries out what Plan left in plan_, so Plan has to succeed first. With nothing to do it returns
// before any login.
UploadOutcome SiteSync::Carry() {
  bool deletes = deleteRemoved_ && (!plan_.deletes.empty() || !plan_.removeFolders.empty());
  if (plan_.sends.empty() && !deletes) return UploadOutcome::Sent;
  std::vector<QueueEntry> entries = Entries();
  // Checked before the folder is offered or made, so a bad name stops the run with the server
  // unchanged.
  if (!NamesAreSendable(profile_, entries, prompter_)) return UploadOutcome::Unsafe;
  UploadOutcome connected = Connect(true);
  if (connected != UploadOutcome::Sent) return connected;
  if (!entries.empty()) {
    view_.SetStatus(Tr("SiteSync", "Connected! Sending files.."));
    if (!MakeFolders()) return UploadOutcome::Cancelled;
    SendingFolder sending(profile_.baseDir);
    UploadRecord record(recordFile_);
    UploadOutcome sent = SendEntries(entries, Pool(), homeDir_, prompter_, view_, record);
    // Skipped ends the run here too: deleting starts only after every file was sent.
    if (sent != UploadOutcome::Sent) return sent;
  }
  // DeleteRemoved gives one false for both cases; the pool tells a Cancel from files that could
  // not be deleted.
  if (deletes && !DeleteRemoved()) return Pool().Cancelled() ? UploadOutcome::Cancelled : UploadOutcome::Rejected;
  return UploadOutcome::Sent;
}
