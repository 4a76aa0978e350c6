// SPDX-License-Identifier: GPL-3.0-or-later
// The project view following the disk: the folders it shows are watched, and what other
// programs make, remove or rename in them reaches the file list and the folder tree
// without Refresh, keeping the selection and the place the user had.
#include "editor/site/file_list.h"
#include "editor/site/folder_walk.h"
#include "editor/site/project_tree.h"
#include "editor/site/project_view.h"
#include "editor/site/project_view_listing.h"
#include "editor/site/project_view_watch.h"
#include "editor/site/site_host.h"
#include "shared/app_paths.h"
#include "shared/file_system.h"
#include "shared/paths.h"

#include <QApplication>
#include <QTimer>

#include <sys/stat.h>

#include <map>
#include <unordered_map>
#include <unordered_set>

namespace {

// A folder as it is watched and reported: without a final "/", the root as "/".
std::string WatchName(const std::string& folder) {
  std::string name = StripTrailingBackslash(folder);
  return name.empty() ? "/" : name;
}

std::string WithSlash(const std::string& folder) {
  return folder.empty() || folder.back() != '/' ? folder + "/" : folder;
}

// The name on disk a node's key holds (the last part of its path).
std::string NodeName(const QTreeWidgetItem* node) {
  return FileNameOfPath(WatchName(NodePath(ProjectTree::Key(node))));
}

}  // namespace

std::set<std::string> ProjectView::WatchedFolders() const { return disk_->Watched(); }

bool ProjectView::DiskChangesPending() const { return disk_->Pending(); }

void ProjectView::ScheduleRewatch() { rewatch_->start(); }

// What is shown: the folder of the file list, and the folders of the nodes whose folders
// have been listed (the base folders and the "loaded" nodes).
void ProjectView::WatchShown() {
  std::set<std::string> folders;
  if (!shownFolder_.empty()) folders.insert(WatchName(shownFolder_));
  for (QTreeWidgetItem* node : tree_->AllNodes())
    if (ProjectTree::IsRoot(node) || ProjectTree::Loaded(node))
      folders.insert(WatchName(NodePath(ProjectTree::Key(node))));
  disk_->WatchOnly(folders);
}

bool ProjectView::CanFollowDisk() const {
  return Idle() && !tree_->Editing() && !tree_->Dragging() && !tree_->DropHighlight() && !list_->Editing() &&
         !listDragActive_ && !QApplication::activePopupWidget() && !QApplication::activeModalWidget();
}

void ProjectView::FollowDisk() {
  if (!CanFollowDisk()) {
    disk_->Later();
    return;
  }
  std::set<std::string> changed = disk_->TakeChanged();
  if (changed.empty()) return;
  // Parents before children: a node removed with its parent is not looked at again.
  std::vector<QTreeWidgetItem*> nodes;
  for (QTreeWidgetItem* node : tree_->AllNodes())
    if ((ProjectTree::IsRoot(node) || ProjectTree::Loaded(node)) &&
        changed.count(WatchName(NodePath(ProjectTree::Key(node)))))
      nodes.push_back(node);
  for (QTreeWidgetItem* node : nodes)
    if (tree_->Contains(node)) FollowFolderNode(node);
  if (!shownFolder_.empty()) {
    if (!DirectoryExists(shownFolder_))
      ShownFolderGone(shownFolder_);
    else if (changed.count(WatchName(shownFolder_)))
      FollowShownFolder();
  }
  ScheduleRewatch();
  emit diskFollowed();
}

void ProjectView::FollowFolderNode(QTreeWidgetItem* node) {
  std::string folder = WithSlash(NodePath(ProjectTree::Key(node)));
  // A folder that went is removed by the node above it; one that cannot be read now keeps
  // what it showed.
  auto names = ListFolderNames(folder);
  if (!names) return;
  std::vector<std::string> shown;
  for (int i = 0; i < node->childCount(); ++i) shown.push_back(NodeName(node->child(i)));
  ListingChanges changes = CompareListing(shown, *names);
  QTreeWidgetItem* current = tree_->currentItem();
  for (auto it = changes.removed.rbegin(); it != changes.removed.rend(); ++it) {
    QTreeWidgetItem* child = node->child(*it);
    bool holdsCurrent = false;
    for (QTreeWidgetItem* p = current; p; p = p->parent())
      if (p == child) holdsCurrent = true;
    RemoveNode(child);
    // The selection goes to the folder that held the one removed, not to a neighbour.
    if (holdsCurrent) {
      QSignalBlocker quiet(tree_);
      tree_->setCurrentItem(node);
      current = node;
    }
  }
  int inserted = 0;
  for (const auto& [name, at] : changes.added) AddFolderNode(node, at + inserted++, folder, name, false);
}

