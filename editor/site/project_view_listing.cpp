// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/project_view_listing.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

ListingChanges CompareListing(const std::vector<std::string>& shown, const std::vector<std::string>& listed) {
  std::unordered_map<std::string_view, int> place;  // a listed name's index in the listing
  place.reserve(listed.size());
  for (size_t i = 0; i < listed.size(); ++i) place.emplace(listed[i], static_cast<int>(i));
  ListingChanges changes;
  std::unordered_set<std::string_view> kept;
  // The highest listing index among the remaining rows up to each one: the first remaining
  // row after a new name in the listing is the first whose running highest lies beyond it.
  std::vector<int> highest;
  for (size_t row = 0; row < shown.size(); ++row) {
    auto it = place.find(shown[row]);
    if (it == place.end()) {
      changes.removed.push_back(static_cast<int>(row));
      continue;
    }
    kept.insert(shown[row]);
    highest.push_back(std::max(highest.empty() ? -1 : highest.back(), it->second));
  }
  for (size_t i = 0; i < listed.size(); ++i) {
    if (kept.count(listed[i])) continue;
    int at = static_cast<int>(std::upper_bound(highest.begin(), highest.end(), static_cast<int>(i)) - highest.begin());
    changes.added.emplace_back(listed[i], at);
  }
  return changes;
}
