// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find/text_matcher.h"

#include "editor/find/case_fold.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Hit {
  long at;  // -1: none
  size_t length;
};

Hit FindFrom(const SearchQuery& query, const std::string& text, size_t from = 0) {
  CompiledSearch compiled = CompileSearch(query);
  EXPECT_TRUE(compiled.matcher) << compiled.error;
  if (!compiled.matcher) return {-2, 0};
  TextMatch match;
  MatchStatus status = compiled.matcher->Find(text, from, std::string::npos, match);
  EXPECT_NE(status, MatchStatus::TooComplex);
  if (status != MatchStatus::Found) return {-1, 0};
  return {static_cast<long>(match.at), match.length};
}

SearchQuery Plain(std::string text, bool matchCase = false, bool wholeWord = false) {
  return {std::move(text), matchCase, wholeWord, false};
}
SearchQuery Regex(std::string text, bool matchCase = false, bool wholeWord = false) {
  return {std::move(text), matchCase, wholeWord, true};
}

}  // namespace

// Hits are byte offsets into the UTF-8 text, as the editor counts; folding may change a
// character's length, and a hit inside the fold of one character is no hit.
TEST(PlainFind, FoldsLetterCaseByUnicode) {
  struct Case {
    const char* text;
    const char* find;
    size_t from;
    long at;
    size_t length;
  } cases[] = {
      {"Le CAFÉ", "café", 0, 3, 5},
      {"caf\xC3\xA9 CAF\xC3\x89", "CAFÉ", 1, 6, 5},
      {"Straße", "STRASSE", 0, 0, 7},
      {"STRASSE", "straße", 0, 0, 7},
      {"die STRAẞE", "straße", 0, 4, 8},                 // ẞ is three bytes, its fold "ss" two
      {"xß", "s", 0, -1, 0},                              // half of the "ss" that ß folds to
      {"xßs", "s", 0, 3, 1},
      {"İstanbul", "i̇stanbul", 0, 0, 9},                 // İ folds to i and a combining dot
      {"İ", "i", 0, -1, 0},
      {"a\xE2\x84\xAA" "b", "K", 0, 1, 3},                // the Kelvin sign folds to k
      {"ΣΊΣΥΦΟΣ", "σίσυφος", 0, 0, 14},                  // final sigma folds like sigma
      {"x\xEF\xAC\x83x", "FFI", 0, 1, 3},                 // the ligature ﬃ is three letters
      {"x\xEF\xAC\x83x", "f", 0, -1, 0},
      {"é é É", "é", 1, 3, 2},
      {"a\r\nCAFÉ", "café", 0, 3, 5},
      {"no hit here", "café", 0, -1, 0},
  };
  for (const Case& c : cases) {
    Hit hit = FindFrom(Plain(c.find), c.text, c.from);
    EXPECT_EQ(hit.at, c.at) << c.text << " / " << c.find;
    EXPECT_EQ(hit.length, c.length) << c.text << " / " << c.find;
  }
}

