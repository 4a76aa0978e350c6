// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "publisher/remote_listing.h"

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

// One file of the site that can be sent.
struct LocalFile {
  std::string path;      // the base folder's path + "/" + relative: the file's key
  std::string relative;  // below the base folder, "/" between folders
  int64_t size = 0;
  std::time_t modified = 0;
};

// What a walk of the base folder found.
struct LocalSite {
  std::vector<LocalFile> files;  // each folder's files by name, then its folders in turn
  std::set<std::string> names;   // every relative name there, whatever it is: nothing by it is deleted
  std::set<std::string> folders; // relative folders
  int64_t skipped = 0;           // pipes, devices, links out of the folder, temporary files
};

// Walks `baseDir` without ever following a link out of it (a link to a file or folder
// inside it counts as what it points at; each folder is walked once). The temporary
// files of the editor's saves and of our sends are no files of the site.
LocalSite WalkSite(const std::string& baseDir);

// A remote folder as a listing found it.
struct RemoteFolder {
  bool exists = false;
  std::vector<RemoteEntry> entries;
};
// The listed remote folders, relative to the site's remote folder ("" is that folder).
using RemoteTree = std::map<std::string, RemoteFolder>;

// The folders whose listings the decision needs: with `deleteRemoved` the whole remote
// tree (the caller lists it all), else the folders of the files that were sent before
// and whose size on the server tells whether they arrived whole (`sizeTells`).
std::set<std::string> FoldersToList(const LocalSite& site, const std::unordered_map<std::string, std::string>& record,
                                    const std::function<bool(const LocalFile&)>& sizeTells);

struct SyncPlan {
  std::vector<LocalFile> sends;            // in the walk's order
  std::vector<std::string> deletes;        // remote files the site no longer has, relative
  std::vector<std::string> removeFolders;  // remote folders it no longer has, deepest first
  std::vector<std::string> newFolders;     // folders the sends need that are not there, parents first
  int64_t unchanged = 0;
  int64_t skipped = 0;
};

// A file is sent when it is new (no record), modified after its record, or, where its
// remote folder was listed and `sizeTells` (binary transfers: ASCII ones change line
// ends), missing there or of another size. With `deleteRemoved` (and the whole tree
// listed) remote files and folders by names the site does not have are deleted, and our
// own temporary files left by a broken send; never a name the site has in any form,
// never the temporary files of the editor's saves. Without a listing a folder counts as
// there when a file in it or below it was sent before.
SyncPlan PlanSync(const LocalSite& site, const std::unordered_map<std::string, std::string>& record,
                  const RemoteTree* remote, bool deleteRemoved, const std::function<bool(const LocalFile&)>& sizeTells);

// The folder part of a relative name, "" for a name at the top.
std::string FolderOf(const std::string& relative);
