// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list of Find in Site: one row for each page, below it one row for each hit with its
// line number and the line's text ("12: <td>Café</td>"), the hit drawn in bold on a marker
// colour.
#include "editor/find/site_replace.h"
#include "editor/find/site_search.h"

#include <cstdint>
#include <string>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// Hit rows beyond this many are not listed (the pages still are, with their counts).
inline constexpr size_t kListedHitRows = 20000;

QTreeWidget* MakeResultsList(QWidget* parent);
// Adds the page's row and its hit rows, as long as fewer than kListedHitRows are listed;
// `listedHits` counts them.
QTreeWidgetItem* AddPageItem(QTreeWidget* list, const SitePageHits& page, const std::string& shown, size_t& listedHits);
// After a replace: the page's row says what became of it; its hit rows are gone.
void ShowReplaced(QTreeWidgetItem* pageItem, const PageReplaced& page, const std::string& shown);
void ShowLeftOut(QTreeWidgetItem* pageItem, const std::string& shown);

// Where a row leads: a hit row to its hit, a page row to its first hit (or the top).
struct ResultPlace {
  std::string path;
  int64_t line = 1;
  size_t column = 0;
  size_t length = 0;
};
ResultPlace PlaceOf(const QTreeWidgetItem* item);

// "1 hit", "3 hits".
std::string CountOf(size_t count, const std::string& word);

struct SearchTotals {
  bool cancelled = false;
  bool tooComplex = false;
  size_t hits = 0, pages = 0, searched = 0;
  size_t notText = 0, tooLarge = 0, unreadableFolders = 0;
  bool listCut = false;  // not every hit has a row
};
std::string SearchSummary(const SearchTotals& totals);
// `skipped`: the page left out for its unsaved changes, empty for none.
std::string ReplaceSummary(bool cancelled, size_t replaced, size_t pages, size_t failed, const std::string& skipped);
