// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <utility>
#include <vector>

// What changed between the names a list shows (the file list's files, a tree node's
// folders) and the folder's listing now, so that the list takes only the difference and
// keeps its selection and its place.
struct ListingChanges {
  std::vector<int> removed;  // rows whose names the listing no longer has, ascending
  // The names the list lacks, in the listing's order, each with its place: the number of
  // the list's remaining rows that stay before it. A new name goes before the first
  // remaining row that comes after it in the listing, so a list in the listing's order
  // stays in it.
  std::vector<std::pair<std::string, int>> added;
  bool Empty() const { return removed.empty() && added.empty(); }
};

ListingChanges CompareListing(const std::vector<std::string>& shown, const std::vector<std::string>& listed);
