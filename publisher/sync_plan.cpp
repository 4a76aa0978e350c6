// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/sync_plan.h"

#include "publisher/remote_names.h"
#include "shared/atomic_write.h"
#include "shared/opened_for_sending.h"
#include "shared/site_exclusions.h"
#include "shared/upload_record.h"
#include "shared/translation.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Decides what a sync sends, creates and deletes by comparing three pictures of a site: the local
// folder, the record of earlier sends and, where given, listings of the server. A walk first fills
// a LocalSite; from it and the record FoldersToList picks the remote folders worth listing, and
// PlanSync then joins all three into a SyncPlan. Names are compared in one form throughout,
// relative to the base folder with "/" between parts, while the record is keyed by the full local
// path. The caller fetches the listings between the two steps; nothing here talks to the server.
std::string Joined(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

std::string LastPart(const std::string& relative) {
  size_t slash = relative.rfind('/');
  return slash == std::string::npos ? relative : relative.substr(slash + 1);
}

// The top folder "" has depth 0, "a" has 1 and "a/b/c" has 3; the orders in which folders are made
// and removed rest on this.
size_t Depth(const std::string& relative) {
  return relative.empty() ? 0 : static_cast<size_t>(std::count(relative.begin(), relative.end(), '/')) + 1;
}

const char* KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "no regular file";
}

