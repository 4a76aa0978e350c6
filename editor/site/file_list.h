// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/site/file_list_model.h"

#include <QIcon>
#include <QPoint>
#include <QWidget>

#include <string>
#include <unordered_set>
#include <vector>

class LabelEditDelegate;
class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QStackedLayout;
class QTreeView;

// The file list `plist`: one row per file with its key (full path), name, picture, size,
// type, modified and published times, shown as small icons, a list or details. The
// widget only reports what the user does; the project view decides.
class FileList : public QWidget {
  Q_OBJECT
 public:
  enum Column { kName, kSize, kType, kModified, kPublished };
  enum View { kSmallIcons = 0, kList = 1, kDetails = 2 };

  using Row = FileRow;

  explicit FileList(QWidget* parent);

  void Clear();
  // Rows added between BeginBatch and EndBatch reach the views in batches (Flush).
  void BeginBatch() { model_->BeginBatch(); }
  void Flush() { model_->Flush(); }
  void EndBatch() { model_->EndBatch(); }
  // Appends a row; false when a row with the same key exists.
  bool Add(const Row& row, const QIcon& icon);
  // Inserts rows together before row `at`, leaving out those whose keys it holds already.
  void Insert(int at, const std::vector<std::pair<Row, QIcon>>& rows);
  // Every column of a row anew, its key included.
  void Update(int row, const Row& values, const QIcon& icon);
  const Row& At(int row) const { return model_->At(row); }
  bool Contains(const std::string& key) const;
  int Count() const;
  int RowOf(const std::string& key) const;  // -1 when absent
  std::string Key(int row) const;
  int Image(int row) const;
  QString Text(int row, int column) const;
  void SetKey(int row, const std::string& key);
  void SetName(int row, const QString& name);
  void SetImage(int row, int image, const QIcon& icon);
  void RemoveRow(int row);

  // Selected rows from the first to the last, the current one, selection changes.
  std::vector<int> SelectedRows() const;
  std::vector<std::string> SelectedKeys() const;
  int CurrentRow() const;  // -1 for none
  // The row single-file commands act on: the current one when selected, else the first
  // selected one; -1 for none.
  int SelectedRow() const;
  void SelectOnly(int row);
  void SelectAll();
  void StartEdit(int row);
  // True while a name is being edited in place.
  bool Editing() const;

  void SetView(View view);
  View CurrentView() const { return view_; }
  void Sort(int column, bool ascending);
  QAbstractItemView* ActiveView() const;
  QListView* listView() const { return listView_; }
  QTreeView* detailView() const { return detailView_; }
  QAbstractItemModel* model() const { return model_; }
  LabelEditDelegate* labelEditor() const { return delegate_; }
  // The row under a point of the active view's viewport, -1 for none.
  int RowAt(QPoint viewportPoint) const;

 signals:
  void buttonPressed(int button, int row);
  void buttonReleased(int button, int row, QPoint globalPos);
  void doubleClicked();
  void keyCommand(int key);  // F5, Delete, Return
  void dragRequested(int button);
  void filesDropped(std::vector<std::string> paths);
  void headerClicked(int column);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void KeyboardMenu();

  FileListModel* model_;
  QItemSelectionModel* selection_;
  QListView* listView_;
  QTreeView* detailView_;
  QStackedLayout* stack_;
  LabelEditDelegate* delegate_;
  std::unordered_set<std::string> keys_;  // every row's key, for the duplicate check of large folders
  View view_ = kList;
  QPoint pressPos_;
  Qt::MouseButton pressButton_ = Qt::NoButton;
  bool pressOnItem_ = false;
};
