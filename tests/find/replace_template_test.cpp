// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find/replace_template.h"

#include <gtest/gtest.h>

// Parses a replacement into a template, expands it for one match, and applies it to every hit in a
// text. Parse is told how many groups the expression has, so a reference to a group that is not
// there is refused before any text changes; Literal takes the characters as they are. The line end
// for \n is passed in by the caller, who can get it from LineEndOf.
TEST(ReplaceTemplate, GroupsEscapesAndLineEnds) {
  std::string text = "say hello world";
  CompiledSearch compiled = CompileSearch({"(\\w+) (\\w+)(!)?", true, false, true});
  ASSERT_TRUE(compiled.matcher);
  TextMatch match;
  // Starting at 4 skips "say ", so \1 is "hello" and \2 is "world". The optional third group
  // matches nothing, yet still counts as a group.
  ASSERT_EQ(compiled.matcher->Find(text, 4, std::string::npos, match), MatchStatus::Found);
  struct Case {
    const char* replacement;
    const char* gives;
  } cases[] = {
      {"\\2 \\1", "world hello"},
      {"[\\0]", "[hello world]"},
      {"\\12", "hello2"},            // one digit: group 1, then "2"
      {"<\\3>", "<>"},               // a group that took no part
      {"a\\nb", "a\r\nb"},
      {"a\\tb", "a\tb"},
      {"\\\\1", "\\1"},
      {"$& costs $5", "$& costs $5"},
      {"\\$\\&\\é", "$&é"},
      {"end\\", "end\\"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string error;
    auto parsed = ReplaceTemplate::Parse(c.replacement, compiled.matcher->GroupCount(), error);
    ASSERT_TRUE(parsed) << c.replacement << ": " << error;
    // The match holds offsets, not characters, so Expand needs the very text that was searched.
    EXPECT_EQ(parsed->Expand(text, match, "\r\n"), c.gives) << c.replacement;
  }
}

TEST(ReplaceTemplate, RefusesGroupsTheExpressionLacks) {
  struct Case {
    const char* replacement;
    int groups;
    const char* error;
  } cases[] = {
      {"\\3", 2, "The replacement uses \\3, but the expression has only 2 groups."},
      {"x\\2", 1, "The replacement uses \\2, but the expression has only 1 group."},
      {"\\1", 0, "The replacement uses \\1, but the expression has no groups."},
  };
  for (const Case& c : cases) {
    std::string error;
    // On refusal the result is empty and the reason is in error.
    EXPECT_FALSE(ReplaceTemplate::Parse(c.replacement, c.groups, error));
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  // \0 is the whole hit and is there even when the expression has no groups.
  EXPECT_TRUE(ReplaceTemplate::Parse("\\0", 0, error));
}

TEST(ReplaceTemplate, LiteralKeepsEveryCharacter) {
  ReplaceTemplate literal = ReplaceTemplate::Literal("\\1 $& \\n");
  // A line end is passed, but the \n of a literal stays a backslash and an "n".
  EXPECT_EQ(literal.Expand("x", {0, 1, {{0, 1}}}, "\n"), "\\1 $& \\n");
}

TEST(ReplaceEveryHit, ReplacesEachHitOnceAndCounts) {
  struct Case {
    SearchQuery query;
    const char* replacement;
    const char* text;
    const char* gives;
    size_t count;
  } cases[] = {
      {{"t(d)", false, false, true}, "T\\1", "td TD tdx", "Td TD Tdx", 3},
      {{"^", false, false, true}, "> ", "a\nb", "a\nb", 0},        // empty hits replace nothing
      {{"^(.)", false, false, true}, "> \\1", "a\nb", "> a\n> b", 2},
      {{"(\\w+)$", false, false, true}, "\\1;\\n", "a\nb", "a;\n\nb;\n", 2},  // \n as the text's LF
      {{"café", false, false, false}, "tea", "CAFÉ, Café", "tea, tea", 2},
      {{"aa", false, false, false}, "a", "aaaaa", "aaa", 2},
  };
  // Hits are taken from the original text and never from what was put in: "aaaaa" has hits at 0
  // and 2 and one letter left over, which gives "aaa" and a count of 2.
  for (const Case& c : cases) {
    CompiledSearch compiled = CompileSearch(c.query);
    ASSERT_TRUE(compiled.matcher) << compiled.error;
    std::string error;
    // Both branches give the type Parse returns, so the literal is wrapped to fit and one check
    // serves both.
    auto with = c.query.regex ? ReplaceTemplate::Parse(c.replacement, compiled.matcher->GroupCount(), error)
                              : ReplaceTemplate::Literal(c.replacement);
    ASSERT_TRUE(with) << error;
    ReplacedText replaced = ReplaceEveryHit(c.text, *compiled.matcher, *with, LineEndOf(c.text));
    EXPECT_EQ(replaced.text, c.gives) << c.query.text;
    EXPECT_EQ(replaced.count, c.count) << c.query.text;
  }
}

TEST(ReplaceEveryHit, LeavesTheTextAsItWasWhenTheExpressionGivesUp) {
  CompiledSearch nested = CompileSearch({"(a+)+$", false, false, true});
  // The first "aab " passes without a hit; the run of 40 before the "b" makes the matcher give up.
  // The caller then gets the whole text back with a count of 0, not a part of it.
  std::string text = "aab " + std::string(40, 'a') + "b";
  ReplacedText replaced = ReplaceEveryHit(text, *nested.matcher, ReplaceTemplate::Literal("x"), "\r\n");
  EXPECT_EQ(replaced.status, MatchStatus::TooComplex);
  EXPECT_EQ(replaced.text, text);
  EXPECT_EQ(replaced.count, 0u);
}

TEST(LineEndOf, FollowsTheText) {
  EXPECT_EQ(LineEndOf("a\nb\n"), "\n");
  // The CR LF comes first here and wins over the later LF.
  EXPECT_EQ(LineEndOf("a\r\nb\n"), "\r\n");
  // A text without line ends gets CR LF.
  EXPECT_EQ(LineEndOf("one line"), "\r\n");
}