std::vector<std::string> SortedNames(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
  if (!dir) return names;
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

class SiteWalk {
 public:
  // The whole walk runs inside the constructor. The base folder is resolved first because link
  // targets are compared with it in resolved form; when it cannot be resolved the site stays
  // empty.
  SiteWalk(const std::string& baseDir, const WalkRules& rules, LocalSite& site)
      : baseDir_(baseDir), rules_(rules), site_(site) {
    std::error_code ec;
    root_ = fs::canonical(baseDir.empty() ? "/" : baseDir, ec).string();
    // The reasons go into the "skip NAME: reason" lines that scripts read.
    EnglishTexts english;
    if (!ec) Folder("", root_);
  }

 private:
  void Skip(const std::string& relative, bool folder, const std::string& reason) {
    site_.skips.push_back({folder ? relative + "/" : relative, reason});
  }

  void Folder(const std::string& relative, const std::string& canonical) {
    // Keyed by resolved path, so a link back to a folder above it ends here instead of recursing
    // forever, and a folder reachable by two names is entered under whichever comes first.
    if (!walked_.insert(canonical).second) return;
    std::vector<std::pair<std::string, std::string>> folders;  // relative, canonical
    for (const std::string& name : SortedNames(Joined(baseDir_, relative))) {
      std::string rel = Joined(relative, name);
      // Noted before any test, so that a name skipped further down still counts as one the site
      // has, and PlanSync leaves its remote namesake alone.
      site_.names.insert(rel);
      if (IsOwnTemporaryFile(name)) {
        Skip(rel, false, "a temporary file of a save");
        continue;
      }
      if (IsRemoteTemporaryName(name)) {
        Skip(rel, false, "a temporary file of a send");
        continue;
      }
      std::string path = baseDir_ + "/" + rel;
      // The parent is already resolved, so adding the name is enough for anything but a link,
      // whose target is replaced below.
      std::string target = canonical + (canonical == "/" ? "" : "/") + name;
      struct stat st {};
      // A name that vanished since the folder was read is passed over without a skip line.
      if (::lstat(path.c_str(), &st) != 0) continue;
      if (S_ISLNK(st.st_mode)) {
        std::error_code ec;
        target = fs::canonical(path, ec).string();
        // stat overwrites what lstat found, so from here on the type, size and time are those of
        // what the link points at.
        if (ec || ::stat(path.c_str(), &st) != 0) {
          Skip(rel, false, "a link to nothing");
          continue;
        }
        if (!PathInsideFolder(target, root_)) {
          Skip(rel, false, "a link that leads out of the site's folder");
          continue;
        }
        // A link to what the rules leave out (".git" by another name) leaves it out too.
        std::string targetRel = target.size() > root_.size() ? target.substr(root_ == "/" ? 1 : root_.size() + 1) : "";
        // With the root "/site", a target "/site/a/b" is tested as "a/b". A link to the root
        // itself has no relative name to test and is stopped by walked_ instead.
        const ExclusionRule* rule = rules_.exclusions && !targetRel.empty()
                                        ? rules_.exclusions->ExcludingWithFolders(targetRel, S_ISDIR(st.st_mode))
                                        : nullptr;
        if (rule) {
          Skip(rel, false, "a link to " + targetRel + ", " + ExclusionReason(*rule));
          continue;
        }
      }
      bool folder = S_ISDIR(st.st_mode);
      // Entered before the rules are asked, so folders that are left out are listed here too.
      if (folder) site_.folders.insert(rel);
      if (!folder && !S_ISREG(st.st_mode)) {
        Skip(rel, false, KindOf(st.st_mode));
        continue;
      }
      // Testing the name itself is enough here: a folder that is left out is never queued, so
      // nothing below it reaches this point.
      if (const ExclusionRule* rule = rules_.exclusions ? rules_.exclusions->Excluding(rel, folder) : nullptr) {
        Skip(rel, folder, ExclusionReason(*rule));
        continue;
      }
      if (std::string problem = rules_.ftpNames ? FtpNameProblem(name) : std::string(); !problem.empty()) {
        Skip(rel, folder, problem);
        continue;
      }
      // Subfolders wait until this folder's files are all listed: with "a/x.html" and "b.html" at
      // the top, "b.html" comes first.
      if (folder) folders.emplace_back(rel, target);
      else site_.files.push_back({path, rel, StampOf(st)});
    }
    for (const auto& [rel, target] : folders) Folder(rel, target);
  }

  const std::string& baseDir_;
  const WalkRules& rules_;
  LocalSite& site_;
  std::string root_;
  std::set<std::string> walked_;
};

// Whether the record says the file went as it is now.
bool RecordSaysSent(const LocalFile& file, const SentRecords& record) {
  // A file without an entry is judged with a null record; only the answer Unchanged counts as
  // sent.
  auto it = record.find(file.path);
  return StateSinceSent(file.stamp, it == record.end() ? nullptr : &it->second) == PublishState::Unchanged;
}

// Where the server shows the file (in a listed folder) as missing, as no file, or, when
// its size tells, of another size.
bool ServerDiffers(const LocalFile& file, const RemoteTree& remote, bool sizeTells) {
  // A folder that was not listed proves nothing, so the file is not held to differ. In a listed
  // folder a missing name does differ, while a negative size is not compared.
  auto folder = remote.find(FolderOf(file.relative));
  if (folder == remote.end()) return false;
  std::string name = LastPart(file.relative);
  for (const RemoteEntry& e : folder->second.entries)
    if (e.name == name)
      return e.kind != RemoteEntry::File || (sizeTells && e.size >= 0 && e.size != file.stamp.size);
  return true;
}

// Takes the best evidence at hand: the folder's own listing, then whether its parent's listing
// shows it as a folder, and only when neither was listed the files sent before.
bool FolderThere(const std::string& folder, const RemoteTree* remote, const std::set<std::string>& sentBefore) {
  if (remote) {
    if (auto it = remote->find(folder); it != remote->end()) return it->second.exists;
    if (auto parent = remote->find(FolderOf(folder)); parent != remote->end()) {
      for (const RemoteEntry& e : parent->second.entries)
        if (e.kind == RemoteEntry::Folder && e.name == LastPart(folder)) return true;
      return false;
    }
  }
  return sentBefore.count(folder) > 0;
}

}  // namespace

