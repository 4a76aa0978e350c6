// SPDX-License-Identifier: GPL-3.0-or-later
// The project view filling its file list: loading a folder, one item per file with what the
// view knows of it (its icon from the view's cache, its type, when it was last published),
// sorting, views, the file filter and opening files.
#include "editor/site/file_list.h"
#include "editor/site/loading_scope.h"
#include "editor/site/project_tree.h"
#include "editor/site/project_view.h"
#include "editor/site/site_host.h"
#include "platform/desktop.h"
#include "platform/shell_icons.h"
#include "shared/app_paths.h"
#include "shared/event_pump.h"
#include "shared/file_system.h"
#include "shared/paths.h"
#include "shared/prompter.h"
#include "shared/string_ops.h"
#include "shared/text_file.h"

#include <QAction>
#include <QFile>
#include <QListWidget>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The time of the last change, the size and the file's number in one look at the file (a
// large folder has many); the size shown is 0 for a file that cannot be read, as FileLength
// gives it.
bool ReadFileState(const std::string& path, FileStamp& stamp, int64_t& size, uint64_t& inode) {
  struct stat st {};
  // stat follows symbolic links, so a link whose target is gone fails here. MakeFileRow then gives
  // no row, and LoadFileList counts the name among the hidden ones.
  if (::stat(path.c_str(), &st) != 0) return false;
  stamp = StampOf(st);
  inode = static_cast<uint64_t>(st.st_ino);
  size = S_ISREG(st.st_mode) && ::access(path.c_str(), R_OK) == 0 ? static_cast<int64_t>(st.st_size) : 0;
  return true;
}

// The picture of an icon file is the file itself.
QIcon OwnPicture(const std::string& path) {
  QIcon icon(QFile::decodeName(QByteArray::fromStdString(path)));
  // A QIcon made from a file name is not null even when the file holds no usable picture. The
  // empty size list shows that, and the null icon returned instead makes ImageFor fall back to the
  // shell's icon.
  return icon.availableSizes().isEmpty() ? QIcon() : icon;
}

}  // namespace

// Tries the cheapest source first: web pages by extension alone, then the icon cache, then the
// shell. Any extension containing "htm" counts as a page, "shtml" too, and gets the "old" picture
// only while listing.
int ProjectView::ImageFor(const std::string& path, const std::string& ext, const FileStamp& stamp,
                          const SentRecord* published, bool listing, bool* hidden) {
  if (ext.find("htm") != std::string::npos)
    return listing && ChangedSincePublished(stamp, published) ? kImageHtmlOld : kImageHtml;
  std::string key = IconCacheKey(path);
  // Zero means that nothing is cached, so no cached icon may have the number 0.
  if (int cached = icons_.Find(key)) return cached;
  if (IconPerFile(ext)) {
    QIcon icon = ext == "ico" ? OwnPicture(path) : QIcon();
    if (icon.isNull()) icon = QIcon(ShellSmallIcon(path, 16));
    // Cached under the full path, since IconCacheKey gives the path for these types. They return
    // here and so are never hidden for lack of a registered icon.
    return icons_.Add(key, icon);
  }
  // noIcon_ remembers the keys for which the shell had no icon, so a folder full of such files
  // asks only once per extension.
  QPixmap pixmap = noIcon_.count(key) ? QPixmap() : ShellSmallIcon(path, 16);
  if (pixmap.isNull()) {
    noIcon_.insert(key);
    // Only a listing hides files. IconForFile passes a null pointer here and just gets the unknown
    // picture.
    if (listing && hidden && host_.Options().OnlyShowRegTypes) *hidden = true;
    return kImageUnknown;
  }
  return icons_.Add(key, QIcon(pixmap));
}

// Looks each extension up once and keeps the name, as FileTypeName reads the registry up to two
// times per call.
std::string ProjectView::TypeNameFor(const std::string& ext) {
  auto it = typeNames_.find(ext);
  if (it != typeNames_.end()) return it->second;
  return typeNames_[ext] = FileTypeName(ext);
}

