// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/publish_window.h"

#include "platform/accessible_text.h"
#include "platform/context_menu_key.h"
#include "platform/ftp_client.h"
#include "platform/window_helpers.h"
#include "publisher/file_properties_dialog.h"
#include "publisher/console_run.h"
#include "publisher/folder_listing.h"
#include "publisher/site_sync.h"
#include "shared/event_pump.h"
#include "shared/paths.h"
#include "shared/prompter.h"
#include "shared/translation.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QWindow>

namespace {

// Shows the site's files in an upper list and the publish queue in a lower one, and turns menu,
// key and mouse commands into calls on the session. The session's queue holds the real rows: a
// command changes it, then QueueChanged rebuilds the lower list or SetTypeCell rewrites single
// cells. Row numbers go straight from the list to the queue, so both must keep the same order.
// Browser rows carry their path, icon number and kind as item data, which the queueing commands
// read back. An upload hides the window and calls startUpload, and ShowAgain brings the window
// back.
enum Role { kKeyRole = Qt::UserRole, kIconRole, kKindRole };
// The queue's transfer type column shows the type in the user's language and keeps the
// type itself ("Ascii", "Binary") here.
constexpr int kTypeRole = Qt::UserRole;
// Must agree with the order of the header labels and with case 3 of ColumnText.
constexpr int kTypeColumn = 3;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The lists are created before BuildMenus, which ties the Select All entries to them, and before
// the hooks are set, because the hook methods work on these widgets.
PublishWindow::PublishWindow(PublisherSession& session, bool quickMode, QWidget* parent)
    : QMainWindow(parent), session_(session) {
  setWindowTitle(Q(session_.Caption()));
  resize(720, 520);
  splitter_ = new QSplitter(Qt::Vertical, this);
  filelist_ = new QListWidget(splitter_);
  filelist_->setObjectName("filelist");
  filelist_->setViewMode(QListView::ListMode);
  filelist_->setFlow(QListView::TopToBottom);
  filelist_->setWrapping(true);
  filelist_->setResizeMode(QListView::Adjust);
  filelist_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  filelist_->setContextMenuPolicy(Qt::CustomContextMenu);
  filelist_->setIconSize(QSize(16, 16));  // small icons, whatever size the theme draws
  SetAccessibleText(filelist_, tr("Local files"),
                    tr("The folders and files of the site: Enter or a double click opens a folder or queues a file, "
                       "the Menu key offers the other commands."));
  plist_ = new QTreeWidget(splitter_);
  plist_->setObjectName("plist");
  plist_->setHeaderLabels({tr("File"), tr("Local FileName"), tr("Remote FileName"), tr("Transfer Type")});
  SetAccessibleText(plist_, tr("Publish queue"),
                    tr("The files that Upload Files sends, with their remote names and transfer types: Delete "
                       "removes the selected files, the Menu key offers the other commands."));
  plist_->setRootIsDecorated(false);
  plist_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  plist_->setContextMenuPolicy(Qt::CustomContextMenu);
  plist_->setIconSize(QSize(16, 16));
  plist_->header()->setSectionsClickable(true);
  plist_->setColumnWidth(0, 140);
  plist_->setColumnWidth(1, 240);
  plist_->setColumnWidth(2, 200);
  // The bar between the lists stops 10 pixels short of either edge.
  splitter_->setHandleWidth(4);
  // A collapsible list could be dragged shut past its minimum height.
  splitter_->setChildrenCollapsible(false);
  SetAccessibleText(splitter_, tr("Local files and publish queue"),
                    tr("The site's files above, the files to send below; the bar between them moves with the mouse"));
  filelist_->setMinimumHeight(10);
  plist_->setMinimumHeight(10);
  setCentralWidget(splitter_);
  splitter_->setSizes({260, 260});
  BuildMenus();
  // The filter sees key presses before the lists do, so eventFilter can replace what a list would
  // do with them.
  filelist_->installEventFilter(this);
  plist_->installEventFilter(this);
  connect(filelist_, &QListWidget::itemActivated, this, [this] { ActivateBrowserRow(); });
  connect(filelist_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popFiles_->popup(filelist_->viewport()->mapToGlobal(at)); });
  connect(plist_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The check marks are brought up to date before the pop-up opens; with nothing selected there
    // is no type to show and they stay as they are.
    if (!plist_->selectedItems().isEmpty()) UpdateTypeChecks();
    popPublish_->popup(plist_->viewport()->mapToGlobal(at));
  });
  connect(plist_->header(), &QHeaderView::sectionClicked, this, [this](int column) { SortQueue(column); });
  session_.SetHooks(this);
  if (!quickMode) {
    ListFolder(session_.profile.baseDir);
    FontSpec titleFont = IconTitleFont();
    // QFont takes -1 as its default point size, which covers a title font without a usable size.
    QFont font(Q(titleFont.name), titleFont.size > 0 ? titleFont.size : -1);
    font.setBold(titleFont.bold);
    font.setItalic(titleFont.italic);
    filelist_->setFont(font);
    plist_->setFont(font);
  }
}