// "a/b/c.html" gives "a/b", then "a", then "". Loops that climb to the top rely on ending at "".
std::string FolderOf(const std::string& relative) {
  size_t slash = relative.rfind('/');
  return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

LocalSite WalkSite(const std::string& baseDir, const WalkRules& rules) {
  LocalSite site;
  SiteWalk walk(baseDir, rules, site);
  return site;
}

std::set<std::string> FoldersToList(const LocalSite& site, const SentRecords& record,
                                    const std::function<bool(const LocalFile&)>& sizeTells) {
  std::set<std::string> folders;
  for (const LocalFile& f : site.files) {
    // A stamp was taken of the file as it was opened for sending, and the name it has on
    // the server was given only once the whole file was there: nothing a listing shows
    // can tell more. A record of the time alone (an earlier version's, whose sends went
    // straight to the real name) is checked by its size until the file is sent again.
    auto it = record.find(f.path);
    // A file that changed is sent whatever the server shows, so only those the record calls sent
    // are worth a listing. The set keeps one entry for many files of one folder.
    if (it != record.end() && !it->second.stamp && RecordSaysSent(f, record) && sizeTells(f))
      folders.insert(FolderOf(f.relative));
  }
  return folders;
}

SyncPlan PlanSync(const LocalSite& site, const SentRecords& record, const RemoteTree* remote, bool deleteRemoved,
                  const std::function<bool(const LocalFile&)>& sizeTells, const SiteExclusions* exclusions) {
  SyncPlan plan;
  plan.skips = site.skips;
  std::set<std::string> sentBefore;  // folders holding, at any depth, a file sent before
  for (const LocalFile& f : site.files) {
    // Any record will do, even of a file changed since: that it once went shows that its folders
    // were made.
    if (record.count(f.path))
      for (std::string folder = FolderOf(f.relative); !folder.empty(); folder = FolderOf(folder)) sentBefore.insert(folder);
    // The listing can only turn an unchanged file into one to send; it never spares a file that
    // the record calls new or changed.
    bool sent = RecordSaysSent(f, record) && !(remote && ServerDiffers(f, *remote, sizeTells(f)));
    if (sent) ++plan.unchanged;
    else plan.sends.push_back(f);
  }

  std::set<std::string> needed;
  for (const LocalFile& f : plan.sends)
    for (std::string folder = FolderOf(f.relative); !folder.empty(); folder = FolderOf(folder)) needed.insert(folder);
  for (const std::string& folder : needed)
    if (!FolderThere(folder, remote, sentBefore)) plan.newFolders.push_back(folder);
  // By depth, then by name: "z" comes before "a/b", since a folder can be made only once its
  // parent is there.
  auto parentsFirst = [](const std::string& a, const std::string& b) {
    return Depth(a) != Depth(b) ? Depth(a) < Depth(b) : a < b;
  };
  std::sort(plan.newFolders.begin(), plan.newFolders.end(), parentsFirst);

  // Sends and new folders are complete by now; without a listing there is nothing to base a delete
  // on.
  if (!deleteRemoved || !remote) return plan;
  for (const auto& [folder, listed] : *remote) {
    if (!listed.exists) continue;
    for (const RemoteEntry& e : listed.entries) {
      std::string rel = Joined(folder, e.name);
      // What a broken send of ours left; the editor's half-made saves are nobody's to delete.
      if (IsRemoteTemporaryName(e.name)) {
        // Goes ahead of the rules and the local names, and is not counted in remoteFiles.
        if (e.kind == RemoteEntry::File) plan.deletes.push_back(rel);
        continue;
      }
      if (IsOwnTemporaryFile(e.name)) continue;
      bool isFolder = e.kind == RemoteEntry::Folder;
      // Asked before the count below, so remoteFiles leaves out files that the rules exclude.
      if (exclusions && exclusions->ExcludingWithFolders(rel, isFolder)) continue;
      // Counts kept and doomed files alike: of 10 remote files with 4 known locally, remoteFiles
      // is 10 and deletes gets 6. Entries that are neither file nor folder are not counted and not
      // deleted.
      if (e.kind == RemoteEntry::File) ++plan.remoteFiles;
      if (site.names.count(rel)) continue;
      if (e.kind == RemoteEntry::File) plan.deletes.push_back(rel);
      if (isFolder) plan.removeFolders.push_back(rel);
    }
  }
  // The same order with its arguments swapped puts "a/b/c" before "a/b", so that a folder is
  // emptied of its subfolders before its own turn.
  std::sort(plan.removeFolders.begin(), plan.removeFolders.end(),
            [&](const std::string& a, const std::string& b) { return parentsFirst(b, a); });
  return plan;
}
