// SPDX-License-Identifier: GPL-3.0-or-later
// The base folders and the folder tree: loading, saving, selecting, renaming, the folder
// commands and drops on the tree.
#include "editor/site/base_folder_properties.h"
#include "editor/site/base_folder_wizard.h"
#include "editor/site/file_list.h"
#include "editor/site/folder_walk.h"
#include "editor/site/loading_scope.h"
#include "editor/site/project_tree.h"
#include "editor/site/project_view.h"
#include "editor/site/site_host.h"
#include "platform/busy_pump.h"
#include "platform/source_caption.h"
#include "platform/secret_store.h"
#include "platform/shell_ops.h"
#include "shared/file_system.h"
#include "shared/paths.h"
#include "shared/prompter.h"

#include <QApplication>
#include <QMenu>
#include <QTreeWidgetItem>

// Keeps the tree of base folders in step with the list in `baseFolders_` and with the disk. Base
// folders are numbered from 1, and a root node's key carries its number, so dropping an entry
// means rekeying the nodes of those after it. Loading runs from the stored list through the roots
// to LoadFolderLevels, which adds children through AddFolderNode; selecting a deeper node later
// loads what lies below it. Several menu commands work on `contextNode_`, a bare pointer that
// ContextNode checks against the tree first. Code that removes nodes has to drop such pointers
// before the items are deleted.
QTreeWidgetItem* ProjectView::AddRootNode(int number) {
  const BaseFolder& folder = baseFolders_.At(number);
  QTreeWidgetItem* root =
      tree_->AddNode(nullptr, MakeNodeKey(folder.baseDir, number), QString::fromStdString(folder.siteName), true);
  root->setIcon(0, icons_.Image(kImageBase));
  return root;
}

// Reads the stored list afresh, replacing the one in memory, and then builds the roots. An empty
// list builds nothing; on a first run it offers the wizard instead, which opens through
// ShowDeferred rather than from inside this load.
void ProjectView::LoadBaseFolders() {
  FlagScope scope(loadingBases_);
  baseFolders_ = ReadBaseFolders();
  if (baseFolders_.Empty()) {
    if (host_.FirstRun() && !firstRunAsked_) {
      // Set before the question is shown, so that a later refresh with a list that is still empty
      // does not ask again.
      firstRunAsked_ = true;
      host_.CloseSplash();
      Answer answer = host_.Prompts().Ask(
          {"Since this is your first time running Tamberly, you'll want to add some Base Folders to the Project View. "
           "A wizard will take you through the required steps of creating a new Base Folder.\r\n\r\n"
           "Would you like to add a new Base Folder now?",
           "Tamberly", Buttons::YesNo, Icon::Question, 0});
      if (answer == Answer::Yes) host_.ShowDeferred(SiteDialog::AddBaseFolder);
    }
    return;
  }
  RebuildTree();
}

// The roots of the base folders held in memory, with their first two folder levels; a base
// folder whose directory is missing gets no node but keeps its entry.
void ProjectView::RebuildTree() {
  FlagScope scope(loadingBases_);
  // Numbers are positions in the list, not among the visible roots: with three entries and the
  // second directory missing, the two roots carry 1 and 3.
  for (int n = 1; n <= baseFolders_.Count(); ++n) {
    const std::string& dir = baseFolders_.At(n).baseDir;
    if (!DirectoryExists(dir)) continue;
    QTreeWidgetItem* root = AddRootNode(n);
    LoadFolderLevels(root, dir);
  }
}

// The passwords the store still holds move into the desktop keyring; the window paints
// while the keyring's own unlock prompt waits for the user.
void ProjectView::SaveBaseFolders() {
  BusyPump busy;
  WriteBaseFolders(baseFolders_, &DesktopKeyring(), [&busy] { busy.Pump(); });
}

