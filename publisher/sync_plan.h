// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "publisher/remote_listing.h"
#include "shared/upload_record.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// Deciding what a sync sends and deletes: the one rule behind "publish --sync" and the
// window's "Queue Changed Files".

class SiteExclusions;

// One file of the site that can be sent.
struct LocalFile {
  std::string path;      // the base folder's path + "/" + relative: the file's key
  std::string relative;  // below the base folder, "/" between folders
  FileStamp stamp;       // its time and size as the walk found them
};

// A name of the site that is not published, and why.
struct SkippedName {
  std::string relative;  // a folder's with "/" behind
  std::string reason;
};

// What a walk of the base folder found.
struct LocalSite {
  std::vector<LocalFile> files;  // each folder's files by name, then its folders in turn
  std::set<std::string> names;   // every relative name there, whatever it is: nothing by it is deleted
  std::set<std::string> folders; // relative folders
  std::vector<SkippedName> skips;  // in the walk's order
};

// How the walk decides what belongs to the published site.
struct WalkRules {
  const SiteExclusions* exclusions = nullptr;  // none: nothing is left out by name
  // An FTP command cannot carry a line break, and servers may take "\" for a folder
  // separator: such names are skipped. SFTP carries any name.
  bool ftpNames = true;
};

// Walks `baseDir` without ever following a link out of it (a link to a file or folder
// inside it counts as what it points at; each folder is walked once) and without going
// into a folder that is left out. The temporary files of the editor's saves and of our
// sends are no files of the site; pipes, devices and sockets are none either.
LocalSite WalkSite(const std::string& baseDir, const WalkRules& rules = {});

// A remote folder as a listing found it.
struct RemoteFolder {
  bool exists = false;
  std::vector<RemoteEntry> entries;
};
// The listed remote folders, relative to the site's remote folder ("" is that folder).
using RemoteTree = std::map<std::string, RemoteFolder>;

// The folders whose listings the decision needs: with `deleteRemoved` the whole remote
// tree (the caller lists it all), else the folders of the files whose record holds the
// time of their send alone (no stamp) and whose size on the server tells whether they
// arrived whole (`sizeTells`). A file with a stamp needs no listing.
std::set<std::string> FoldersToList(const LocalSite& site, const SentRecords& record,
                                    const std::function<bool(const LocalFile&)>& sizeTells);

struct SyncPlan {
  std::vector<LocalFile> sends;            // in the walk's order
  std::vector<std::string> deletes;        // remote files the site no longer has, relative
  std::vector<std::string> removeFolders;  // remote folders it no longer has, deepest first
  std::vector<std::string> newFolders;     // folders the sends need that are not there, parents first
  int64_t unchanged = 0;
  std::vector<SkippedName> skips;  // the walk's
  int64_t remoteFiles = 0;         // files of the site on the server, in a whole listing
};

// A file is sent when it is new (no record), changed since it was sent (StateSinceSent),
// or missing where its remote folder was listed, or there of another size where
// `sizeTells` (binary transfers: ASCII ones change line ends). With `deleteRemoved` (and
// the whole tree listed) remote files and folders by names the site does not have are
// deleted, and our own temporary files left by a broken send; never a name the site has
// in any form, never a name the rules leave out (what is not published is not ours to
// delete), never the temporary files of the editor's saves. Without a listing a folder
// counts as there when a file in it or below it was sent before.
SyncPlan PlanSync(const LocalSite& site, const SentRecords& record, const RemoteTree* remote, bool deleteRemoved,
                  const std::function<bool(const LocalFile&)>& sizeTells, const SiteExclusions* exclusions = nullptr);

// The folder part of a relative name, "" for a name at the top.
std::string FolderOf(const std::string& relative);
