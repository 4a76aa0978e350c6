// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QTreeWidget>

#include <string>
#include <vector>

class LabelEditDelegate;

// The folder tree `project`: base folders as roots, their folders below. Each node carries
// its key (folder path, "*", base-folder number), its kind (folder or base folder) and
// whether its children have been loaded. The widget only reports what the user does; the
// project view decides.
class ProjectTree : public QTreeWidget {
  Q_OBJECT
 public:
  explicit ProjectTree(QWidget* parent);

  static std::string Key(const QTreeWidgetItem* item);
  static void SetKey(QTreeWidgetItem* item, const std::string& key);
  static bool IsRoot(const QTreeWidgetItem* item);
  static bool Loaded(const QTreeWidgetItem* item);
  static void SetLoaded(QTreeWidgetItem* item);
  // A new node: a base folder (root) or a folder, with its key and text; the last child of
  // `parent` unless an `index` among its children is given.
  QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const std::string& key, const QString& text, bool root,
                           int index = -1);

  // Every node, parents before children.
  std::vector<QTreeWidgetItem*> AllNodes() const;
  bool Contains(const QTreeWidgetItem* item) const;
  QTreeWidgetItem* FindNode(const std::string& key) const;
  QTreeWidgetItem* RootOf(QTreeWidgetItem* item) const;

  // The node shown as the target of a drag over the tree.
  void SetDropHighlight(QTreeWidgetItem* item);
  QTreeWidgetItem* DropHighlight() const { return dropHighlight_; }

  LabelEditDelegate* labelEditor() const { return delegate_; }
  // While a node's name is being edited in place, or a node is being dragged.
  bool Editing() const { return state() == EditingState; }
  bool Dragging() const { return state() == DraggingState; }
  QTreeWidgetItem* ItemFromIndex(const QModelIndex& index) const { return itemFromIndex(index); }

 signals:
  void buttonPressed(int button);
  // Right button released over a node (or the context-menu key on the current node).
  void menuRequested(QTreeWidgetItem* item, QPoint globalPos);
  void keyCommand(int key);
  void dragOverNode(QTreeWidgetItem* item);
  void filesDropped(QTreeWidgetItem* item, std::vector<std::string> paths, QPoint globalPos);

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
  Qt::DropActions supportedDropActions() const override;
  void startDrag(Qt::DropActions actions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void KeyboardMenu();

  LabelEditDelegate* delegate_;
  QTreeWidgetItem* dropHighlight_ = nullptr;
};

// The local files of a drag, empty when it offers none.
std::vector<std::string> DroppedPaths(const QMimeData* data);
