// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/project_view_listing.h"

#include <gtest/gtest.h>

TEST(CompareListing, TakesOnlyTheDifferenceAndPlacesNewNamesInTheListingsOrder) {
  using Added = std::vector<std::pair<std::string, int>>;
  struct Case {
    const char* what;
    std::vector<std::string> shown, listed;
    std::vector<int> removed;
    Added added;
  } cases[] = {
      {"nothing changed", {"a", "b"}, {"a", "b"}, {}, {}},
      {"an empty list takes all", {}, {"a", "b"}, {}, {{"a", 0}, {"b", 0}}},
      {"all gone", {"a", "b"}, {}, {0, 1}, {}},
      {"a name between two", {"a", "c"}, {"a", "b", "c"}, {}, {{"b", 1}}},
      {"at both ends", {"b"}, {"a", "b", "c"}, {}, {{"a", 0}, {"c", 1}}},
      {"removed and added", {"a", "b", "c"}, {"a", "bb", "c", "d"}, {1}, {{"bb", 1}, {"d", 2}}},
      // A row added out of order (a new file at the end) keeps its place; a new name goes
      // before the first remaining row that comes after it in the listing.
      {"a list out of order", {"b", "d", "a"}, {"a", "b", "c", "d"}, {}, {{"c", 1}}},
      {"a renamed row left in place", {"z", "b"}, {"b", "c", "z"}, {}, {{"c", 0}}},
  };
  for (const Case& c : cases) {
    ListingChanges changes = CompareListing(c.shown, c.listed);
    EXPECT_EQ(changes.removed, c.removed) << c.what;
    EXPECT_EQ(changes.added, c.added) << c.what;
    EXPECT_EQ(changes.Empty(), c.removed.empty() && c.added.empty()) << c.what;
  }
}