bool ProjectView::LoadFileList(const std::string& folder) {
  // A load asked for while another is running is refused, not queued. The same flag keeps
  // AddFileItem from sorting after every row.
  if (loading_) return false;
  FlagScope scope(loading_);
  shownFolder_ = folder;
  // 0 means that no base folder holds this one; the numbers start at 1. The base folder of the
  // tree's current item has precedence over the first match. With 1 = /www and 2 = /www/shop,
  // /www/shop/img gives 2 when the current item lies under 2, but 1 when nothing is selected.
  listBaseNumber_ = 0;
  QTreeWidgetItem* selected = tree_->currentItem();
  if (selected && tree_->Contains(selected)) {
    int number = NodeBaseNumber(ProjectTree::Key(tree_->RootOf(selected)));
    if (PathWithin(folder, baseFolders_.At(number).baseDir)) listBaseNumber_ = number;
  }
  for (int n = 1; listBaseNumber_ == 0 && n <= baseFolders_.Count(); ++n)
    if (PathWithin(folder, baseFolders_.At(n).baseDir)) listBaseNumber_ = n;

  // File names are appended directly to dir, so it must end in a slash: "/srv" becomes "/srv/",
  // and an empty folder becomes "/".
  std::string dir = folder.empty() || folder.back() != '/' ? folder + "/" : folder;
  host_.SetStatus("Loading Files...");
  std::vector<std::string> all{"*.*"};
  auto patterns = ParseFilePatterns(host_.Options().PVFilter);
  // A stored filter that cannot be parsed shows all files instead of none.
  auto names = ListFolderFiles(dir, patterns ? *patterns : all);
  list_->Clear();
  // Must come before the first AddFileItem, because MakeFileRow takes the published time from
  // these records.
  uploadTimes_.Load(DataFile("files.dat"));
  // An unreadable folder gives no names. It ends as an empty list with 0 objects, and the call
  // still returns true.
  int listed = names ? static_cast<int>(names->size()) : 0;
  EventPacer pacer;
  list_->BeginBatch();
  if (names) {
    for (const std::string& name : *names) {
      if (list_->Count() % 10 == 0) host_.SetStatus("Loading Files (" + std::to_string(list_->Count()) + ")");
      AddFileItem(LongPathOf(dir + name));
      pacer.Tick([this] { list_->Flush(); });
    }
  }
  // Ends the batch before sorting, so the whole list is put in order once. Without a chosen header
  // the rows stay in the name order of ListFolderFiles.
  list_->EndBatch();
  if (sortHeader_ > 0) list_->Sort(sortHeader_ - 1, headerAscending_[sortHeader_ - 1]);
  // Names that got no row count as hidden: 12 listed and 10 shown gives 2.
  host_.SetStatus(LoadedStatusText(dir, list_->Count(), listed - list_->Count()));
  ScheduleRewatch();
  return true;
}

std::optional<FileRow> ProjectView::MakeFileRow(const std::string& path, QIcon& icon) {
  std::string ext = ExtensionOfPath(path);
  const SentRecord* recorded = uploadTimes_.Find(path);
  FileStamp stamp;
  int64_t size = 0;
  uint64_t inode = 0;
  // The file may have vanished since the folder was read; it then simply gets no row.
  if (!ReadFileState(path, stamp, size, inode)) return std::nullopt;
  bool hidden = false;
  int image = ImageFor(path, ext, stamp, recorded, true, &hidden);
  if (hidden) return std::nullopt;
  FileList::Row row;
  row.key = path;
  row.name = QString::fromStdString(ItemDisplayName(path));
  row.image = image;
  row.size = QString::fromStdString(FormatSize(size, kSizeKilobytes));
  row.type = QString::fromStdString(TypeNameFor(ext));
  row.modified = QString::fromStdString(DateTimeText(static_cast<std::time_t>(stamp.seconds)));
  row.published = QString::fromStdString(PublishedText(recorded));
  row.stamp = stamp;
  row.inode = inode;
  icon = icons_.Image(image);
  return row;
}

bool ProjectView::AddFileItem(const std::string& path) {
  QIcon icon;
  std::optional<FileRow> row = MakeFileRow(path, icon);
  if (!row || !list_->Add(*row, icon)) return false;
  // With sorting on, an item added later takes its place in the order.
  if (!loading_ && sortHeader_ > 0) list_->Sort(sortHeader_ - 1, headerAscending_[sortHeader_ - 1]);
  return true;
}

// Without a stamp, a record or a listing, a page gets the plain page picture and nothing is
// hidden.
int ProjectView::IconForFile(const std::string& path) { return ImageFor(path, ExtensionOfPath(path), {}, nullptr, false, nullptr); }

bool ProjectView::AddBrowseItem(const std::string& path, QListWidget* view, bool inMainWindow) {
  if (!view) return false;
  std::string ext = ExtensionOfPath(path);
  bool hidden = false;
  int image = ImageFor(path, ext, {}, nullptr, inMainWindow, &hidden);
  if (hidden) return false;
  // The path is kept as raw bytes, so the duplicate check below compares it exactly, whatever its
  // encoding.
  QByteArray key = QByteArray::fromStdString(path);
  for (int i = 0; i < view->count(); ++i)
    if (view->item(i)->data(Qt::UserRole).toByteArray() == key) return false;
  std::string name = FileNameOfPath(path);
  // Only the last extension goes: "notes.txt.lnk" is shown as "notes.txt".
  if (ext == "lnk") name = name.substr(0, name.rfind('.'));
  // Passing the view as parent appends the item and makes the view its owner.
  auto* item = new QListWidgetItem(icons_.Image(image), QString::fromStdString(DisplayName(name)), view);
  item->setData(Qt::UserRole, key);
  return true;
}

