// SPDX-License-Identifier: GPL-3.0-or-later
// File operations of the project view and the HTML it inserts for files: delete, rename,
// move, copy, new files, saving here, links and drag tags, drags from the list.
#include "editor/builders/image_size.h"
#include "editor/site/drag_tags.h"
#include "editor/site/file_list.h"
#include "editor/site/image_view.h"
#include "editor/site/loading_scope.h"
#include "editor/site/project_tree.h"
#include "editor/site/project_view.h"

#include "editor/builders/image_size.h"
#include "editor/site/site_host.h"
#include "editor/tags/tag_commands.h"
#include "platform/desktop.h"
#include "platform/shell_ops.h"
#include "shared/app_paths.h"
#include "shared/file_system.h"
#include "shared/paths.h"
#include "shared/prompter.h"
#include "shared/string_ops.h"
#include "shared/text_file.h"

#include <QDrag>
#include <QFile>
#include <QListView>
#include <QMimeData>
#include <QTreeView>
#include <QUrl>

#include <filesystem>

namespace {

// Carries out the file commands of the project view, on the rows selected in the list or on
// dropped files. The commands that change files go to the disk first and then bring the rest into
// line: the list rows, the status text and, through host_.PathMoved, the host. shownFolder_ is the
// folder on show, which several commands compare with their target to see whether the list is
// affected. The insert commands turn the selected file into a DragTag for InsertTag. A drag runs
// from BeginListDrag to EndListDrag, with flags telling where it was dropped.
bool Asks(const std::string& safety, char letter) { return safety.find(letter) != std::string::npos; }

bool Confirmed(Prompter& prompter, const std::string& question) {
  return prompter.Ask({question, "Safety", Buttons::YesNo, Icon::Question, 0}) == Answer::Yes;
}

bool PathExists(const std::string& path) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as
  // existing.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace

// Two names of one folder: equal after dropping a final "/", or the same folder on disk
// (this file system tells upper from lower case, so case alone never makes two names equal).
bool ProjectView::SameFolder(const std::string& a, const std::string& b) const {
  std::string x = StripTrailingBackslash(a), y = StripTrailingBackslash(b);
  if (x == y) return true;
  std::error_code ec;
  // equivalent compares what is on disk, so a path through a link matches its target. A failed
  // lookup counts as different folders.
  return !x.empty() && !y.empty() && std::filesystem::equivalent(x, y, ec) && !ec;
}

// The link is built against the open document when that has a file, else against the path of the
// root above the current tree node. It is empty when no row is selected or neither of the two is
// at hand.
std::string ProjectView::SelectedFileLink() const {
  int row = list_->SelectedRow();
  if (row < 0) return {};
  std::string file = list_->Key(row);
  std::string current = host_.CurrentFile();
  if (!current.empty()) return FileLinkFor(file, current, "");
  QTreeWidgetItem* node = tree_->currentItem();
  if (!node || !tree_->Contains(node)) return {};
  return FileLinkFor(file, "", NodePath(ProjectTree::Key(tree_->RootOf(node))));
}

void ProjectView::InsertTag(const DragTag& tag) {
  switch (tag.placement) {
    case TagPlacement::Wrap: WrapSelection(host_.Tags(), tag.begin, tag.end); break;
    case TagPlacement::Head: InsertIntoHead(host_.Tags(), tag.begin, tag.end); break;
    case TagPlacement::None: break;
  }
}

// Only the path and the link are worked out at once. The status question, image size, file size
// and file text go along as callbacks, so that DragTagFor can do without the reading and asking
// that a tag does not need.
void ProjectView::InsertDragTag() {
  int row = list_->SelectedRow();
  if (row < 0) return;
  DragTagSource source;
  source.path = list_->Key(row);
  source.link = SelectedFileLink();
  source.askStatusText = [this] {
    return host_.Prompts().Input(
        "Please enter the text you would like to be displayed in the browser statusbar when this link is selected..",
        "Insert Link", "");
  };
  source.imageSize = [path = source.path](int& width, int& height) {
    WaitCursor wait;
    PixelSize size = ImageSize(path);
    width = size.width;
    height = size.height;
    // A picture with a zero side is reported as having no known size.
    return size.width > 0 && size.height > 0;
  };
  source.sizeText = [path = source.path] { return FormatSize(FileLength(path), kSizeKilobytes); };
  source.fileText = [path = source.path]() -> std::optional<std::string> {
    std::string text = ReadTextFile(path);
    // ReadTextFile reports a failure as the text kReadError, which must not get into the page as
    // content.
    if (text == kReadError) return std::nullopt;
    return text;
  };
  InsertTag(DragTagFor(source, host_.Options().dragTags));
}

void ProjectView::InsertLink() {
  // Without a selected row SelectedFileLink is empty, and the tag would link to nothing.
  if (list_->SelectedRow() < 0) return;
  InsertTag(InsertLinkTag(SelectedFileLink()));
}

void ProjectView::LinkToStyleSheet() {
  if (list_->SelectedRow() < 0) return;
  InsertTag(StyleSheetLinkTag(SelectedFileLink()));
}

void ProjectView::ViewImage() {
  int row = list_->SelectedRow();
  if (row >= 0) ShowImageViewer(list_->Key(row), host_.Prompts(), host_.Window());
}

// Rows whose files are gone after an operation that stopped half-way.
void ProjectView::RemoveRowsOfMissingFiles() {
  // Runs from the last row up, since removing a row shifts those below it and a rising index would
  // skip one.
  for (int row = list_->Count() - 1; row >= 0; --row)
    if (!PathExists(list_->Key(row))) list_->RemoveRow(row);
}

// Hands all selected files over as one batch. On success every selected row goes; otherwise only
// the rows whose files have really gone, as part of the batch may have been deleted.
void ProjectView::DeleteFiles() {
  std::vector<int> rows = list_->SelectedRows();
  if (rows.empty()) return;
  std::vector<std::string> paths;
  for (int row : rows) paths.push_back(list_->Key(row));
  // The Trash asks before anything goes, so "d" in the safety letters asks no second time.
  if (!ShellDelete(paths, host_.Prompts())) {
    host_.SetStatus("Operation Aborted.");
    RemoveRowsOfMissingFiles();
    return;
  }
  host_.SetStatus(std::to_string(paths.size()) + " Object(s) deleted...");
  // Goes from the highest row down, relying on SelectedRows being in rising order: with rows 2 and
  // 5, removing 2 first would turn 5 into 4.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) list_->RemoveRow(*it);
}

// Only opens the edit in the list; the rename itself is done by FileLabelEdited.
void ProjectView::RenameFile() {
  int row = list_->SelectedRow();
  if (row >= 0) list_->StartEdit(row);
}

void ProjectView::FileLabelEdited(int row, const QString& text) {
  // The call comes after the edit has closed, so the row is checked against the list as it is now.
  if (!Idle() || row < 0 || row >= list_->Count()) return;
  // The list shows its names in lower case, and renames them so.
  std::string name = LowerCase(text.toStdString());
  std::string oldPath = list_->Key(row);
  if (name.empty()) return;
  // A "/" would move the file elsewhere instead of renaming it.
  if (name.find('/') != std::string::npos || name == "." || name == "..") {
    host_.Prompts().Ask({"Cannot rename " + FileNameOfPath(oldPath) + ": A file name can not contain '/'.",
                         "Error Renaming File", Buttons::Ok, Icon::Critical, 0});
    return;
  }
  // FolderOfPath has to keep the final "/" for this plain joining to work.
  std::string newPath = FolderOfPath(oldPath) + name;
  // Typing INDEX.HTM for index.htm ends here, as the lowered name is the old one. After a refused
  // or failed rename the row keeps its key and name.
  if (newPath == oldPath || !ShellRename(oldPath, newPath, host_.Prompts())) return;
  host_.PathMoved(oldPath, newPath);
  list_->SetKey(row, newPath);
  list_->SetName(row, QString::fromStdString(name));
  // A new extension can mean another type, so the picture is looked up again.
  int image = IconForFile(newPath);
  list_->SetImage(row, image, icons_.Image(image));
}

void ProjectView::MoveDropped() {
  QTreeWidgetItem* node = ContextNode();
  if (!node || droppedFiles_.empty()) return;
  std::string target = NodePath(ProjectTree::Key(node));
  // Only the first file is compared, which relies on the dropped files sharing one folder.
  if (SameFolder(FolderOfPath(droppedFiles_.front()), target)) {
    ShowError(host_.Prompts(), "Destination and source directories are the same. Operation aborted.");
    return;
  }
  if (Asks(host_.Options().safety, 'm') && !Confirmed(host_.Prompts(), "Are you sure you want to move these files?"))
    return;
  bool moved = ShellMove(droppedFiles_, target, host_.Prompts());
  // Runs after a failed move too, since some files may have arrived. A file counts as moved when
  // it is missing at the old place and present at the new one, so the host is not told of files
  // that stayed.
  for (const std::string& path : droppedFiles_) {
    std::string to = JoinPath(target, FileNameOfPath(StripTrailingBackslash(path)));
    if (!PathExists(path) && PathExists(to)) host_.PathMoved(path, to);
  }
  if (!moved) {
    host_.SetStatus("Operation Aborted..");
    RemoveRowsOfMissingFiles();
    return;
  }
  host_.SetStatus(std::to_string(droppedFiles_.size()) + " Object(s) moved...");
  // Each row is looked up by its path at the moment of removal, because the removals before it
  // have shifted the numbers.
  for (const std::string& path : droppedFiles_) list_->RemoveRow(list_->RowOf(path));
}

void ProjectView::CopyDropped() {
  QTreeWidgetItem* node = ContextNode();
  if (!node || droppedFiles_.empty()) return;
  std::string target = NodePath(ProjectTree::Key(node));
  if (SameFolder(FolderOfPath(droppedFiles_.front()), target)) {
    host_.Prompts().Ask({"Can not copy file(s). Destination and source directories are the same.", "Copy", Buttons::Ok,
                         Icon::Critical, 0});
    return;
  }
  if (Asks(host_.Options().safety, 'c') && !Confirmed(host_.Prompts(), "Are you sure you want to copy these files?"))
    return;
  // The result only chooses the status text. The list is refreshed either way, as an aborted copy
  // may have left some files in the target.
  bool copied = ShellCopy(droppedFiles_, target, host_.Prompts());
  host_.SetStatus(copied ? std::to_string(droppedFiles_.size()) + " Object(s) copied..." : "Operation Aborted.");
  // Files copied into the folder on show appear in it.
  if (!shownFolder_.empty() && SameFolder(shownFolder_, target)) RefreshFiles();
}

void ProjectView::DropOnList(const std::vector<std::string>& paths) {
  if (shownFolder_.empty() || paths.empty()) return;
  // Files already in the folder on show (a drag inside the list) need no copy.
  std::vector<std::string> incoming;
  // Here each path is compared by itself, so a drop mixing files from several folders copies just
  // those from elsewhere.
  for (const std::string& path : paths)
    if (!SameFolder(FolderOfPath(path), shownFolder_)) incoming.push_back(path);
  if (incoming.empty()) return;
  if (Asks(host_.Options().safety, 'c') && !Confirmed(host_.Prompts(), "Are you sure you want to copy these files?"))
    return;
  ShellCopy(incoming, shownFolder_, host_.Prompts());
  // Read again whatever ShellCopy returned, so that files copied before a stop show up.
  LoadFileList(shownFolder_);
}

void ProjectView::NewFile() {
  if (shownFolder_.empty()) return;
  std::string folder = StripTrailingBackslash(shownFolder_);
  // Stripping the final "/" can leave nothing of the root folder, and an empty name would not find
  // it.
  if (folder.empty()) folder = "/";
  if (!DirectoryExists(folder)) return;
  std::string name = NewFileName(folder, "HyperText", ".htm");
  if (name.empty()) return;
  std::string path = JoinPath(folder, name);
  CreateBlankFile(path);
  if (host_.Options().AutoTagNew) {
    std::string content = ReadTextFile(DataFile("autotag.dat"));
    // A missing autotag.dat leaves the new page empty instead of writing the error text into it.
    WriteTextFile(path, content == kReadError ? std::string() : content);
  }
  bool added = AddFileItem(path);
  // When QuerySaveChanges says no, the new file stays on disk and in the list but is not opened.
  if (host_.QuerySaveChanges()) host_.OpenDocument(path);
  // Naming comes last: a question of the steps above would end the edit at once.
  if (added) {
    int row = list_->RowOf(path);
    list_->SelectOnly(row);
    list_->StartEdit(row);
  }
}

void ProjectView::NewHtmlFile() {
  QTreeWidgetItem* node = ContextNode();
  if (!node) return;
  // NewFile works in shownFolder_, so the node's folder must be loaded first; if that fails, going
  // on could create the page in another folder.
  if (!LoadFileList(StripTrailingBackslash(NodePath(ProjectTree::Key(node))))) return;
  NewFile();
}

// A document that has a file keeps its file name in the new folder. One without a file asks for a
// name, and "page" becomes "page.htm".
void ProjectView::SaveFileHere() {
  QTreeWidgetItem* node = ContextNode();
  if (!node) return;
  std::string folder = NodePath(ProjectTree::Key(node));
  std::string current = host_.CurrentFile();
  std::string target;
  if (!current.empty()) {
    target = JoinPath(folder, FileNameOfPath(current));
  } else {
    auto answer = host_.Prompts().Input("FileName:", "Save", "");
    if (!answer || answer->empty()) return;
    std::string name = *answer;
    if (ExtensionOfPath(name).empty()) name += ".htm";
    target = JoinPath(folder, name);
  }
  if (PathExists(target) &&
      host_.Prompts().Ask({"This file already exists. Overwrite?", "Save", Buttons::YesNo, Icon::Question, 0}) != Answer::Yes)
    return;
  if (!host_.SaveDocumentAs(target)) return;
  // Compares the folder of the finished path, not the node's: a typed name may hold a "/" and lead
  // to a subfolder, whose files do not belong in this list.
  if (!shownFolder_.empty() && SameFolder(shownFolder_, FolderOfPath(target))) AddFileItem(target);
}

void ProjectView::PageBuilderHere() {
  if (shownFolder_.empty() || !host_.PageBuilderAvailable()) return;
  auto answer = host_.Prompts().Input("Enter a FileName to save the new page builder file as.", "Page Builder Here..", "");
  // A cancelled question gives no answer and an empty one no name; both end the command.
  if (!answer || answer->empty()) return;
  std::string name = *answer;
  if (ExtensionOfPath(name).empty()) name += ".htm";
  host_.OpenPageBuilder(JoinPath(shownFolder_, name));
}

// Clears the marks of an earlier drag and packs the selected files as URLs. Gives nullptr when the
// view is busy or nothing is selected; otherwise the caller owns the data until a QDrag takes it.
QMimeData* ProjectView::BeginListDrag(int button) {
  std::vector<std::string> keys = list_->SelectedKeys();
  if (!Idle() || keys.empty()) return nullptr;
  if (button == 2) lastButton_ = 2;
  listDragActive_ = true;
  dropHandledInView_ = false;
  editorDrop_ = false;
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const std::string& key : keys) urls << QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(key)));
  data->setUrls(urls);
  return data;
}

// Must follow each successful BeginListDrag. A drop the view handled itself takes precedence, and
// only one that went to the editor inserts a tag.
void ProjectView::EndListDrag() {
  listDragActive_ = false;
  tree_->SetDropHighlight(nullptr);
  if (!dropHandledInView_ && editorDrop_) InsertDragTag();
  dropHandledInView_ = false;
  editorDrop_ = false;
}

void ProjectView::StartListDrag(int button) {
  QMimeData* data = BeginListDrag(button);
  if (!data) return;
  auto* drag = new QDrag(list_->ActiveView());
  drag->setMimeData(data);
  // exec returns when the drop is done or cancelled, so the flags set meanwhile are ready for
  // EndListDrag, and questions asked for the tag come after the drag. Only copying is offered to
  // the target, not moving.
  drag->exec(Qt::CopyAction, Qt::CopyAction);
  drag->deleteLater();
  EndListDrag();
}
