// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/site/base_folders.h"
#include "editor/site/drag_tags.h"
#include "editor/site/file_list_rules.h"
#include "editor/site/icon_cache.h"
#include "editor/site/shell_verbs.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class DiskWatch;
class FileList;
struct FileRow;
class ProjectTree;
class QAction;
class QIcon;
class QListWidget;
class QMenu;
class QMimeData;
class QTimer;
class QTreeWidgetItem;
class QWidget;
class SiteHost;

// The project view beside the editor: the folder tree `project` of the base folders, the
// file list `plist` of the selected folder, their context menus and the commands behind
// them. The widgets report what the user does; this class decides, through the host for
// everything that belongs to the main window (document, status bar, questions, dialogs).
class ProjectView : public QObject {
  Q_OBJECT
 public:
  ProjectView(SiteHost& host, QWidget* parent);
  ~ProjectView() override;

  ProjectTree* tree() const { return tree_; }
  FileList* list() const { return list_; }
  IconCache& icons() { return icons_; }
  BaseFolderList& BaseFolders() { return baseFolders_; }
  // The context menus: folders, files, the list's background, the drop on a folder.
  QMenu* FolderMenu() const { return popFolders_; }
  QMenu* FileMenu() const { return popFiles_; }
  QMenu* ListMenu() const { return popFiles2_; }
  QMenu* DropMenu() const { return popDrag_; }
  std::vector<QMenu*> Menus() const;
  QAction* Action(const std::string& name) const;

  // Base folders.
  void LoadBaseFolders();
  void SaveBaseFolders();
  // Removes entry `number` from the list and renumbers the nodes of those after it; the
  // caller removes the root node.
  void RemoveBaseFolder(int number);
  // The wizard's Finish: the new entry, its root node and folders, "Show Info", the store.
  int AddBaseFolder(const BaseFolder& folder, bool skipInfo);
  void OpenAddBaseFolder();            // through the deferred dialogs
  void RunAddBaseFolderWizard();       // the deferred dialog itself
  void OpenBaseFolderProperties(int number);
  void RunBaseFolderProperties();
  int EditedBaseFolder() const { return editedNumber_; }

  // Folder tree.
  bool LoadFolderLevels(QTreeWidgetItem* node, const std::string& path);
  void SelectNode(QTreeWidgetItem* node);
  void FolderLabelEdited(QTreeWidgetItem* node, const QString& text);
  // Readies the folder menu for a node; false when it has none.
  bool PrepareFolderMenu(QTreeWidgetItem* node);
  QTreeWidgetItem* ContextNode() const;
  void SetContextNode(QTreeWidgetItem* node) { contextNode_ = node; }
  int LastButton() const { return lastButton_; }
  void SetLastButton(int button) { lastButton_ = button; }
  void ExpandOrCollapse();
  void RenameFolder();
  void RefreshFolders();
  void NewSubfolder();
  void DeleteFolder();
  void RemoveBaseFolderCommand();
  void ExploreFolder();
  // "&Publish"; with `changedOnly` ("Publish C&hanged Files") the publisher's window
  // opens with the files a sync would send already in its queue.
  void Publish(bool changedOnly = false);
  void ShowBaseFolderProperties();
  void TreeDragOver(QTreeWidgetItem* node);
  void TreeDrop(QTreeWidgetItem* node, const std::vector<std::string>& paths, QPoint globalPos);
  const std::vector<std::string>& DroppedFiles() const { return droppedFiles_; }
  void MoveDropped();
  void CopyDropped();

  // File list.
  bool LoadFileList(const std::string& folder);
  bool AddFileItem(const std::string& path);
  int IconForFile(const std::string& path);
  int ClearIconCache();
  void ClearIconCacheCommand();
  void ClearIconCacheOnMinimise();
  void SortByHeader(int header);  // 1 to 5
  void SetViewStyle(int item);    // 0 small icons, 1 list, 2 details
  int ViewStyle() const;          // 1 to 3, as stored
  void FileFilterCommand();
  void RefreshFiles();
  void OpenInEditor();
  void FileDoubleClick();
  const std::string& ShownFolder() const { return shownFolder_; }
  int ListBaseNumber() const { return listBaseNumber_; }
  // Readies the file menu for the selected file; false when no file is selected.
  bool PrepareFileMenu();
  // For the Image Builder's file view: the same pictures and names for another list;
  // `OnlyShowRegTypes` hides files there only when that list is the main window's.
  bool AddBrowseItem(const std::string& path, QListWidget* view, bool inMainWindow);

