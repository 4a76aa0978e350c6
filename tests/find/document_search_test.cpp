// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find/document_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Searches a text handed over piece by piece through a callback and compares the hits with those
// of a matcher given the whole text. Reader owns the text and notes the range of each read before
// answering it, so a test can check both where a hit lies and how much was read to find it.
// Offsets count bytes from the start of the whole text, whatever window they were found in.
struct Reader {
  explicit Reader(std::string text) : text(std::move(text)) {}
  ReadDocumentRange Fn() {
    // The function holds a pointer to this Reader, so the Reader must outlive it. Ranges leave out
    // their end: 5 to 7 gives two bytes.
    return [this](int64_t from, int64_t to) {
      reads.emplace_back(from, to);
      return text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    };
  }
  int64_t Size() const { return static_cast<int64_t>(text.size()); }
  std::string text;
  std::vector<std::pair<int64_t, int64_t>> reads;
};

}  // namespace

// Windows as small as one byte cut the text inside characters and inside hits; every hit
// must still be found exactly where a search of the whole text finds it.
TEST(FindInDocument, WindowsFindWhatTheWholeTextHolds) {
  const std::string text = "ÉÉ café xCAFÉ\r\nstraße STRASSE ẞ cafés ΣΊΣΥΦΟΣ tdx td TD";
  const SearchQuery queries[] = {
      {"café", false, false, false}, {"STRASSE", false, false, false}, {"ss", false, false, false},
      {"café", false, true, false},  {"TD", true, false, false},       {"σίσυφος", false, false, false},
      {"td", false, true, false},    {"c[aä]f", false, false, true},
  };
  for (const SearchQuery& query : queries) {
    CompiledSearch compiled = CompileSearch(query);
    ASSERT_TRUE(compiled.matcher);
    for (int64_t window : {1, 3, 7, 4096}) {
      std::vector<std::pair<int64_t, int64_t>> expected, got;
      TextMatch match;
      // Each search starts where the last hit ended. That ends the loop only because none of these
      // queries can match nothing.
      for (size_t from = 0; compiled.matcher->Find(text, from, std::string::npos, match) == MatchStatus::Found;
           from = match.at + match.length)
        expected.emplace_back(match.at, match.length);
      Reader reader(text);
      for (int64_t from = 0;;) {
        DocumentHit hit = FindInDocument(*compiled.matcher, reader.Fn(), reader.Size(), from, window);
        if (hit.status != MatchStatus::Found) break;
        got.emplace_back(hit.at, hit.length);
        // hit.match counts within hit.text, hit.at within the whole text; both must name the same
        // bytes.
        EXPECT_EQ(hit.text.substr(hit.match.at, hit.match.length), text.substr(hit.at, hit.length));
        from = hit.at + hit.length;
      }
      EXPECT_EQ(got, expected) << query.text << " in windows of " << window;
      // Two empty lists would be equal too, and prove nothing.
      EXPECT_FALSE(expected.empty()) << query.text;
    }
  }
}

TEST(FindInDocument, ReadsLittleForAHitNearby) {
  Reader reader("near td" + std::string(1 << 20, 'x') + " td");
  CompiledSearch compiled = CompileSearch({"TD", false, false, false});
  DocumentHit hit = FindInDocument(*compiled.matcher, reader.Fn(), reader.Size(), 0);
  EXPECT_EQ(hit.at, 5);
  // The list of reads grows over all calls, so it is checked before the next search.
  ASSERT_EQ(reader.reads.size(), 1u);
  EXPECT_LT(reader.reads[0].second - reader.reads[0].first, 10000);
  hit = FindInDocument(*compiled.matcher, reader.Fn(), reader.Size(), 6);
  EXPECT_EQ(hit.at, reader.Size() - 2) << "and the far one in growing windows";
  // Starting on the last byte leaves only the "d" of the final "td".
  hit = FindInDocument(*compiled.matcher, reader.Fn(), reader.Size(), reader.Size() - 1);
  EXPECT_EQ(hit.status, MatchStatus::NotFound);
}
