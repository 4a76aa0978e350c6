// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/file_list.h"

#include "editor/site/label_edit.h"
#include "editor/site/menu_key.h"
#include "editor/site/project_tree.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMimeData>
#include <QStackedLayout>
#include <QTreeView>

namespace {

// Shows one set of rows in either of two views, which share a model and a selection, so that
// changing the view keeps both. The set of keys is kept in step with the model's rows and finds
// duplicates without a search. An event filter on the views and their viewports turns presses,
// drags, keys, menu requests and drops into signals; acting on them is left to the receivers. In
// those signals the right button is 2 and any other button 1.
int ButtonNumber(Qt::MouseButton button) { return button == Qt::RightButton ? 2 : 1; }

// The keys the list handles itself: refresh, delete, open and select all.
bool OwnKey(const QKeyEvent* key) {
  // Ctrl+A must have exactly that modifier, so Ctrl+Shift+A is not taken; the other keys count
  // with any modifier.
  int k = key->key();
  return k == Qt::Key_F5 || k == Qt::Key_Delete || k == Qt::Key_Return || k == Qt::Key_Enter ||
         (k == Qt::Key_A && key->modifiers() == Qt::ControlModifier);
}

// True while a name is being edited in the view: the keys the editor leaves (Enter, which
// ends the edit, F5) come on to the view and are not the list's commands then.
bool EditingName(const QAbstractItemView* view) {
  // The name editor is a child widget of the view, so focus inside the view but not on the view
  // itself means an edit is open.
  const QWidget* focus = view->window()->focusWidget();
  return focus && focus != view && view->isAncestorOf(focus);
}

}  // namespace

FileList::FileList(QWidget* parent) : QWidget(parent) {
  setObjectName("plist");
  model_ = new FileListModel(this);
  selection_ = new QItemSelectionModel(model_, this);
  // This delegate belongs to the list view, and its `edited` callback is the one that receives the
  // edits of both views.
  delegate_ = new LabelEditDelegate(this);

  listView_ = new QListView(this);
  listView_->setObjectName("plistItems");
  detailView_ = new QTreeView(this);
  detailView_->setObjectName("plistDetails");
  detailView_->setRootIsDecorated(false);
  detailView_->setUniformRowHeights(true);
  detailView_->setAllColumnsShowFocus(true);
  detailView_->header()->setSectionsClickable(true);
  detailView_->header()->setSortIndicatorShown(false);
  detailView_->header()->setStretchLastSection(false);
  connect(detailView_->header(), &QHeaderView::sectionClicked, this, [this](int column) { emit headerClicked(column); });
  listView_->setLayoutMode(QListView::Batched);
  // Laying out 200 items at a time keeps the window responsive while a long folder is shown.
  listView_->setBatchSize(200);
  listView_->setResizeMode(QListView::Adjust);
  listView_->setMovement(QListView::Static);
  for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(listView_), static_cast<QAbstractItemView*>(detailView_)}) {
    view->setModel(model_);
    // Must follow setModel, which gives the view a new selection model of its own and would undo
    // the sharing.
    view->setSelectionModel(selection_);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A delegate of its own for each view: a shared one hands every edit's end to both,
    // and the view the editor is not in complains about it.
    auto* delegate = view == listView_ ? delegate_ : new LabelEditDelegate(this);
    if (delegate != delegate_)
      delegate->edited = [this](const QPersistentModelIndex& index, const QString& text) {
        // Looked up when an edit ends, so a callback set after construction is found and a missing
        // one is skipped.
        if (delegate_->edited) delegate_->edited(index, text);
      };
    view->setItemDelegate(delegate);
    view->setEditTriggers(QAbstractItemView::EditKeyPressed);
    view->setIconSize(QSize(16, 16));
    view->setAcceptDrops(true);
    view->setDragEnabled(false);  // drags start here, with either button
    view->setDragDropMode(QAbstractItemView::DropOnly);
    // Both objects need the filter: mouse events arrive at the viewport, keys at the view.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
  }
  detailView_->setColumnWidth(kName, 180);
  detailView_->setColumnWidth(kSize, 70);
  detailView_->setColumnWidth(kType, 140);
  detailView_->setColumnWidth(kModified, 140);
  detailView_->setColumnWidth(kPublished, 140);
  stack_ = new QStackedLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);
  stack_->addWidget(listView_);
  stack_->addWidget(detailView_);
  SetView(kList);
}