// Drops the entry and closes the gap in the numbering, but leaves the base folder's own nodes for
// the caller to remove. Removing 2 out of 4 rekeys the nodes numbered 3 and 4, as their entries
// have moved down one place.
void ProjectView::RemoveBaseFolder(int number) {
  if (!baseFolders_.Valid(number)) return;
  baseFolders_.Remove(number);
  for (QTreeWidgetItem* node : tree_->AllNodes()) {
    std::string key = ProjectTree::Key(node);
    if (NodeBaseNumber(key) > number) ProjectTree::SetKey(node, RenumberedKey(key, number));
  }
  // The file list's base number follows the same shift: after removing 2, a list showing base
  // folder 4 belongs to 3. Numbers start at 1, so 0 stands for no base folder.
  if (listBaseNumber_ == number) listBaseNumber_ = 0;
  else if (listBaseNumber_ > number) --listBaseNumber_;
}

// The entry is kept and saved even when its directory is missing; only the root node depends on
// the directory, as in RebuildTree. The returned number is the entry's place in the list.
int ProjectView::AddBaseFolder(const BaseFolder& folder, bool skipInfo) {
  int number = baseFolders_.Append(folder);
  WriteShowInfo(skipInfo);
  if (DirectoryExists(folder.baseDir)) {
    QTreeWidgetItem* root = AddRootNode(number);
    LoadFolderLevels(root, folder.baseDir);
  }
  SaveBaseFolders();
  return number;
}

void ProjectView::OpenAddBaseFolder() { host_.ShowDeferred(SiteDialog::AddBaseFolder); }

void ProjectView::RunAddBaseFolderWizard() {
  AddBaseFolderWizard wizard(host_.Prompts(), host_.Window());
  if (wizard.exec() != QDialog::Accepted) return;
  AddBaseFolder(wizard.Result(), wizard.SkipInfo());
}

void ProjectView::OpenBaseFolderProperties(int number) {
  if (!baseFolders_.Valid(number)) return;
  // The dialog is only requested here, so the number waits in this field until
  // RunBaseFolderProperties picks it up and checks it again.
  editedNumber_ = number;
  host_.ShowDeferred(SiteDialog::BaseFolderProperties);
}

void ProjectView::RunBaseFolderProperties() {
  int number = editedNumber_;
  if (!baseFolders_.Valid(number)) return;
  BaseFolder& entry = *baseFolders_.Find(number);
  // A password still unread in the keyring is fetched before the dialog is built from the entry.
  // Failing to get it only sets the status text; the dialog opens all the same.
  if (entry.passwordPlace == PasswordPlace::KeyringUnread) {
    BusyPump busy;
    KeyringAnswer answer = ReadKeyringPassword(entry, DesktopKeyring(), true, [&busy] { busy.Pump(); });
    if (answer != KeyringAnswer::Found)
      host_.SetStatus(KeyringPasswordProblem(entry.Login(), answer, DesktopKeyring()));
  }
  BaseFolderProperties dialog(entry, host_.Prompts(), host_.Window());
  if (dialog.exec() != QDialog::Accepted) return;
  BaseFolder edited = dialog.Result();
  // The root is looked up by the directory and number held before the edit, so this has to come
  // before Set replaces the entry. A base folder whose directory was missing has no root, hence
  // the null check.
  QTreeWidgetItem* root = tree_->FindNode(MakeNodeKey(baseFolders_.At(number).baseDir, number));
  if (root && edited.siteName != baseFolders_.At(number).siteName) root->setText(0, QString::fromStdString(edited.siteName));
  baseFolders_.Set(number, edited);
}

