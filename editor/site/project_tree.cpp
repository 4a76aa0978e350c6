// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/project_tree.h"

#include "editor/site/base_folders.h"
#include "editor/site/label_edit.h"
#include "editor/site/menu_key.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

namespace {

// Holds the folder tree's items and turns mouse, keyboard and drag input into signals, leaving the
// work on files and folders to the receiver. Each item carries its key, a root flag and a loaded
// flag in data roles of its own, so the label can differ from the key. Searches walk a fresh list
// of the nodes, which lets a remembered pointer be checked before it is used. Drops are handled
// here in place of the base class, so Qt does not rearrange the items itself.
enum Role { kKeyRole = Qt::UserRole + 1, kRootRole, kLoadedRole };

// Only the right button gives 2; the others, the middle one included, count as 1.
int ButtonNumber(Qt::MouseButton button) { return button == Qt::RightButton ? 2 : 1; }

}  // namespace

// Keeps local files only and turns their names into the file system's own encoding. An empty
// result covers missing data, data without URLs and remote URLs alike, and the drag handlers
// refuse on it.
std::vector<std::string> DroppedPaths(const QMimeData* data) {
  std::vector<std::string> paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile() && !url.toLocalFile().isEmpty()) paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  return paths;
}

ProjectTree::ProjectTree(QWidget* parent) : QTreeWidget(parent), delegate_(new LabelEditDelegate(this)) {
  setObjectName("project");
  setHeaderHidden(true);
  setColumnCount(1);
  setItemDelegate(delegate_);
  // Clicking a label does not start an edit; the platform's edit key or a direct call to editItem
  // does.
  setEditTriggers(QAbstractItemView::EditKeyPressed);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDropIndicatorShown(false);
  setIconSize(QSize(16, 16));
}

// The key is stored as bytes and not as a QString, so a file name that is not valid UTF-8 comes
// back unchanged. A null item gives an empty key.
std::string ProjectTree::Key(const QTreeWidgetItem* item) {
  return item ? item->data(0, kKeyRole).toByteArray().toStdString() : std::string();
}

void ProjectTree::SetKey(QTreeWidgetItem* item, const std::string& key) {
  item->setData(0, kKeyRole, QByteArray::fromStdString(key));
}

// A null item or a role that was never set reads as false, so a new node starts out as not loaded.
bool ProjectTree::IsRoot(const QTreeWidgetItem* item) { return item && item->data(0, kRootRole).toBool(); }
bool ProjectTree::Loaded(const QTreeWidgetItem* item) { return item && item->data(0, kLoadedRole).toBool(); }
void ProjectTree::SetLoaded(QTreeWidgetItem* item) { item->setData(0, kLoadedRole, true); }

QTreeWidgetItem* ProjectTree::AddNode(QTreeWidgetItem* parent, const std::string& key, const QString& text, bool root,
                                      int index) {
  // The item is filled in before it joins the tree, so this setup sends no change signals.
  auto* item = new QTreeWidgetItem;
  item->setText(0, text);
  item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
  SetKey(item, key);
  item->setData(0, kRootRole, root);
  int count = parent ? parent->childCount() : topLevelItemCount();
  // A negative index or one past the end appends: with three children, 7 becomes 3.
  if (index < 0 || index > count) index = count;
  if (parent) parent->insertChild(index, item);
  else insertTopLevelItem(index, item);
  return item;
}

// Lists roots first, then level by level, by appending children to the vector being walked. The
// result is a snapshot, so nodes added later are not in it, and pointers to nodes deleted later go
// stale.
std::vector<QTreeWidgetItem*> ProjectTree::AllNodes() const {
  std::vector<QTreeWidgetItem*> nodes;
  for (int i = 0; i < topLevelItemCount(); ++i) nodes.push_back(topLevelItem(i));
  for (size_t i = 0; i < nodes.size(); ++i)
    for (int c = 0; c < nodes[i]->childCount(); ++c) nodes.push_back(nodes[i]->child(c));
  return nodes;
}

// Compares addresses only and never reads from `item`, so it can be asked about a pointer whose
// node may have been deleted.
bool ProjectTree::Contains(const QTreeWidgetItem* item) const {
  if (!item) return false;
  for (QTreeWidgetItem* node : AllNodes())
    if (node == item) return true;
  return false;
}

// Returns the first match in AllNodes order, so the node nearest the roots wins if a key occurs
// twice; null when there is none.
QTreeWidgetItem* ProjectTree::FindNode(const std::string& key) const {
  for (QTreeWidgetItem* node : AllNodes())
    if (Key(node) == key) return node;
  return nullptr;
}

