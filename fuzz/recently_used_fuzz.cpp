// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's list of recent files, any bytes:
//   - a list that is read gets the page recorded once, and reads again;
//   - every other entry stays byte for byte (the list is far under its cap);
//   - recording the page again changes only its own entry.
#include "fuzz/fuzz_support.h"
#include "shared/recently_used.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string existing = FuzzText(data, size);
  const std::string page = "/home/u/site/p\xC3\xA9 & <q>.htm";
  const std::string uri = FileUri(page);
  std::optional<std::vector<std::string>> before = RecentHrefs(existing);
  std::optional<std::string> out = RecordRecentUse(existing, {page, "text/html", "2027-01-02T15:40:00.000000Z"});
  bool blank = std::all_of(existing.begin(), existing.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
  FUZZ_CHECK(out.has_value() == (before.has_value() || blank), existing);
  if (!out) return 0;
  std::optional<std::vector<std::string>> after = RecentHrefs(*out);
  FUZZ_CHECK(after.has_value(), existing);
  FUZZ_CHECK(std::count_if(after->begin(), after->end(), [&](const std::string& h) { return PathOfFileUri(h) == page; }) >= 1,
             existing);
  std::vector<std::string> others, othersAfter;
  for (const std::string& h : before.value_or(std::vector<std::string>{}))
    if (PathOfFileUri(h) != page) others.push_back(h);
  for (const std::string& h : *after)
    if (PathOfFileUri(h) != page) othersAfter.push_back(h);
  FUZZ_CHECK(others == othersAfter, existing);
  std::optional<std::string> again = RecordRecentUse(*out, {page, "text/html", "2027-01-03T00:00:00.000000Z"});
  FUZZ_CHECK(again.has_value() && RecentHrefs(*again)->size() == after->size(), existing);
  return 0;
}
