// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/file_list_model.h"

#include "shared/translation.h"

#include <algorithm>
#include <numeric>

namespace {

// Keeps the rows in two stretches: rows_, which the views know about, and pending_, which collects
// rows added during a batch until Flush announces them in one insertion. Row numbers run on from
// the first into the second, so At and the setters reach a waiting row, while rowCount and data
// answer for rows_ alone. Sorting, inserting and removing flush first, because they work on rows_
// only. Each entry also carries lower-case copies of its five texts for sorting, which must follow
// every change of a text. Keys are not checked for duplicates here.
const char* const kHeaders[5] = {TR_MARK("FileList", "Name"), TR_MARK("FileList", "Size"), TR_MARK("FileList", "Type"),
                                  TR_MARK("FileList", "Modified"), TR_MARK("FileList", "Published")};

// Any column outside 1 to 4 gives the name. The reference points into the row and lasts only as
// long as it does.
const QString& Column(const FileRow& row, int column) {
  switch (column) {
    case 1: return row.size;
    case 2: return row.type;
    case 3: return row.modified;
    case 4: return row.published;
    default: return row.name;
  }
}

}  // namespace

FileListModel::Entry FileListModel::MakeEntry(const FileRow& row, const QIcon& icon) {
  Entry entry{row, icon, {}};
  // Lowered once per entry, as a sort compares the same text many times.
  for (int c = 0; c < 5; ++c) entry.sortKeys[c] = Column(row, c).toLower();
  return entry;
}

int FileListModel::rowCount(const QModelIndex& parent) const {
  // Waiting rows are left out: a view must not see a row before beginInsertRows has announced it.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FileListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 5; }

QVariant FileListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const Entry& entry = rows_[static_cast<size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return Column(entry.row, index.column());
    case Qt::DecorationRole: return index.column() == 0 ? QVariant(entry.icon) : QVariant();
    case Qt::ToolTipRole: return index.column() == 0 ? QVariant(QString::fromStdString(entry.row.key)) : QVariant();
    default: return {};
  }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 4) return {};
  return QString::fromStdString(Tr("FileList", kHeaders[section]));
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const {
  // The invalid index is the empty area of the view. Drops are accepted there, not on single rows.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
  if (index.column() == 0) f |= Qt::ItemIsEditable;
  return f;
}