  // File operations and drags.
  std::string SelectedFileLink() const;
  void InsertDragTag();
  void InsertLink();
  void LinkToStyleSheet();
  void ViewImage();
  void DeleteFiles();
  void RenameFile();
  void FileLabelEdited(int row, const QString& text);
  void DropOnList(const std::vector<std::string>& paths);
  void NewFile();
  void NewHtmlFile();
  void SaveFileHere();
  void PageBuilderHere();
  // A drag from the list: its data (the selected files), then its end. The editor's drop
  // handler calls NoteEditorDrop when such a drag is dropped on it.
  QMimeData* BeginListDrag(int button);
  void EndListDrag();
  bool ListDragActive() const { return listDragActive_; }
  void NoteEditorDrop() { editorDrop_ = true; }

  // Shell commands and publishing.
  const ShellVerbs& Verbs() const { return verbs_; }
  void RunShellVerb(int index);
  void OpenWithAssociation();
  void QuickView();
  void QuickPublish();
  // Starts the publisher with its arguments; replaceable so that a test can see them.
  std::function<bool(const std::vector<std::string>&)> startPublisher;

  // Following the disk: the file list and the loaded folders of the tree take what other
  // programs change in the folders they show, without Refresh.
  std::set<std::string> WatchedFolders() const;
  bool DiskChangesPending() const;
  // Takes the changes noted on disk; put off while the user renames, drags, has a menu or
  // a question open, or a listing runs.
  void FollowDisk();

 signals:
  // The changes noted on disk have reached the list and the tree.
  void diskFollowed();

 private:
  void BuildMenus();
  void WireWidgets();
  void ShowMenu(QMenu* menu, QPoint globalPos);
  bool Idle() const { return !loading_ && !loadingBases_; }
  QTreeWidgetItem* AddRootNode(int number);
  void RemoveNode(QTreeWidgetItem* node);
  void RebuildTree();
  void ClearFileList();
  void AfterNodeRemoved();
  void TreeMenuRequested(QTreeWidgetItem* node, QPoint globalPos);
  void ListButtonReleased(int button, int row, QPoint globalPos);
  void ListKeyCommand(int key);
  void StartListDrag(int button);
  void RemoveRowsOfMissingFiles();
  int ImageFor(const std::string& path, const std::string& ext, const FileStamp& stamp, const SentRecord* published,
               bool listing, bool* hidden);
  std::string TypeNameFor(const std::string& ext);
  // The row of a file as the list shows it, its picture in `icon`; nullopt when the file is
  // not listed (gone, or hidden as a type without a picture).
  std::optional<FileRow> MakeFileRow(const std::string& path, QIcon& icon);
  // A folder node below `parent` at `index` with its own folders below it ("loaded").
  QTreeWidgetItem* AddFolderNode(QTreeWidgetItem* parent, int index, const std::string& folder, const std::string& name,
                                 bool tellFailures);

  void ScheduleRewatch();
  void WatchShown();
  bool CanFollowDisk() const;
  void FollowShownFolder();
  // A loaded node takes the folders its folder holds now.
  void FollowFolderNode(QTreeWidgetItem* node);
  void ShownFolderGone(std::string folder);  // a copy: showing another folder changes the one shown
  void RebuildVerbItems(const std::string& path);
  bool CheckPublishInfo(int number);
  bool SameFolder(const std::string& a, const std::string& b) const;
  void InsertTag(const DragTag& tag);

  SiteHost& host_;
  ProjectTree* tree_;
  FileList* list_;
  IconCache icons_;
  BaseFolderList baseFolders_;
  std::map<std::string, QAction*> actions_;
  QMenu* popFolders_ = nullptr;
  QMenu* popFiles_ = nullptr;
  QMenu* popFiles2_ = nullptr;
  QMenu* popDrag_ = nullptr;
  std::vector<QAction*> verbActions_;
  ShellVerbs verbs_;

  bool loading_ = false;       // a folder or file listing is running
  bool loadingBases_ = false;  // the base folders are being loaded
  bool firstRunAsked_ = false;
  int lastButton_ = 1;
  QTreeWidgetItem* contextNode_ = nullptr;
  int editedNumber_ = 0;
  std::vector<std::string> droppedFiles_;

  std::string shownFolder_;
  int listBaseNumber_ = 0;
  UploadTimes uploadTimes_;
  std::unordered_map<std::string, std::string> typeNames_;
  std::unordered_set<std::string> noIcon_;  // extensions the desktop has no picture for
  int sortHeader_ = 0;  // 0 while the list is unsorted
  bool headerAscending_[5] = {false, false, false, false, false};

  bool listDragActive_ = false;
  bool dropHandledInView_ = false;
  bool editorDrop_ = false;

  DiskWatch* disk_;
  QTimer* rewatch_;  // the folders shown change in steps; they are watched anew once it is done
};