// Adds the folders found in `path` below `node`, each with its own subfolders. False means that
// nothing was loaded: there was no node, another load was running, or the folder could not be
// listed. SelectNode relies on this to decide whether the node counts as loaded.
bool ProjectView::LoadFolderLevels(QTreeWidgetItem* node, const std::string& path) {
  if (loading_ || !node) return false;
  FlagScope scope(loading_);
  // The names are appended directly to this string, so it must end in a slash: "/w/site" becomes
  // "/w/site/", and an empty path becomes "/".
  std::string folder = path.empty() || path.back() != '/' ? path + "/" : path;
  auto names = ListFolderNames(folder);
  if (!names) {
    // The message comes with the normal pointer, whatever hourglass the caller shows.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    host_.Prompts().Ask({"Device Not Ready.", folder, Buttons::Ok, Icon::Critical, 0});
    QApplication::restoreOverrideCursor();
    return false;
  }
  const std::string key = ProjectTree::Key(node);
  // Nodes are compared by key and not by label, because the label may differ in case from the name
  // on disk.
  std::vector<std::string> present;
  for (int i = 0; i < node->childCount(); ++i) present.push_back(ProjectTree::Key(node->child(i)));
  EventPacer pacer;
  for (const std::string& name : *names) {
    // Nodes made by "New Folder" before this load are not added twice.
    if (std::find(present.begin(), present.end(), ChildKey(key, name)) != present.end()) continue;
    AddFolderNode(node, node->childCount(), folder, name, true);
    // While the flag is up the commands that remove nodes do nothing, so `node` stays.
    pacer.Tick();
  }
  return true;
}

// Adds one folder and the level below it, so that the tree can show whether it opens further.
// `folder` must end in a slash, as the path is formed by plain joining. `index` places the node
// among its siblings.
QTreeWidgetItem* ProjectView::AddFolderNode(QTreeWidgetItem* parent, int index, const std::string& folder,
                                            const std::string& name, bool tellFailures) {
  // Keys use the names on disk (a display name may differ in case and name nothing here).
  std::string childKey = ChildKey(ProjectTree::Key(parent), name);
  QTreeWidgetItem* child = tree_->AddNode(parent, childKey, QString::fromStdString(DisplayName(name)), false, index);
  child->setIcon(0, icons_.Image(kImageFolder));
  std::string childPath = folder + name;
  std::vector<std::string> grandchildren;
  // A folder this user may not open simply shows no children; other failures are told, but
  // not while following the disk, where a folder may go again before it is looked at.
  if (!FolderReadable(childPath)) {
  } else if (tellFailures) {
    ListSubfolders(childPath, grandchildren, host_.Prompts());
  } else if (auto names = ListFolderNames(childPath)) {
    grandchildren = std::move(*names);
  }
  for (const std::string& sub : grandchildren) {
    QTreeWidgetItem* grandchild =
        tree_->AddNode(child, ChildKey(childKey, sub), QString::fromStdString(DisplayName(sub)), false);
    grandchild->setIcon(0, icons_.Image(kImageFolder));
  }
  // Its children are now in the tree, so selecting it needs no load. The grandchildren are left
  // unmarked, and SelectNode loads their levels when one of them is selected.
  ProjectTree::SetLoaded(child);
  return child;
}

// Loads missing levels first, then shows the folder's files. A node whose directory has gone from
// the disk is removed from the tree and reported in the status text.
void ProjectView::SelectNode(QTreeWidgetItem* node) {
  if (!node || !tree_->Contains(node)) return;
  tree_->SetDropHighlight(nullptr);
  WaitCursor wait;
  std::string path = NodePath(ProjectTree::Key(node));
  // Roots never get the loaded mark; their levels are filled where the root is made, so they are
  // left out here.
  if (!ProjectTree::Loaded(node) && !ProjectTree::IsRoot(node)) {
    host_.SetStatus("Loading Directory structure..");
    // Marked loaded only when the load ran: one refused while another runs is tried again.
    if (LoadFolderLevels(node, path)) ProjectTree::SetLoaded(node);
  }
  // The load may have let other events run, so the node is looked up again before it is used
  // further.
  if (!tree_->Contains(node)) return;
  if (DirectoryExists(path)) {
    // Only a selection made with button 1 in force fills the file list; a right click selects the
    // node for its menu and leaves the list alone. A folder already shown is not read again.
    if (lastButton_ == 1 && path != shownFolder_) LoadFileList(path);
    return;
  }
  RemoveNode(node);
  host_.SetStatus("Directory not found: " + path);
}