// The pop-ups are built once and kept; the context menu handlers and KeyboardMenu open them.
// Actions get their check marks when a menu is about to show, not here.
void PublishWindow::BuildMenus() {
  QMenu* publish = menuBar()->addMenu(tr("&Publish"));
  publish->addAction(tr("&Save Profile"), this, [this] { session_.SaveProfileCommand(); })->setObjectName("popSaveProfile");
  publish->addAction(tr("&Load Profile"), this, [this] { session_.LoadProfileCommand(); })->setObjectName("mnuLoadProfile");
  publish->addSeparator();
  publish->addAction(tr("Queue &Changed Files"), this, [this] { QueueChangedFiles(); })->setObjectName("mnuQueueChanged");
  QAction* upload = publish->addAction(tr("&Upload Files.."), this, [this] { UploadFiles(); });
  upload->setShortcut(Qt::Key_F4);
  upload->setObjectName("mnuUpload");
  mnuConnections_ = publish->addMenu(tr("Parallel Co&nnections"));
  auto* connections = new QActionGroup(this);
  for (int n : {1, 2, 4, 8}) {
    QAction* a = mnuConnections_->addAction(QString("&%1").arg(n), this, [this, n] { SetConnections(n); });
    a->setCheckable(true);
    // The number is kept as data so that the handler below need not read it out of the label with
    // its "&".
    a->setData(n);
    connections->addAction(a);
  }
  // Set from the profile at each opening, so the mark follows the value in use: 4 checks "&4",
  // while a number not offered, such as 3, leaves all four unchecked.
  connect(mnuConnections_, &QMenu::aboutToShow, this, [this] {
    for (QAction* a : mnuConnections_->actions()) a->setChecked(a->data().toInt() == session_.profile.connections);
  });
  publish->addSeparator();
  publish->addAction(tr("E&xit"), this, [this] { close(); })->setObjectName("mnuExit");

  popFiles_ = new QMenu(this);
  QAction* addSelected = popFiles_->addAction(tr("Add &Selected Files"), this, [this] { AddSelectedFiles(); });
  // KeyboardMenu makes the default action the active one, so the Menu key followed by Enter adds
  // the selected files.
  popFiles_->setDefaultAction(addSelected);
  popFiles_->addAction(tr("Add &HTML Files"), this, [this] { AddHtmlFiles(); });
  popFiles_->addSeparator();
  // "Ctrl+A" is only part of the label; the list handles that key itself in extended selection
  // mode.
  popFiles_->addAction(tr("Select &All     Ctrl+A"), filelist_, [this] { filelist_->selectAll(); });
  popFiles_->addAction(tr("&Refresh"), this, [this] { Refresh(); });
  popFiles_->addSeparator();
  // It has no handler: choosing it just closes the pop-up.
  popFiles_->addAction(tr("&Cancel"));

  popPublish_ = new QMenu(this);
  QAction* remove = popPublish_->addAction(tr("&Remove"), this, [this] { RemoveSelected(); });
  popPublish_->setDefaultAction(remove);
  popPublish_->addAction(tr("&Clear All"), this, [this] { ClearAll(); });
  popPublish_->addSeparator();
  popPublish_->addAction(tr("Select &All     Ctrl+A"), plist_, [this] { plist_->selectAll(); });
  popPublish_->addSeparator();
  popPublish_->addAction(tr("Properties.."), this, [this] { ShowProperties(); });
  QMenu* type = popPublish_->addMenu(tr("Transfer &Type"));
  mnuAscii_ = type->addAction(tr("&Ascii"), this, [this] { SetSelectedType(kAscii); });
  mnuBinary_ = type->addAction(tr("&Binary"), this, [this] { SetSelectedType(kBinary); });
  mnuAscii_->setCheckable(true);
  mnuBinary_->setCheckable(true);
  popPublish_->addSeparator();
  popPublish_->addAction(tr("&Cancel"));
}

