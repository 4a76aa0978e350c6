// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "publisher/publish_profile.h"

#include <string>
#include <unordered_set>
#include <vector>

// The publish queue in its current row order (the order the upload sends it in).
class PublishQueue {
 public:
  // False, and nothing added, when an entry with the same key is queued.
  bool Add(const QueueEntry& entry);
  void RemoveRows(std::vector<int> rows);
  void Clear();
  void SetTransferType(const std::vector<int>& rows, const std::string& type);
  // Columns 0 "File", 1 "Local FileName", 2 "Remote FileName", 3 "Transfer Type",
  // compared as the list shows them, ignoring letter case.
  void SortByColumn(int column, bool ascending);

  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  const QueueEntry& At(int row) const { return entries_[static_cast<size_t>(row)]; }
  const std::vector<QueueEntry>& Entries() const { return entries_; }
  bool Contains(const std::string& key) const { return keys_.count(key) > 0; }

 private:
  std::vector<QueueEntry> entries_;
  std::unordered_set<std::string> keys_;
};

// The text of a queue row's column.
const std::string& ColumnText(const QueueEntry& entry, int column);