TEST(PlainFind, MatchCaseAndWholeWords) {
  struct Case {
    SearchQuery query;
    const char* text;
    long at;
  } cases[] = {
      {Plain("café", true), "CAFÉ café", 6},
      {Plain("CAFÉ", true), "café", -1},
      {Plain("café", false, true), "cafés café", 7},
      {Plain("café", false, true), "«CAFÉ»", 2},          // guillemets are no letters
      {Plain("cafe", false, true), "écafe cafe", 7},      // é is a letter
      {Plain("td", false, true), "<td>tdx</TD>", 1},
      {Plain("<td", false, true), "x<td>", 1},            // "<" needs no boundary before it
      {Plain("TD"), "a td b", 2},
      {Plain("TD", true), "a td b", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(FindFrom(c.query, c.text).at, c.at) << c.query.text << " in " << c.text;
}

TEST(PlainFind, AllHitsInOrderWithoutOverlap) {
  CompiledSearch compiled = CompileSearch(Plain("aa"));
  std::vector<size_t> at;
  compiled.matcher->ForEach("aaaaa AA ßAA", [&](const TextMatch& m) {
    at.push_back(m.at);
    return true;
  });
  EXPECT_EQ(at, (std::vector<size_t>{0, 2, 6, 11}));
}

TEST(FoldedText, MapsEveryCharacterBoundaryBack) {
  std::string text = "aẞbİcß\xE2\x84\xAA" "d\xFF" "e";  // \xFF is no UTF-8: kept as it is
  FoldedText folded(text);
  EXPECT_EQ(folded.Text(), "assbi\xCC\x87" "cssk" "d\xFF" "e");
  struct Case {
    size_t folded, original;
  } cases[] = {{0, 0}, {1, 1}, {2, FoldedText::npos}, {3, 4}, {4, 5}, {5, FoldedText::npos}, {7, 7},
               {8, 8}, {9, FoldedText::npos}, {10, 10}, {11, 13}, {12, 14}, {13, 15}, {14, 16}};
  for (const Case& c : cases) EXPECT_EQ(folded.OriginalOffset(c.folded), c.original) << c.folded;
}

TEST(RegexFind, PatternsInUtf8WithLineEnds) {
  struct Case {
    SearchQuery query;
    const char* text;
    long at;
    size_t length;
  } cases[] = {
      {Regex("c[aä]f"), "CÄF", 0, 4},
      {Regex("é+"), "xéééx", 1, 6},
      {Regex("^td"), "xtd\r\ntd", 5, 2},                  // ^ after CR LF
      {Regex("td$"), "td\rx", 0, 2},                      // $ before a lone CR
      {Regex("a.c"), "a\nc abc", 4, 3},                   // "." stops at line ends
      {Regex("\\bcat\\b"), "concat cat", 7, 3},
      {Regex("cat", false, true), "concat cat", 7, 3},    // Match Whole Word as well
      {Regex("\\w+", true), "«Grüße»", 2, 7},             // \w knows Unicode letters
      {Regex("a*"), "baa", 1, 2},                          // an empty hit is never one
      {Regex("x*"), "abc", -1, 0},
      {Regex("(*CRLF)a|b"), "cb", 1, 1},                  // settings that must come first
      {Regex("(?x) b # a comment"), "ab", 1, 1},
      {Regex("\\Qa(b"), "xa(b", 1, 3},
      {Regex("TD", true), "td", -1, 0},
      {Regex("(?i)TD", true), "td", 0, 2},
  };
  for (const Case& c : cases) {
    Hit hit = FindFrom(c.query, c.text);
    EXPECT_EQ(hit.at, c.at) << c.query.text << " in " << c.text;
    EXPECT_EQ(hit.length, c.length) << c.query.text << " in " << c.text;
  }
}

TEST(RegexFind, GroupsAndExactMatches) {
  CompiledSearch compiled = CompileSearch(Regex("(\\w+)@(\\w+)?(x)?"));
  ASSERT_TRUE(compiled.matcher);
  EXPECT_EQ(compiled.matcher->GroupCount(), 3);
  std::string text = "mail: anna@home now";
  TextMatch match;
  ASSERT_EQ(compiled.matcher->Find(text, 0, std::string::npos, match), MatchStatus::Found);
  ASSERT_EQ(match.groups.size(), 4u);
  EXPECT_EQ(text.substr(match.groups[1].first, match.groups[1].second), "anna");
  EXPECT_EQ(text.substr(match.groups[2].first, match.groups[2].second), "home");
  EXPECT_EQ(match.groups[3].first, std::string::npos) << "a group that took no part";
  EXPECT_TRUE(compiled.matcher->MatchesExactly(text, 6, 9, match));
  EXPECT_FALSE(compiled.matcher->MatchesExactly(text, 6, 4, match));
  EXPECT_FALSE(compiled.matcher->MatchesExactly(text, 7, 7, match)) << "the hit at 7 is longer";
}

TEST(RegexFind, BadPatternsSayWhatIsWrong) {
  struct Case {
    const char* pattern;
    const char* says;
  } cases[] = {
      {"(td", "missing closing parenthesis (at the end)"},
      {"[a", "missing terminating ] for character class (at the end)"},
      {"a{2,1}", "numbers out of order in {} quantifier (at character 6)"},
      {"*a", "quantifier does not follow a repeatable item (at character 1)"},
      {"éé[z-a]", "range out of order in character class (at character 6)"},  // counted in characters
      {"a\\", "\\ at end of pattern (at the end)"},
  };
  for (const Case& c : cases) {
    CompiledSearch compiled = CompileSearch(Regex(c.pattern));
    EXPECT_FALSE(compiled.matcher) << c.pattern;
    EXPECT_EQ(compiled.error, c.says) << c.pattern;
  }
  EXPECT_EQ(CompileSearch(Plain("")).error, "There is nothing to find.");
  EXPECT_EQ(BadPatternMessage("missing )"), "The regular expression is not valid: missing ).");
}

// Nested repeats try ever more ways at each place; the search gives up instead of freezing.
TEST(RegexFind, GivesUpOnExpressionsThatNeverEnd) {
  std::string text = "x " + std::string(40, 'a') + "b";
  CompiledSearch nested = CompileSearch(Regex("(a+)+$"));
  TextMatch match;
  EXPECT_EQ(nested.matcher->Find(text, 0, std::string::npos, match), MatchStatus::TooComplex);
  EXPECT_EQ(nested.matcher->ForEach(text, [](const TextMatch&) { return true; }), MatchStatus::TooComplex);
  // Cheap at each place but tried at very many: the time budget ends it (none at all here).
  std::string words;
  for (int i = 0; i < 20000; ++i) words += "abc ";
  CompiledSearch quick = CompileSearch(Regex("[a-z]+[0-9]"), std::chrono::milliseconds(0));
  EXPECT_EQ(quick.matcher->Find(words, 0, std::string::npos, match), MatchStatus::TooComplex);
  CompiledSearch budgeted = CompileSearch(Regex("[a-z]+[0-9]"));
  EXPECT_EQ(budgeted.matcher->Find(words, 0, std::string::npos, match), MatchStatus::NotFound);
}