// Opens the pop-up at the lower left corner of the current row, or at the list's top left corner
// when there is no row to measure. The selection is settled first, because UpdateTypeChecks and
// the menu's commands work on the selected rows.
void PublishWindow::KeyboardMenu(QAbstractItemView* view, QMenu* menu) {
  // The menu is the current row's: a row that has the focus but not the selection gets it.
  QModelIndex current = view->currentIndex();
  if (current.isValid() && !view->selectionModel()->isSelected(current))
    view->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  if (view == plist_ && !plist_->selectedItems().isEmpty()) UpdateTypeChecks();
  QRect row = current.isValid() ? view->visualRect(current) : QRect();
  menu->popup(view->viewport()->mapToGlobal(row.isValid() ? row.bottomLeft() : QPoint(0, 0)));
  // Opened from the keyboard, Enter takes the default entry.
  menu->setActiveAction(menu->defaultAction());
}

// Returning true ends the handling of a key, so the list never sees it. Everything not claimed
// here goes on to the base class and then to the list, which keeps its usual keys.
bool PublishWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (IsContextMenuKey(key) && (watched == filelist_ || watched == plist_)) {
    KeyboardMenu(static_cast<QAbstractItemView*>(watched), watched == filelist_ ? popFiles_ : popPublish_);
    return true;
  }
  // Home on the first row (or End on the last) that has the focus but not the selection,
  // as after Tab, does not move and so would not select it: Enter would then do nothing.
  bool homeOrEnd = key->key() == Qt::Key_Home || key->key() == Qt::Key_End;
  // Only the bare keys are caught, so Home or End with Shift or Ctrl keeps the list's own meaning.
  if (watched == filelist_ && homeOrEnd && key->modifiers() == Qt::NoModifier && filelist_->count() > 0) {
    int target = key->key() == Qt::Key_Home ? 0 : filelist_->count() - 1;
    if (filelist_->currentRow() == target && !filelist_->item(target)->isSelected()) {
      filelist_->setCurrentRow(target, QItemSelectionModel::ClearAndSelect);
      return true;
    }
  }
  // Taking Enter here also keeps the list from emitting itemActivated for it, which would run
  // ActivateBrowserRow a second time.
  if (watched == filelist_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
    ActivateBrowserRow();
    return true;
  }
  if (watched == plist_ && key->key() == Qt::Key_Delete) {
    RemoveSelected();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// Giving the list as parent appends the item and makes the list its owner. The icon's number is
// stored beside the icon, since it cannot be read back from a QIcon and queue entries need it.
void PublishWindow::AddBrowserRow(int kind, const std::string& key, const std::string& text, int icon) {
  auto* item = new QListWidgetItem(icons_.Icon(icon), Q(text), filelist_);
  item->setData(kKeyRole, Q(key));
  item->setData(kIconRole, icon);
  item->setData(kKindRole, kind);
}

void PublishWindow::ListFolder(const std::string& folder) {
  // A listing under way keeps out another one (a double click while it runs).
  if (listing_) return;
  listing_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::vector<BrowserRow> rows;
  bool ok = ListFolderRows(folder, session_.profile.baseDir, rows, session_.prompter());
  if (ok) {
    // The old rows go only once the new listing has succeeded. After a failure both the rows and
    // currentFolder stay, so Refresh still lists the folder on show.
    filelist_->clear();
    for (const auto& row : rows) {
      int icon = row.kind == BrowserRow::Folder   ? IconList::kFolder
                 : row.kind == BrowserRow::Parent ? IconList::kParent
                                                  : icons_.FileTypeIcon(row.key);
      AddBrowserRow(row.kind, row.key, row.text, icon);
    }
    session_.profile.currentFolder = StripTrailingBackslash(folder);
  }
  // Reached after success and failure alike. A return added above would leave the wait cursor on
  // and listing_ set, and every later listing would be turned away.
  QApplication::restoreOverrideCursor();
  listing_ = false;
}

void PublishWindow::SetCaption(const std::string& caption) { setWindowTitle(Q(caption)); }

// Message titles stay fixed, while the window's own title follows what the session passes to
// SetCaption.
std::string PublishWindow::Caption() const { return tr("Publisher").toStdString(); }

// The untranslated type goes into the item data, where UpdateTypeChecks compares it in any
// language. A type that is neither of the two known ones is shown as it stands.
void PublishWindow::SetTypeCell(QTreeWidgetItem* item, const std::string& type) const {
  item->setData(kTypeColumn, kTypeRole, Q(type));
  item->setText(kTypeColumn, type == kAscii ? tr("Ascii") : type == kBinary ? tr("Binary") : Q(type));
}

// Rebuilds every row from the queue, which drops the selection and the current row. Callers that
// need the selected rows must read them before this.
void PublishWindow::QueueChanged() {
  plist_->clear();
  QList<QTreeWidgetItem*> items;
  for (const auto& e : session_.queue.Entries()) {
    // The type column starts empty because SetTypeCell fills in both its text and its data.
    auto* item = new QTreeWidgetItem(QStringList{Q(e.name), Q(e.localPath), Q(e.remotePath), QString()});
    SetTypeCell(item, e.transferType);
    if (e.icon >= 0) item->setIcon(0, icons_.Icon(e.icon));
    items << item;
  }
  // The items have no parent until this call, which hands them all to the tree in one insertion.
  plist_->addTopLevelItems(items);
}

// Opens a folder or parent row, but on a file queues the whole selection, not just the current
// row. A current row that is not selected gives way to the first selected one; with no selection
// nothing happens.
void PublishWindow::ActivateBrowserRow() {
  QListWidgetItem* item = filelist_->currentItem();
  if (!item || !item->isSelected()) {
    auto selected = filelist_->selectedItems();
    if (selected.isEmpty()) return;
    item = selected.first();
  }
  int kind = item->data(kKindRole).toInt();
  if (kind == BrowserRow::Folder || kind == BrowserRow::Parent)
    ListFolder(item->data(kKeyRole).toString().toStdString());
  else
    AddSelectedFiles();
}

// Leaves the lower list as it is, so that callers adding many rows can call QueueChanged once at
// the end. With plainType the extension alone decides the type, replacing the one EntryFor found
// through the content type.
void PublishWindow::QueueBrowserItem(QListWidgetItem* item, bool plainType) {
  std::string path = item->data(kKeyRole).toString().toStdString();
  QueueEntry entry = EntryFor(session_.profile, path);
  entry.icon = item->data(kIconRole).toInt();
  if (plainType) entry.transferType = PlainTransferTypeFor(path);
  session_.queue.Add(entry);  // a path already queued is skipped
}

void PublishWindow::AddSelectedFiles() {
  for (int i = 0; i < filelist_->count(); ++i) {
    QListWidgetItem* item = filelist_->item(i);
    // The icon number stands in for the kind of row here, so this depends on file icons being
    // numbered above kParent.
    if (item->isSelected() && item->data(kIconRole).toInt() > IconList::kParent) QueueBrowserItem(item, false);
  }
  QueueChanged();
}

void PublishWindow::AddHtmlFiles() {
  for (int i = 0; i < filelist_->count(); ++i) {
    QListWidgetItem* item = filelist_->item(i);
    // Only files: a folder named "x.html" cannot be sent as a file.
    if (item->data(kKindRole).toInt() != BrowserRow::File) continue;
    // Any extension containing "htm" matches, so "page.shtml" is queued too; PlainTransferTypeFor
    // knows only the exact names and gives it Binary.
    if (ExtensionOfPath(item->data(kKeyRole).toString().toStdString()).find("htm") != std::string::npos)
      QueueBrowserItem(item, true);
  }
  QueueChanged();
}

void PublishWindow::Refresh() { ListFolder(session_.profile.currentFolder); }

// The numbers come out in ascending order, so rows[0] is the topmost selected row, which
// UpdateTypeChecks and ShowProperties fall back on.
std::vector<int> PublishWindow::SelectedQueueRows() const {
  std::vector<int> rows;
  for (int i = 0; i < plist_->topLevelItemCount(); ++i)
    if (plist_->topLevelItem(i)->isSelected()) rows.push_back(i);
  return rows;
}

void PublishWindow::RemoveSelected() {
  session_.queue.RemoveRows(SelectedQueueRows());
  QueueChanged();
}

void PublishWindow::ClearAll() {
  session_.queue.Clear();
  QueueChanged();
}

// Rewrites the cells in place instead of calling QueueChanged, so the selection survives and
// another command can follow on the same rows.
void PublishWindow::SetSelectedType(const char* type) {
  std::vector<int> rows = SelectedQueueRows();
  session_.queue.SetTransferType(rows, type);
  for (int row : rows) SetTypeCell(plist_->topLevelItem(row), type);
}

// Takes the current row's type, or the first selected row's when there is no current one, and
// compares every selected row with it. One Ascii and one Binary row make same false and leave both
// entries unchecked; if all agree, anything but Ascii counts as Binary.
void PublishWindow::UpdateTypeChecks() {
  std::vector<int> rows = SelectedQueueRows();
  if (rows.empty()) return;
  auto typeOf = [](QTreeWidgetItem* item) { return item->data(kTypeColumn, kTypeRole).toString(); };
  QTreeWidgetItem* current = plist_->currentItem();
  QString type = typeOf(current ? current : plist_->topLevelItem(rows[0]));
  bool same = true;
  for (int row : rows) same = same && typeOf(plist_->topLevelItem(row)) == type;
  mnuAscii_->setChecked(same && type == kAscii);
  mnuBinary_->setChecked(same && type != kAscii);
}

// One direction serves all columns: the first click on File sorts ascending, and a click on
// Transfer Type after it sorts descending. The queue itself is reordered, so this also changes the
// order of sending.
void PublishWindow::SortQueue(int column) {
  ascending_ = !ascending_;
  session_.queue.SortByColumn(column, ascending_);
  QueueChanged();
}

void PublishWindow::ShowProperties() {
  std::vector<int> rows = SelectedQueueRows();
  if (rows.empty()) return;
  QTreeWidgetItem* current = plist_->currentItem();
  // The current row is preferred only if it is selected. At does no range check, so the number
  // must come from a list that matches the queue.
  int row = current && current->isSelected() ? plist_->indexOfTopLevelItem(current) : rows[0];
  FilePropertiesDialog dialog(session_.profile, session_.queue.At(row), this);
  dialog.exec();
  // The result of exec is not consulted: whatever ChosenType returns is stored in the queue and
  // shown in the cell.
  std::string chosen = dialog.ChosenType();
  session_.queue.SetTransferType({row}, chosen);
  SetTypeCell(plist_->topLevelItem(row), chosen);
}

void PublishWindow::UploadFiles() {
  if (session_.queue.Empty()) {
    session_.prompter().Ask({tr("No Files to publish!").toStdString(), Caption(), Buttons::Ok, Icon::Critical, 0});
    return;
  }
  // Noted before hide(), for ShowAgain. Both geometry() and QWindow::setPosition leave the window
  // frame out, so the window does not shift by the frame's width at each upload.
  if (isVisible()) placeBeforeUpload_ = geometry().topLeft();
  hide();
  // Pending events get their turn before the upload starts, so that the hiding can take effect.
  LetEventsRun();
  // Calling an empty std::function would throw, hence the test.
  if (startUpload) startUpload();
}

namespace {

// The planning of a sync says nothing in the window but its messages.
class QuietView : public UploadView {
 public:
  // SiteSync needs a view to report to; these empty overrides drop the reports.
  void SetStatus(const std::string&) override {}
  void SetLocalLine(const std::string&) override {}
  void SetRemoteLine(const std::string&) override {}
  void SetProgress(int) override {}
  void SetSending(const std::string&, int, int) override {}
};

}  // namespace

// Lets SiteSync work out which files would be sent, then queues their paths through the session
// instead of sending them.
void PublishWindow::QueueChangedFiles() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QuietView quiet;
  FtpConnection& ftp = TheFtpConnection();
  SiteSync sync(session_.profile, ftp, session_.prompter(), quiet, UploadRecordPath());
  UploadOutcome planned = sync.Plan(false);
  // The connection is closed and the cursor restored before the outcome is looked at, so a failed
  // plan leaves neither behind and the messages below appear with the normal cursor.
  ftp.Close();
  QApplication::restoreOverrideCursor();
  if (planned != UploadOutcome::Sent) return;
  // Tells afterwards whether anything was added: with 5 rows before and 3 changed files that are
  // all queued, the count is still 5 and the second message appears.
  int before = session_.queue.Count();
  std::vector<std::string> paths;
  for (const LocalFile& f : sync.plan().sends) paths.push_back(f.path);
  session_.QueueFiles(paths, true);
  if (sync.plan().sends.empty())
    session_.prompter().Ask({tr("No file of the site has changed since it was last sent.").toStdString(), Caption(),
                             Buttons::Ok, Icon::Information, 0});
  else if (session_.queue.Count() == before)
    session_.prompter().Ask({tr("The changed files are in the queue already.").toStdString(), Caption(), Buttons::Ok,
                             Icon::Information, 0});
}

void PublishWindow::SetConnections(int connections) {
  // The profile holds the number for this session and the connections menu reads its check mark
  // from it; storing it serves later runs.
  session_.profile.connections = connections;
  StoreConnections(connections);
}

// The position is set before show(), so the window appears in its place at once. Without a noted
// place or a native window handle it is simply shown.
void PublishWindow::ShowAgain() {
  // A window the window manager placed is placed anew when it shows again (beside the
  // progress window, in a corner) unless it is told where it was.
  if (placeBeforeUpload_ && !isVisible() && windowHandle()) windowHandle()->setPosition(*placeBeforeUpload_);
  show();
}

// Runs for the Exit command as well, which calls close(). The session can refuse, and the ignored
// event then keeps the window open. Hiding for an upload sends no close event, so neither the
// question nor onClosed comes up there.
void PublishWindow::closeEvent(QCloseEvent* event) {
  if (!session_.MayClose()) {
    event->ignore();
    return;
  }
  event->accept();
  if (onClosed) onClosed();
}
