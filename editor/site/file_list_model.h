// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "shared/upload_record.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One file of the list.
struct FileRow {
  std::string key;  // the full path
  QString name;
  int image = 0;
  QString size, type, modified, published;
  // The file as it was looked at: a row whose file still has the same stamp and number
  // shows it as it is.
  FileStamp stamp;
  uint64_t inode = 0;  // also tells a file renamed outside the editor from one replaced
  bool operator==(const FileRow&) const = default;
};

// The rows of the file list with their five columns. Rows arriving during a listing are
// taken in batches, so that a folder of tens of thousands of files costs the views one
// insertion per batch instead of one per file; sorting compares the texts as shown,
// without regard to case.
class FileListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  void sort(int column, Qt::SortOrder order) override;

  void Clear();
  // Rows added between BeginBatch and Flush (or EndBatch) reach the views together.
  void BeginBatch() { batching_ = true; }
  void Flush();
  void EndBatch();
  void Add(const FileRow& row, const QIcon& icon);
  // Inserts rows together before row `at`.
  void Insert(int at, const std::vector<std::pair<FileRow, QIcon>>& rows);
  void Remove(int row);
  // Every column of a row anew.
  void Update(int row, const FileRow& values, const QIcon& icon);
  // Rows including those not yet flushed.
  int Count() const { return static_cast<int>(rows_.size() + pending_.size()); }
  const FileRow& At(int row) const;
  void SetKey(int row, const std::string& key);
  void SetName(int row, const QString& name);
  void SetImage(int row, int image, const QIcon& icon);

 private:
  struct Entry {
    FileRow row;
    QIcon icon;
    QString sortKeys[5];
  };
  static Entry MakeEntry(const FileRow& row, const QIcon& icon);
  Entry& EntryAt(int row);
  void Changed(int row, int column);

  std::vector<Entry> rows_;
  std::vector<Entry> pending_;
  bool batching_ = false;
};
