// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/publish_queue.h"

#include "shared/string_ops.h"

#include <algorithm>

// Keeps the queue's rows in a vector, in sending order, and their keys in a set, so that a
// duplicate is refused without a walk through the rows. Adding, removing and clearing must change
// both together: a key left behind would keep its path from being queued again. Sorting and type
// changes leave the set alone, since they alter no key.
bool PublishQueue::Add(const QueueEntry& entry) {
  if (!keys_.insert(entry.key).second) return false;
  entries_.push_back(entry);
  return true;
}

void PublishQueue::RemoveRows(std::vector<int> rows) {
  // From the last row to the first, so that the numbers of the rows still to go hold.
  std::sort(rows.begin(), rows.end());
  // A row given twice would also take its successor: {2, 2} would erase row 2 and then old row 3,
  // moved up.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (*it < 0 || *it >= Count()) continue;
    // The key goes first, while the row that holds it still exists.
    keys_.erase(entries_[static_cast<size_t>(*it)].key);
    entries_.erase(entries_.begin() + *it);
  }
}

void PublishQueue::Clear() {
  entries_.clear();
  keys_.clear();
}

void PublishQueue::SetTransferType(const std::vector<int>& rows, const std::string& type) {
  for (int row : rows)
    if (row >= 0 && row < Count()) entries_[static_cast<size_t>(row)].transferType = type;
}

const std::string& ColumnText(const QueueEntry& entry, int column) {
  switch (column) {
    case 1: return entry.localPath;
    case 2: return entry.remotePath;
    case 3: return entry.transferType;
    default: return entry.name;
  }
}

void PublishQueue::SortByColumn(int column, bool ascending) {
  std::stable_sort(entries_.begin(), entries_.end(), [&](const QueueEntry& a, const QueueEntry& b) {
    std::string x = LowerCase(ColumnText(a, column)), y = LowerCase(ColumnText(b, column));
    return ascending ? x < y : y < x;
  });
}