void ProjectView::FollowShownFolder() {
  std::string dir = WithSlash(shownFolder_);
  std::vector<std::string> all{"*.*"};
  auto patterns = ParseFilePatterns(host_.Options().PVFilter);
  auto names = ListFolderFiles(dir, patterns ? *patterns : all);
  if (!names) return;  // not readable now: the list keeps what it showed
  const bool newRecord = uploadTimes_.Load(DataFile("files.dat"));
  const int before = list_->Count();
  auto shownNames = [this] {
    std::vector<std::string> shown;
    shown.reserve(static_cast<size_t>(list_->Count()));
    for (int row = 0; row < list_->Count(); ++row) shown.push_back(FileNameOfPath(list_->Key(row)));
    return shown;
  };

  // The new files as the list would show them.
  std::unordered_map<std::string, std::pair<FileRow, QIcon>> incoming;
  ListingChanges first = CompareListing(shownNames(), *names);
  for (const auto& added : first.added) {
    QIcon icon;
    if (std::optional<FileRow> row = MakeFileRow(LongPathOf(dir + added.first), icon))
      incoming.emplace(added.first, std::make_pair(std::move(*row), icon));
  }
  // A file renamed outside keeps its row, and its selection: a row that went and a file that
  // came are one file when the file's number is the same.
  std::unordered_map<uint64_t, std::string> cameAs;
  for (const auto& [name, entry] : incoming)
    if (entry.first.inode) cameAs.emplace(entry.first.inode, name);
  for (int row : first.removed) {
    auto match = cameAs.find(list_->At(row).inode);
    if (!list_->At(row).inode || match == cameAs.end()) continue;
    auto entry = incoming.extract(match->second);
    list_->Update(row, entry.mapped().first, entry.mapped().second);
    cameAs.erase(match);
  }
  // The files still there take what changed in them (size, time, the published picture:
  // a file saved anew, or a new upload record); one gone since the listing goes too. A file
  // whose look is the same is shown as it is, so a large folder costs a look at each file.
  std::unordered_set<std::string> listed(names->begin(), names->end());
  for (int row = list_->Count() - 1; row >= 0; --row) {
    const FileRow& was = list_->At(row);
    if (!listed.count(FileNameOfPath(was.key))) continue;
    struct stat st {};
    bool seen = ::stat(was.key.c_str(), &st) == 0;
    if (seen && !newRecord && StampOf(st) == was.stamp && static_cast<uint64_t>(st.st_ino) == was.inode) continue;
    QIcon icon;
    std::optional<FileRow> now = seen ? MakeFileRow(was.key, icon) : std::nullopt;
    if (!now)
      list_->RemoveRow(row);
    else if (!(*now == was))
      list_->Update(row, *now, icon);
  }
  // Then the rows that went, and the new files each in its place, the last place first so
  // that each place still means what it did.
  ListingChanges changes = CompareListing(shownNames(), *names);
  for (auto it = changes.removed.rbegin(); it != changes.removed.rend(); ++it) list_->RemoveRow(*it);
  std::map<int, std::vector<std::pair<FileRow, QIcon>>> byPlace;
  for (const auto& [name, at] : changes.added) {
    auto entry = incoming.find(name);
    if (entry != incoming.end()) byPlace[at].push_back(std::move(entry->second));
  }
  for (auto it = byPlace.rbegin(); it != byPlace.rend(); ++it) list_->Insert(it->first, it->second);
  if (sortHeader_ > 0) list_->Sort(sortHeader_ - 1, headerAscending_[sortHeader_ - 1]);
  // The count in the status bar follows the files, as after a listing.
  if (list_->Count() != before)
    host_.SetStatus(LoadedStatusText(dir, list_->Count(), static_cast<int>(names->size()) - list_->Count()));
}

// The folder the list showed was removed (with the node that showed it, when the node was
// loaded): the list shows the folder now selected in the tree, or nothing.
void ProjectView::ShownFolderGone(std::string folder) {
  QTreeWidgetItem* selected = tree_->currentItem();
  std::string path = selected && tree_->Contains(selected) ? NodePath(ProjectTree::Key(selected)) : std::string();
  if (!path.empty() && DirectoryExists(path) && WatchName(path) != WatchName(folder))
    LoadFileList(path);
  else
    ClearFileList();
  host_.SetStatus("Directory not found: " + folder);
}