void ProjectView::RemoveNode(QTreeWidgetItem* node) {
  if (!node) return;
  // Deleting an item deletes everything below it as well. The walk up from the context node finds
  // out whether it lies in that branch, and if so the pointer is cleared before it would dangle.
  if (contextNode_ && tree_->Contains(contextNode_))
    for (QTreeWidgetItem* p = contextNode_; p; p = p->parent())
      if (p == node) contextNode_ = nullptr;
  tree_->SetDropHighlight(nullptr);
  QSignalBlocker quiet(tree_);  // the selection that moves on is not the user's
  delete node;
}

QTreeWidgetItem* ProjectView::ContextNode() const { return tree_->Contains(contextNode_) ? contextNode_ : nullptr; }

// Takes a new label for a node. For a root this changes only the site name; for other nodes it
// renames the folder on disk, and the label, keys and shown path follow only once that has
// succeeded.
void ProjectView::FolderLabelEdited(QTreeWidgetItem* node, const QString& text) {
  if (!node || !tree_->Contains(node) || !Idle()) return;
  contextNode_ = node;
  std::string name = text.toStdString();
  std::string key = ProjectTree::Key(node);
  if (name.empty()) return;  // an emptied label changes nothing
  if (ProjectTree::IsRoot(node)) {
    int number = NodeBaseNumber(key);
    BaseFolder folder = baseFolders_.At(number);
    folder.siteName = name;
    baseFolders_.Set(number, folder);
    node->setText(0, text);
    return;
  }
  std::string oldPath = NodePath(key);
  // A "/" would move the folder elsewhere instead of renaming it.
  if (name.find('/') != std::string::npos || name == "." || name == "..") {
    host_.Prompts().Ask({"Cannot rename " + FileNameOfPath(oldPath) + ": A folder name can not contain '/'.",
                         "Error Renaming File", Buttons::Ok, Icon::Critical, 0});
    return;
  }
  std::string newPath = FolderOfPath(oldPath) + name;
  if (!ShellRename(oldPath, newPath, host_.Prompts())) return;
  host_.PathMoved(StripTrailingBackslash(oldPath), newPath);
  node->setText(0, text);
  // The folders already loaded below it move with it.
  std::vector<QTreeWidgetItem*> below{node};
  for (size_t i = 0; i < below.size(); ++i) {
    ProjectTree::SetKey(below[i], RebasedKey(ProjectTree::Key(below[i]), oldPath, newPath));
    for (int c = 0; c < below[i]->childCount(); ++c) below.push_back(below[i]->child(c));
  }
  // Keeps the file list on the same folder under its new path. With "/w/old" renamed to "/w/new",
  // a shown "/w/old/img" keeps its tail "/img" and becomes "/w/new/img".
  if (PathWithin(shownFolder_, oldPath)) shownFolder_ = newPath + shownFolder_.substr(oldPath.size());
  ScheduleRewatch();
}

// The direction comes from the menu item's caption and not from the node's state: "&Expand" opens
// the node, and any other text closes it. Code that changes that caption has to keep to this exact
// text.
void ProjectView::ExpandOrCollapse() {
  QTreeWidgetItem* node = ContextNode();
  if (!node) return;
  node->setExpanded(SourceCaption(*Action("popPExpand")) == "&Expand");
}

void ProjectView::RenameFolder() {
  QTreeWidgetItem* node = tree_->currentItem();
  if (node) tree_->editItem(node, 0);
}

// The save comes first because LoadBaseFolders replaces the list in memory with the stored one.
// The context node and the highlight are let go before clear() deletes the items they point to.
void ProjectView::RefreshFolders() {
  SaveBaseFolders();
  contextNode_ = nullptr;
  tree_->SetDropHighlight(nullptr);
  tree_->clear();
  LoadBaseFolders();
}

void ProjectView::NewSubfolder() {
  QTreeWidgetItem* node = ContextNode();
  if (!node) return;
  std::string parent = StripTrailingBackslash(NodePath(ProjectTree::Key(node)));
  // Stripping the path of the file system's root can leave an empty string, which is turned back
  // into "/". An empty name coming back means there is no folder to show, and the tree stays as it
  // is.
  std::string name = MakeNewFolder(parent.empty() ? "/" : parent);
  if (name.empty()) return;
  QTreeWidgetItem* child = tree_->AddNode(node, ChildKey(ProjectTree::Key(node), name), QString::fromStdString(name), false);
  child->setIcon(0, icons_.Image(kImageFolder));
  tree_->scrollToItem(child);
  QSignalBlocker quiet(tree_);  // selecting it here is not the user's selection
  tree_->setCurrentItem(child);
  tree_->editItem(child, 0);
}

