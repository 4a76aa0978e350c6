// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/ignore_pattern.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* pattern;
  const char* name;
  bool folder;
  bool matches;
};

}  // namespace

// gitignore's rules, one row each: what the pattern is, the name it is asked about, and
// whether it matches.
TEST(IgnorePattern, GitignoreRules) {
  const Case cases[] = {
      // A name without "/" matches at any depth, by the last part only.
      {"secret.txt", "secret.txt", false, true},
      {"secret.txt", "a/b/secret.txt", false, true},
      {"secret.txt", "secret.txt.bak", false, false},
      {"*.psd", "art/cover.psd", false, true},
      {"*.psd", "art/cover.psd/x", false, false},
      {"*.psd", "cover.PSD", false, false},
      // A "/" at the start or in the middle ties it to the site's folder.
      {"/todo.txt", "todo.txt", false, true},
      {"/todo.txt", "docs/todo.txt", false, false},
      {"docs/*.txt", "docs/a.txt", false, true},
      {"docs/*.txt", "docs/more/a.txt", false, false},
      {"docs/*.txt", "x/docs/a.txt", false, false},
      // A trailing "/" matches folders only.
      {"build/", "build", true, true},
      {"build/", "build", false, false},
      {"build/", "src/build", true, true},
      {"/build/", "src/build", true, false},
      // "*" and "?" never match "/".
      {"a*c", "abbbc", false, true},
      {"a*c", "ab/c", false, false},
      {"d/a*c", "d/ab/c", false, false},
      {"?.htm", "a.htm", false, true},
      {"?.htm", "ab.htm", false, false},
      {"d/?x", "d//x", false, false},
      // "**" across folders.
      {"**/logs", "logs", true, true},
      {"**/logs", "a/b/logs", true, true},
      {"**/logs/debug.log", "x/logs/debug.log", false, true},
      {"logs/**", "logs/a/b.log", false, true},
      {"logs/**", "logs", true, false},
      {"a/**/b", "a/b", false, true},
      {"a/**/b", "a/x/y/b", false, true},
      {"a/**/b", "a/xb", false, false},
      {"a**b", "a/b", false, false},  // "**" not between "/" is "*"
      {"a**b", "axxb", false, true},
      {"**", "any/thing/at/all", false, true},
      // Classes.
      {"[abc].htm", "b.htm", false, true},
      {"[abc].htm", "d.htm", false, false},
      {"[a-c]x", "cx", false, true},
      {"[!a-c]x", "cx", false, false},
      {"[^a-c]x", "dx", false, true},
      {"[]]x", "]x", false, true},
      {"[a-]x", "-x", false, true},
      {"[[:digit:]]*.log", "7days.log", false, true},
      {"[[:digit:]]*.log", "days.log", false, false},
      {"[[:upper:][:digit:]]", "Q", false, true},
      {"[\\]]", "]", false, true},
      {"a[/]b", "a/b", false, false},
      {"[abc", "a", false, false},          // an unclosed class is no pattern git could use
      {"[[:nosuch:]]", "a", false, false},  // nor an unknown class name
      // Escapes.
      {"\\#hash", "#hash", false, true},
      {"\\!bang", "!bang", false, true},
      {"a\\*b", "a*b", false, true},
      {"a\\*b", "axb", false, false},
      {"trailing\\ ", "trailing ", false, true},
      {"trailing  ", "trailing", false, true},
      {"lone\\", "lone", false, false},
      // Negation matches as the pattern does; the caller turns it round.
      {"!keep.htm", "keep.htm", false, true},
  };
  for (const Case& c : cases) {
    auto pattern = IgnorePattern::Parse(c.pattern);
    ASSERT_TRUE(pattern) << c.pattern;
    EXPECT_EQ(pattern->Matches(c.name, c.folder), c.matches) << c.pattern << " on " << c.name;
  }
  EXPECT_TRUE(IgnorePattern::Parse("!keep.htm")->negated());
  EXPECT_FALSE(IgnorePattern::Parse("\\!keep.htm")->negated());
  for (const char* none : {"", "# a comment", "   ", "\r", "/", "!"}) EXPECT_FALSE(IgnorePattern::Parse(none)) << none;
}

// The patterns that make a backtracking matcher take exponential time are answered at
// once (the time is not asserted here: a slow run shows in the suite's total).
TEST(IgnorePattern, NoBacktrackingBlowUp) {
  std::string name(4000, 'a');
  auto stars = IgnorePattern::Parse("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*ab");
  auto folders = IgnorePattern::Parse("**/a/**/a/**/a/**/a/**/a/**/a/**/b");
  ASSERT_TRUE(stars && folders);
  EXPECT_FALSE(stars->Matches(name, false));
  std::string deep;
  for (int i = 0; i < 500; ++i) deep += "a/";
  deep += "c";
  EXPECT_FALSE(folders->Matches(deep, false));
  EXPECT_TRUE(folders->Matches(deep.substr(0, deep.size() - 1) + "b", false));
}
