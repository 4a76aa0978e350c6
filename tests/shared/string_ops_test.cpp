// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/string_ops.h"

#include "shared/event_pump.h"

#include <gtest/gtest.h>

#include <clocale>

#include <chrono>
#include <random>

// Pins down the small text helpers by tables of input and expected result, with the edge cases
// beside the plain ones: empty text, empty search, overlapping hits, NUL bytes and numbers with a
// tail. ReplaceAll is checked in three ways: by fixed cases, against a simple rebuilding version
// on random texts, and on a long run that must let the event pump work. Some tests change state of
// the whole process, the event pump and the number locale, and put it back before they end.
// Positions given by LastPositionOf count from 1, so 0 means not found, and a limit of -1 means no
// limit.
TEST(Strings, LastPositionOf) {
  struct Case {
    const char* text;
    const char* searched;
    int64_t limit;
    int64_t expected;
  } cases[] = {
      {"<a><b>", "<", -1, 4}, {"<a><b>", "<", 3, 1}, {"<a><b>", "<", 0, 0}, {"<a><b>", "<", 4, 4},
      {"aaa", "aa", -1, 2},   {"abc", "x", -1, 0},   {"", "x", -1, 0},      {"abc", "", -1, 0},
      {"abcabc", "abc", 100, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.searched + " / " + std::to_string(c.limit));
    EXPECT_EQ(LastPositionOf(c.text, c.searched, c.limit), c.expected);
  }
}

// The replacement as written: rebuild the text at each hit and resume at the hit, or after
// the replacement when it holds the searched text.
std::string ReplaceAllByRebuilding(std::string text, const std::string& searched, const std::string& repl) {
  // An empty text is found at every position, so the loop below would never end.
  if (searched.empty()) return text;
  bool contains = repl.find(searched) != std::string::npos;
  size_t p = text.find(searched);
  while (p != std::string::npos) {
    text = text.substr(0, p) + repl + text.substr(p + searched.size());
    // With "ab" to "a" in "abb", resuming at the hit finds the newly joined "ab" and gives "a".
    // With "x" to "xx", resuming there would find the same x for ever, so the search goes on after
    // the replacement. An "ab" formed in front of the hit is not seen, which is why "ababab" with
    // "ba" ends as "bababa".
    p = text.find(searched, contains ? p + repl.size() : p);
  }
  return text;
}