void ProjectView::DeleteFolder() {
  QTreeWidgetItem* node = tree_->currentItem();
  if (!node) return;
  // RemoveBaseFolderCommand works on the context node, so the current node is made the context
  // node before that command may be called.
  contextNode_ = node;
  bool root = ProjectTree::IsRoot(node);
  std::string key = ProjectTree::Key(node);
  if (root) {
    Answer answer = host_.Prompts().Ask(
        {"You are about to delete this directory. Would you rather just remove the Base Folder from the Project View?",
         "Delete", Buttons::YesNoCancel, Icon::Question, 0});
    // Cancel leaves everything alone, Yes takes the base folder out of the view and keeps its
    // directory, and No goes on to delete the directory itself.
    if (answer == Answer::Cancel) return;
    if (answer == Answer::Yes) {
      RemoveBaseFolderCommand();
      return;
    }
  }
  // The Trash asks before anything goes ("d" in the safety letters asks no second time).
  if (!ShellDelete({NodePath(key)}, host_.Prompts())) return;
  // The number is read from the node's key, so the entry has to go before RemoveNode deletes the
  // node.
  if (root) RemoveBaseFolder(NodeBaseNumber(ProjectTree::Key(node)));
  RemoveNode(node);
  AfterNodeRemoved();
}

// RemoveNode blocks the tree's signals, so the selection that moved on has loaded no files. That
// is made up for here, or the list is emptied when nothing is selected.
void ProjectView::AfterNodeRemoved() {
  QTreeWidgetItem* selected = tree_->currentItem();
  if (selected && tree_->Contains(selected)) LoadFileList(NodePath(ProjectTree::Key(selected)));
  else ClearFileList();
}

void ProjectView::ClearFileList() {
  list_->Clear();
  shownFolder_.clear();
  listBaseNumber_ = 0;
  ScheduleRewatch();
}

// Works from any node inside a base folder by climbing to its root. The list entry and the nodes
// go, while the directory on disk is not touched.
void ProjectView::RemoveBaseFolderCommand() {
  QTreeWidgetItem* node = ContextNode();
  if (!node) return;
  QTreeWidgetItem* root = tree_->RootOf(node);
  RemoveBaseFolder(NodeBaseNumber(ProjectTree::Key(root)));
  RemoveNode(root);
  ClearFileList();
}

void ProjectView::ShowBaseFolderProperties() {
  QTreeWidgetItem* node = ContextNode();
  if (!node) return;
  OpenBaseFolderProperties(NodeBaseNumber(ProjectTree::Key(tree_->RootOf(node))));
}

void ProjectView::TreeDragOver(QTreeWidgetItem* node) {
  if (!node) {
    host_.SetStatus("");
    return;
  }
  tree_->scrollToItem(node);
  host_.SetStatus("Copy files to " + NodePath(ProjectTree::Key(node)));
  tree_->SetDropHighlight(node);
}

void ProjectView::TreeDrop(QTreeWidgetItem* node, const std::vector<std::string>& paths, QPoint globalPos) {
  // Set before the checks below, so a drag that began in the file list counts as handled here even
  // when the drop is then turned down.
  if (listDragActive_) dropHandledInView_ = true;
  tree_->SetDropHighlight(nullptr);
  if (paths.empty() || !node || !Idle()) return;
  // The target and the files are kept in members, as the copy may start only later from the drop
  // menu. Button 1 copies at once; otherwise the menu opens with Copy as its default.
  contextNode_ = node;
  droppedFiles_ = paths;
  if (lastButton_ == 1) {
    CopyDropped();
    return;
  }
  popDrag_->setDefaultAction(Action("popCopy"));
  ShowMenu(popDrag_, globalPos);
}