void FileList::Clear() {
  // Rows and keys go together; a key left behind would make Add refuse that file later.
  model_->Clear();
  keys_.clear();
}

bool FileList::Add(const Row& row, const QIcon& icon) {
  // The set's insert fails for a key already present; the existing row then keeps its values.
  if (!keys_.insert(row.key).second) return false;
  model_->Add(row, icon);
  return true;
}

// Drops rows whose key is already listed and repeats within `rows` itself, where the first one
// wins: with b listed, a, b, a inserts a single a.
void FileList::Insert(int at, const std::vector<std::pair<Row, QIcon>>& rows) {
  std::vector<std::pair<Row, QIcon>> fresh;
  fresh.reserve(rows.size());
  for (const auto& entry : rows)
    if (keys_.insert(entry.first.key).second) fresh.push_back(entry);
  model_->Insert(at, fresh);
}

void FileList::Update(int row, const Row& values, const QIcon& icon) {
  if (row < 0 || row >= Count()) return;
  // An unchanged key skips this block, since Contains would find the row's own key and refuse the
  // update.
  if (values.key != Key(row)) {
    if (Contains(values.key)) return;  // two rows never share a key
    keys_.erase(Key(row));
    keys_.insert(values.key);
  }
  model_->Update(row, values, icon);
}

bool FileList::Contains(const std::string& key) const { return keys_.count(key) > 0; }

int FileList::Count() const { return model_->Count(); }

int FileList::RowOf(const std::string& key) const {
  // The set answers for absent keys at once. A present key needs the scan, because sorting and
  // removing move the rows.
  if (!Contains(key)) return -1;
  for (int r = 0; r < Count(); ++r)
    if (model_->At(r).key == key) return r;
  return -1;
}

// Key, Image and Text pass the row on without a range check, so callers must give a row from 0 to
// Count() - 1.
std::string FileList::Key(int row) const { return model_->At(row).key; }

int FileList::Image(int row) const { return model_->At(row).image; }

QString FileList::Text(int row, int column) const {
  const Row& r = model_->At(row);
  switch (column) {
    case kName: return r.name;
    case kSize: return r.size;
    case kType: return r.type;
    case kModified: return r.modified;
    case kPublished: return r.published;
    default: return {};
  }
}

void FileList::SetKey(int row, const std::string& key) {
  if (row < 0 || row >= Count()) return;
  // The old key is read from the model, so it has to leave the set before the model gets the new
  // one.
  keys_.erase(Key(row));
  keys_.insert(key);
  model_->SetKey(row, key);
}

void FileList::SetName(int row, const QString& name) { model_->SetName(row, name); }

void FileList::SetImage(int row, int image, const QIcon& icon) { model_->SetImage(row, image, icon); }

void FileList::RemoveRow(int row) {
  if (row < 0 || row >= Count()) return;
  // Done before the removal, after which the same number would name the following row.
  keys_.erase(Key(row));
  model_->Remove(row);
}