TEST(Strings, ReplaceAllCases) {
  struct Case {
    std::string text, searched, replacement, expected;
  } cases[] = {
      {"a\r\nb\r\n", "\r\n", "\n", "a\nb\n"},
      {"xax", "x", "xx", "xxaxx"},
      {"abc", "", "z", "abc"},
      {"abb", "ab", "a", "a"},
      {"aaaa", "aa", "a", "a"},
      {"", "a", "b", ""},
      {"hello", "l", "", "heo"},
      {"ababab", "ab", "ba", "bababa"},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.text + " / " + c.searched + " -> " + c.replacement);
    std::string text = c.text;
    // The function changes its argument and also returns the result, so both are compared.
    EXPECT_EQ(ReplaceAll(text, c.searched, c.replacement), c.expected);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(Strings, ReplaceAllMatchesRebuildingOnRandomTexts) {
  // A fixed seed gives the same texts on every run, so a failure can be repeated. Three letters
  // and short lengths make hits and overlaps common, and a length of 0 brings in the empty search
  // as well.
  std::mt19937 rng(7);
  auto randomText = [&](size_t maxLen) {
    std::string s(rng() % (maxLen + 1), 'a');
    for (char& c : s) c = "abc"[rng() % 3];
    return s;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string text = randomText(20), searched = randomText(3), repl = randomText(4);
    std::string mine = text;
    ReplaceAll(mine, searched, repl);
    ASSERT_EQ(mine, ReplaceAllByRebuilding(text, searched, repl))
        << "text=" << text << " searched=" << searched << " repl=" << repl;
  }
}

TEST(Strings, ReplaceAllLetsEventsRunOnLongRuns) {
  int pumps = 0;
  SetEventPump([&] { ++pumps; });
  std::string text(4'000'000, 'x');
  std::string copy = text;
  // Not asserting a count: only that a long replacement gives the window a turn.
  auto started = std::chrono::steady_clock::now();
  ReplaceAll(copy, "x", "yy");
  // The pump holds a reference to the local counter, so it must be taken away before this test
  // returns.
  SetEventPump(nullptr);
  EXPECT_EQ(copy.size(), 8'000'000u);
  // A fast machine may finish before a turn is due, so the pump is expected to have run only when
  // the work took over 100 ms.
  if (std::chrono::steady_clock::now() - started > std::chrono::milliseconds(100)) {
    EXPECT_GT(pumps, 0);
  }
}

TEST(Strings, CountRepeatCut) {
  // Hits may overlap: "aa" is counted at the first and at the second letter of "aaa".
  EXPECT_EQ(CountOccurrences("aaa", "aa"), 2);
  EXPECT_EQ(CountOccurrences("abc", ""), 0);
  EXPECT_EQ(CountOccurrences("a/b/c", "/"), 2);
  EXPECT_EQ(RepeatText(3, "ab"), "ababab");
  EXPECT_EQ(RepeatText(0, "ab"), "");
  EXPECT_EQ(RepeatText(-2, "ab"), "");
  // Cut first, then trimmed. The length 9 covers five letters, the NUL and three spaces, which a
  // plain literal would lose.
  EXPECT_EQ(CutAtNul(std::string("Arial\0   ", 9)), "Arial");
  EXPECT_EQ(CutAtNul("  Arial  "), "Arial");
  EXPECT_EQ(CutAtNul(std::string("\0x", 2)), "");
}

TEST(Strings, TakeFieldSplitsCommaValues) {
  std::string text = " 10,20, 30";
  // Each call takes the field off the front of the text together with its comma and trims it. The
  // last field has no comma and leaves the text empty, after which further calls give empty
  // fields.
  EXPECT_EQ(TakeField(text, ","), "10");
  EXPECT_EQ(TakeField(text, ","), "20");
  EXPECT_EQ(TakeField(text, ","), "30");
  EXPECT_EQ(text, "");
  EXPECT_EQ(TakeField(text, ","), "");
  EXPECT_EQ(text, "");
}

TEST(Strings, ScramblePasswordIsItsOwnInverseAndStaysStorable) {
  for (std::string password : {"secret", "p@ss w0rd!~", "", "ünïcode", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}) {
    std::string scrambled = ScramblePassword(password);
    EXPECT_EQ(scrambled.size(), password.size());
    EXPECT_EQ(ScramblePassword(scrambled), password);
    // The scrambled text is kept as a store value, and the store cuts values at a NUL and trims
    // the spaces at their ends. Losing one character there would make the password impossible to
    // get back.
    for (char c : scrambled) {
      EXPECT_NE(c, '\0');
      EXPECT_NE(c, '\r');
      EXPECT_NE(c, '\n');
    }
    if (!password.empty()) {
      EXPECT_NE(scrambled.front(), ' ');
      EXPECT_NE(scrambled.back(), ' ');
    }
  }
  EXPECT_NE(ScramblePassword("secret"), "secret");
}

TEST(Strings, PercentOfRoundsHalvesToEven) {
  struct Case {
    int64_t part, whole;
    int expected;
  } cases[] = {{1, 8, 12}, {3, 8, 38}, {1, 200, 0}, {3, 200, 2}, {5, 200, 2}, {1, 3, 33}, {2, 3, 67},
               {0, 10, 0}, {10, 10, 100}, {5, 0, 0}, {3'000'000'000LL, 6'000'000'000LL, 50}};
  for (const auto& c : cases) EXPECT_EQ(PercentOf(c.part, c.whole), c.expected) << c.part << "/" << c.whole;
}

TEST(Strings, RemoveListItem) {
  std::vector<std::string> three{"a", "b", "c"};
  RemoveListItem(three, 1);
  EXPECT_EQ(three, (std::vector<std::string>{"a", "c"}));
  std::vector<std::string> one{"a"};
  RemoveListItem(one, 0);
  // The list never becomes empty: taking out its last item leaves one empty text in its place.
  EXPECT_EQ(one, (std::vector<std::string>{""}));
}

TEST(Strings, TextToBoolAndNumbers) {
  EXPECT_EQ(TextToBool("True"), true);
  EXPECT_EQ(TextToBool("false"), false);
  EXPECT_EQ(TextToBool("TRUE"), true);
  EXPECT_EQ(TextToBool("0"), false);
  EXPECT_EQ(TextToBool("-1"), true);
  // No value is different from false, so a caller can use its own default when a text is empty or
  // is no yes-or-no value.
  EXPECT_EQ(TextToBool(""), std::nullopt);
  EXPECT_EQ(TextToBool("yes"), std::nullopt);
  EXPECT_EQ(NumberPrefix("2955"), 2955);
  // The number at the front is rounded, not cut, and whatever follows it is ignored; without a
  // number the result is 0.
  EXPECT_EQ(NumberPrefix("120.6"), 121);
  EXPECT_EQ(NumberPrefix(""), 0);
  EXPECT_EQ(NumberPrefix("12px"), 12);
  EXPECT_EQ(NumberPrefix("abc"), 0);
}

// A program in German has the desktop's number format (a decimal comma) set: numbers the
// store and the profile files hold are read as written all the same.
TEST(Strings, NumbersReadTheSameInAGermanLocale) {
  // Copied into a string because a later setlocale call may overwrite the text that the returned
  // pointer leads to.
  std::string before = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale (scripts/setup-deps makes it)";
  // If the locale were followed, "120.6" would stop at the point and give 120, not 121. The
  // results are taken first and checked after the old locale is back.
  int64_t decimal = NumberPrefix("120.6"), comma = NumberPrefix("2,5");
  std::optional<bool> zero = TextToBool("0.0");
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_EQ(decimal, 121);
  EXPECT_EQ(comma, 2);
  EXPECT_EQ(zero, false);
}