void FileListModel::sort(int column, Qt::SortOrder order) {
  Flush();
  if (column < 0 || column > 4 || rows_.empty()) return;
  // Must be sent before any row moves, so that views can prepare their stored indexes.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<int> sequence(rows_.size());
  std::iota(sequence.begin(), sequence.end(), 0);
  // Sorts row numbers instead of entries. Equal texts keep their order, so sorting by name and
  // then by type leaves the names ordered within each type; descending swaps the operands, which
  // keeps ties in place too.
  std::stable_sort(sequence.begin(), sequence.end(), [&](int a, int b) {
    const QString& x = rows_[static_cast<size_t>(a)].sortKeys[column];
    const QString& y = rows_[static_cast<size_t>(b)].sortKeys[column];
    return order == Qt::AscendingOrder ? x < y : y < x;
  });
  // The inverse of sequence, from old row to new. With sequence {2, 0, 1}, old row 2 becomes 0,
  // row 0 becomes 1 and row 1 becomes 2.
  std::vector<int> newRow(rows_.size());
  std::vector<Entry> sorted;
  sorted.reserve(rows_.size());
  for (size_t i = 0; i < sequence.size(); ++i) {
    newRow[static_cast<size_t>(sequence[i])] = static_cast<int>(i);
    sorted.push_back(std::move(rows_[static_cast<size_t>(sequence[i])]));
  }
  rows_ = std::move(sorted);
  // Moves the persistent indexes along, so selection and current row stay with their files and not
  // with their row numbers.
  QModelIndexList from = persistentIndexList(), to;
  for (const QModelIndex& index : from) to << this->index(newRow[static_cast<size_t>(index.row())], index.column());
  changePersistentIndexList(from, to);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FileListModel::Clear() {
  beginResetModel();
  rows_.clear();
  pending_.clear();
  endResetModel();
}

void FileListModel::Flush() {
  if (pending_.empty()) return;
  int first = static_cast<int>(rows_.size());
  // The last row is inclusive: 5 waiting rows after 100 are announced as 100 to 104. The early
  // return above avoids an empty range, which Qt does not allow.
  beginInsertRows({}, first, first + static_cast<int>(pending_.size()) - 1);
  for (Entry& entry : pending_) rows_.push_back(std::move(entry));
  pending_.clear();
  endInsertRows();
}

void FileListModel::EndBatch() {
  batching_ = false;
  Flush();
}

void FileListModel::Add(const FileRow& row, const QIcon& icon) {
  pending_.push_back(MakeEntry(row, icon));
  // Outside a batch the row passes through pending_ and reaches the views at once.
  if (!batching_) Flush();
}

void FileListModel::Insert(int at, const std::vector<std::pair<FileRow, QIcon>>& rows) {
  Flush();
  if (rows.empty()) return;
  // A position past the end appends. Flushing first makes `at` count the waiting rows as well.
  at = std::clamp(at, 0, static_cast<int>(rows_.size()));
  beginInsertRows({}, at, at + static_cast<int>(rows.size()) - 1);
  std::vector<Entry> entries;
  entries.reserve(rows.size());
  for (const auto& [row, icon] : rows) entries.push_back(MakeEntry(row, icon));
  rows_.insert(rows_.begin() + at, std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
  endInsertRows();
}

void FileListModel::Update(int row, const FileRow& values, const QIcon& icon) {
  if (row < 0 || row >= Count()) return;
  EntryAt(row) = MakeEntry(values, icon);
  // Views do not know a waiting row yet, so its change needs no signal; Flush will deliver the new
  // values.
  if (row < static_cast<int>(rows_.size())) emit dataChanged(index(row, 0), index(row, 4));
}

void FileListModel::Remove(int row) {
  // Makes a waiting row removable. Row numbers do not shift, since waiting rows already counted
  // after the others.
  Flush();
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  beginRemoveRows({}, row, row);
  rows_.erase(rows_.begin() + row);
  endRemoveRows();
}

FileListModel::Entry& FileListModel::EntryAt(int row) {
  size_t r = static_cast<size_t>(row);
  // Callers check the row against Count() first. With 100 rows in rows_, row 102 is pending_[2].
  return r < rows_.size() ? rows_[r] : pending_[r - rows_.size()];
}

const FileRow& FileListModel::At(int row) const {
  // A row out of range gives this shared empty row, so callers always get a valid reference.
  static const FileRow none;
  if (row < 0 || row >= Count()) return none;
  return const_cast<FileListModel*>(this)->EntryAt(row).row;
}

void FileListModel::Changed(int row, int column) {
  if (row < static_cast<int>(rows_.size())) emit dataChanged(index(row, column), index(row, column));
}

void FileListModel::SetKey(int row, const std::string& key) {
  if (row < 0 || row >= Count()) return;
  EntryAt(row).row.key = key;
  // The key shows only as the tooltip of column 0.
  Changed(row, 0);
}

void FileListModel::SetName(int row, const QString& name) {
  if (row < 0 || row >= Count()) return;
  Entry& entry = EntryAt(row);
  entry.row.name = name;
  // Without this, the next sort would still place the row by its old name.
  entry.sortKeys[0] = name.toLower();
  Changed(row, 0);
}

void FileListModel::SetImage(int row, int image, const QIcon& icon) {
  if (row < 0 || row >= Count()) return;
  Entry& entry = EntryAt(row);
  entry.row.image = image;
  entry.icon = icon;
  Changed(row, 0);
}