QTreeWidgetItem* ProjectTree::RootOf(QTreeWidgetItem* item) const {
  while (item && item->parent()) item = item->parent();
  return item;
}

void ProjectTree::SetDropHighlight(QTreeWidgetItem* item) {
  if (dropHighlight_ == item) return;
  // The node highlighted earlier may have been deleted since, so it is looked up before its
  // colours are reset. Empty brushes give it back the default colours.
  if (dropHighlight_ && Contains(dropHighlight_)) {
    dropHighlight_->setBackground(0, QBrush());
    dropHighlight_->setForeground(0, QBrush());
  }
  dropHighlight_ = item;
  if (item) {
    item->setBackground(0, palette().highlight());
    item->setForeground(0, palette().highlightedText());
  }
}

// Delete and F5 belong to the tree while it has the focus, not to the menus' shortcuts.
bool ProjectTree::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete || key == Qt::Key_F5) {
      // Accepting the override makes Qt deliver the key as an ordinary key press, which
      // keyPressEvent then sends on as a command.
      event->accept();
      return true;
    }
  }
  return QTreeWidget::event(event);
}

void ProjectTree::mousePressEvent(QMouseEvent* event) {
  // Sent before the base class handles the press, because that may change the selection, and
  // receivers need to know the button by then.
  emit buttonPressed(ButtonNumber(event->button()));
  QTreeWidget::mousePressEvent(event);
}

void ProjectTree::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::RightButton) return;
  // The item is null when the button is released over empty space.
  emit menuRequested(itemAt(event->position().toPoint()), event->globalPosition().toPoint());
}

void ProjectTree::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_F5) {
    emit keyCommand(event->key());
    event->accept();
    return;
  }
  if (IsContextMenuKey(event)) {
    event->accept();
    KeyboardMenu();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

// The right button is handled on release, as the menu follows it; the context-menu key
// (or Shift+F10) opens the menu for the current node.
void ProjectTree::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() == QContextMenuEvent::Keyboard) KeyboardMenu();
}

// No mouse button is involved: the last button stays as it was, so the keys that move the
// selection afterwards still show each folder's files.
void ProjectTree::KeyboardMenu() {
  QTreeWidgetItem* item = currentItem();
  if (!item) return;
  // Scrolled into view first, so that the rectangle used to place the menu lies in the visible
  // part.
  scrollToItem(item);
  emit menuRequested(item, viewport()->mapToGlobal(visualItemRect(item).center()));
}

// Carries the first node's path as plain text and no URLs, so DroppedPaths finds nothing in it and
// the tree does not accept its own nodes as a drop.
QMimeData* ProjectTree::mimeData(const QList<QTreeWidgetItem*>& items) const {
  auto* data = new QMimeData;
  if (!items.isEmpty()) data->setText(QString::fromStdString(NodePath(Key(items.first()))));
  return data;
}

Qt::DropActions ProjectTree::supportedDropActions() const { return Qt::CopyAction | Qt::MoveAction; }

void ProjectTree::startDrag(Qt::DropActions) {
  QTreeWidgetItem* item = currentItem();
  if (!item) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(mimeData({item}));
  // Returns only when the drag has ended, so the highlight is cleared after it. Only copying is
  // offered, whatever the allowed actions are.
  drag->exec(Qt::CopyAction);
  SetDropHighlight(nullptr);
}

void ProjectTree::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedPaths(event->mimeData()).empty()) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void ProjectTree::dragMoveEvent(QDragMoveEvent* event) {
  QPoint at = event->position().toPoint();
  if (DroppedPaths(event->mimeData()).empty() || at.x() <= 0 || at.y() <= 0) {
    event->ignore();
    return;
  }
  QTreeWidgetItem* item = itemAt(at);
  // Sent for empty space too, with a null item, so the receiver can clear the text it showed for
  // the last node.
  emit dragOverNode(item);
  event->setDropAction(Qt::CopyAction);
  if (item) event->accept();
  else event->ignore();
}

void ProjectTree::dragLeaveEvent(QDragLeaveEvent* event) {
  SetDropHighlight(nullptr);
  QTreeWidget::dragLeaveEvent(event);
}

// Accepts the drop without checking it. The item may be null and the path list empty, so the
// receiver has to test both, as ProjectView::TreeDrop does. The position is sent in screen
// coordinates, ready for placing a menu.
void ProjectTree::dropEvent(QDropEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
  QPoint at = event->position().toPoint();
  emit filesDropped(itemAt(at), DroppedPaths(event->mimeData()), viewport()->mapToGlobal(at));
}