std::vector<int> FileList::SelectedRows() const {
  std::vector<int> rows;
  // A selected row brings an index for each of its columns; keeping only the name column counts it
  // once.
  for (const QModelIndex& index : selection_->selectedIndexes())
    if (index.column() == kName) rows.push_back(index.row());
  // The selection follows the order of the user's clicks, not that of the rows, so callers get
  // them from top to bottom.
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::vector<std::string> FileList::SelectedKeys() const {
  std::vector<std::string> keys;
  for (int r : SelectedRows()) keys.push_back(Key(r));
  return keys;
}

int FileList::CurrentRow() const {
  QModelIndex current = selection_->currentIndex();
  return current.isValid() ? current.row() : -1;
}

// Prefers the current row, but only if it is selected. With rows 2, 5 and 7 selected, current row
// 5 gives 5, while current row 3 gives 2, the topmost.
int FileList::SelectedRow() const {
  std::vector<int> rows = SelectedRows();
  if (rows.empty()) return -1;
  int current = CurrentRow();
  if (current >= 0 && std::find(rows.begin(), rows.end(), current) != rows.end()) return current;
  return rows.front();
}

void FileList::SelectOnly(int row) {
  if (row < 0 || row >= Count()) return;
  QModelIndex index = model_->index(row, kName);
  // Replaces the earlier selection and marks the whole row, which the detail view needs to show
  // every column selected.
  selection_->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ActiveView()->scrollTo(index);
}

void FileList::SelectAll() {
  // An empty list has no last row: Count() - 1 would be -1.
  if (Count() == 0) return;
  // Covers the block from the first name to the last column of the last row; the current row does
  // not move.
  selection_->select(QItemSelection(model_->index(0, 0), model_->index(Count() - 1, kPublished)),
                     QItemSelectionModel::Select);
}

void FileList::StartEdit(int row) {
  if (row < 0 || row >= Count()) return;
  ActiveView()->setFocus();
  ActiveView()->edit(model_->index(row, kName));
}

bool FileList::Editing() const { return EditingName(listView_) || EditingName(detailView_); }

void FileList::SetView(View view) {
  view_ = view;
  if (view == kDetails) {
    // The list view keeps its settings meanwhile; they are set anew when it is shown again.
    stack_->setCurrentWidget(detailView_);
    return;
  }
  // Small icons flow in rows, the list in columns, as the two views do on other desktops.
  listView_->setViewMode(QListView::ListMode);
  listView_->setFlow(view == kSmallIcons ? QListView::LeftToRight : QListView::TopToBottom);
  listView_->setWrapping(true);
  // An empty size switches the grid off, so the items of the plain list take the room their own
  // text needs.
  listView_->setGridSize(view == kSmallIcons ? QSize(150, 22) : QSize());
  listView_->setSpacing(view == kSmallIcons ? 0 : 1);
  stack_->setCurrentWidget(listView_);
}

void FileList::Sort(int column, bool ascending) {
  model_->sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// The menu of the current row (the list's own menu when there is none), as the right
// button's release opens it; no button is pressed, so the last button stays as it was.
void FileList::KeyboardMenu() {
  QAbstractItemView* view = ActiveView();
  int row = CurrentRow();
  // The current row can be unselected, for instance after a Ctrl+click. It is selected first so
  // that the menu's commands work on the row the menu opens at.
  if (row >= 0 && !selection_->isSelected(model_->index(row, kName))) SelectOnly(row);
  // Scrolling comes before visualRect below, or the menu of a row out of sight would open away
  // from the list.
  if (row >= 0) view->scrollTo(model_->index(row, kName));
  QPoint at = row >= 0 ? view->visualRect(model_->index(row, kName)).center() : QPoint(4, 4);
  emit buttonReleased(2, row, view->viewport()->mapToGlobal(at));
}

QAbstractItemView* FileList::ActiveView() const {
  return view_ == kDetails ? static_cast<QAbstractItemView*>(detailView_) : static_cast<QAbstractItemView*>(listView_);
}

// Gives -1 for the empty space around the items, which receivers of the button signals see as "no
// row".
int FileList::RowAt(QPoint viewportPoint) const {
  QModelIndex index = ActiveView()->indexAt(viewportPoint);
  return index.isValid() ? index.row() : -1;
}

bool FileList::eventFilter(QObject* watched, QEvent* event) {
  // Only the shown view counts: events of the hidden one match neither test below.
  QAbstractItemView* view = ActiveView();
  bool onViewport = watched == view->viewport();
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      if (!onViewport) break;
      auto* mouse = static_cast<QMouseEvent*>(event);
      pressPos_ = mouse->position().toPoint();
      pressButton_ = mouse->button();
      int row = RowAt(pressPos_);
      pressOnItem_ = row >= 0;
      // The filter runs before the view handles the press, so receivers still see the old
      // selection. Leaving with break lets the view then select as usual.
      emit buttonPressed(ButtonNumber(mouse->button()), row);
      break;
    }
    case QEvent::MouseMove: {
      if (!onViewport || !pressOnItem_) break;
      auto* mouse = static_cast<QMouseEvent*>(event);
      // With both buttons down the right one counts, and the drag goes on only if it is the button
      // that was pressed.
      Qt::MouseButton held = mouse->buttons() & Qt::RightButton ? Qt::RightButton
                             : mouse->buttons() & Qt::LeftButton ? Qt::LeftButton
                                                                 : Qt::NoButton;
      if (held == Qt::NoButton || held != pressButton_) break;
      // The distance is the sum of both directions: with a start distance of 10, a move of 6
      // across and 4 down is enough.
      if ((mouse->position().toPoint() - pressPos_).manhattanLength() < QApplication::startDragDistance()) break;
      // Cleared before the signal, so one press asks for one drag even if more moves arrive while
      // the receiver is at work.
      pressOnItem_ = false;
      emit dragRequested(ButtonNumber(held));
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!onViewport) break;
      auto* mouse = static_cast<QMouseEvent*>(event);
      pressOnItem_ = false;
      // The row is the one under the pointer now, which may differ from the row pressed.
      emit buttonReleased(ButtonNumber(mouse->button()), RowAt(mouse->position().toPoint()),
                          mouse->globalPosition().toPoint());
      break;
    }
    case QEvent::MouseButtonDblClick:
      if (!onViewport) break;
      // Qt sends this event in place of the second press, so a double click emits buttonPressed
      // once. Other buttons stay with the view.
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit doubleClicked();
        return true;
      }
      break;
    case QEvent::ShortcutOverride: {
      // The list's own keys win over the menus' shortcuts (Del, Ctrl+A of the Edit menu).
      if (watched == view && OwnKey(static_cast<QKeyEvent*>(event))) event->accept();
      break;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (watched == view && IsContextMenuKey(key)) {
        KeyboardMenu();
        return true;
      }
      // During a name edit the keys pass on to the view untouched, so Enter ends the edit without
      // also opening the file.
      if (watched != view || !OwnKey(key) || EditingName(view)) break;
      // Enter on the number pad is reported as Return, so receivers need to know only one of the
      // two.
      if (key->key() == Qt::Key_A) SelectAll();
      else emit keyCommand(key->key() == Qt::Key_Enter ? Qt::Key_Return : key->key());
      return true;
    }
    case QEvent::ContextMenu: {
      if (!onViewport && watched != view) break;
      auto* menu = static_cast<QContextMenuEvent*>(event);
      // The mouse's menu opens on the right button's release.
      if (menu->reason() == QContextMenuEvent::Keyboard) KeyboardMenu();
      // The mouse's request is swallowed too, or a second menu could follow the one from the
      // release.
      return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      if (!onViewport && watched != view) break;
      auto* drag = static_cast<QDragMoveEvent*>(event);
      // A drag without usable paths is refused here and also kept from the view, which would
      // otherwise judge it by its model.
      if (DroppedPaths(drag->mimeData()).empty()) {
        drag->ignore();
      } else {
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
      }
      return true;
    }
    case QEvent::Drop: {
      if (!onViewport && watched != view) break;
      auto* drop = static_cast<QDropEvent*>(event);
      // Reporting a copy tells the program the files come from not to delete its originals, as it
      // might after a move.
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      emit filesDropped(DroppedPaths(drop->mimeData()));
      return true;
    }
    default:
      break;
  }
  // Everything that left the switch with break goes on to the view's own handling.
  return QWidget::eventFilter(watched, event);
}