// Leaves both list and tree empty, so callers run RebuildTree afterwards. The rows go first
// because their image numbers refer to the cache emptied at the end.
int ProjectView::ClearIconCache() {
  list_->Clear();
  shownFolder_.clear();
  listBaseNumber_ = 0;
  // The context node and the drop highlight refer to tree items, which clear() deletes, so both
  // are dropped beforehand.
  contextNode_ = nullptr;
  tree_->SetDropHighlight(nullptr);
  {
    // Keeps the tree's signals from reaching handlers while its items are being deleted.
    QSignalBlocker quiet(tree_);
    tree_->clear();
  }
  noIcon_.clear();
  ScheduleRewatch();
  return icons_.Clear();
}

// The tree is built again from the base folders in memory, not from the store: changes
// not yet saved (properties, renamed or removed base folders) stay as they are.
void ProjectView::ClearIconCacheCommand() {
  if (!Idle()) return;
  int removed = ClearIconCache();
  RebuildTree();
  host_.Prompts().Ask({"Icon cache cleared successfully. A total of " + std::to_string(removed) + " icons were removed.",
                       "Tamberly", Buttons::Ok, Icon::Information, 0});
}

void ProjectView::ClearIconCacheOnMinimise() {
  if (!Idle()) return;
  int removed = ClearIconCache();
  host_.SetStatus(std::to_string(removed) + " Icon(s) cleared from cache");
  RebuildTree();
}

void ProjectView::SortByHeader(int header) {
  if (header < 1 || header > 5) return;
  // A reference, so the flipped direction is stored and later loads and added files sort the same
  // way.
  bool& ascending = headerAscending_[header - 1];
  ascending = !ascending;  // "a" after an ascending sort; the next click reverses
  sortHeader_ = header;
  list_->Sort(header - 1, ascending);
  // Header 5 has no menu entry here, so sorting by it passes false to all four.
  for (int i = 1; i <= 4; ++i) Action("popArrangeBy" + std::to_string(i))->setChecked(i == header);
}

void ProjectView::SetViewStyle(int item) {
  if (item < 0 || item > 2) return;
  list_->SetView(static_cast<FileList::View>(item));
  Action("popFileView" + std::to_string(item))->setChecked(true);
}

// Counts from 1 while SetViewStyle counts from 0: details is item 2 there and 3 here.
int ProjectView::ViewStyle() const { return static_cast<int>(list_->CurrentView()) + 1; }

void ProjectView::FileFilterCommand() {
  SiteSettings options = host_.Options();
  auto answer = host_.Prompts().Input(
      "You can modify what types of files are shown in the project view by specifying a file filter.\r\n"
      "Type the extensions or filenames you want filtered seperated by semi-colons(;).\r\n\r\n"
      "Example: *.htm;*.html;*.txt\r\n"
      "NOTE: Use *.* if you want all files shown.",
      "File Filter", options.PVFilter);
  if (!answer || answer->empty()) return;
  // Checked before it is stored, so a rejected filter leaves the present one in force.
  if (!ParseFilePatterns(*answer)) {
    ShowError(host_.Prompts(), "Invalid File Filter.");
    return;
  }
  host_.SetFileFilter(*answer);
  if (!shownFolder_.empty()) RefreshFiles();
}

void ProjectView::RefreshFiles() {
  // If the folder is gone, the rows shown stay as they are.
  if (DirectoryExists(shownFolder_)) LoadFileList(shownFolder_);
}

void ProjectView::OpenInEditor() {
  int row = list_->SelectedRow();
  if (row < 0) return;
  // Copied before the question about unsaved changes, so the path stays right even if the rows
  // change meanwhile.
  std::string path = list_->Key(row);
  if (!FileExists(path)) return;
  if (!host_.QuerySaveChanges()) return;
  host_.OpenDocument(path);
}

void ProjectView::FileDoubleClick() {
  if (lastButton_ != 1) return;
  int row = list_->SelectedRow();
  if (row < 0) return;
  int image = list_->Image(row);
  std::string ext = ExtensionOfPath(list_->Key(row));
  // The row's picture already tells a page from other files, so pages open in the editor whatever
  // the associations say.
  if (OpensInEditor(ext, host_.Options().Associations, image == kImageHtml || image == kImageHtmlOld)) OpenInEditor();
  else OpenWithAssociation();
}
