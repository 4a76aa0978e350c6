// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/command_line.h"

#include <gtest/gtest.h>

using Action = EditorCommandLine::Action;

TEST(CommandLine, EachArgumentIsOnePath) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> paths;
  } cases[] = {
      {{"larkpad"}, {}},
      {{"larkpad", "/web/a b.htm"}, {"/web/a b.htm"}},
      {{"larkpad", "/web/my", "page.htm"}, {"/web/my", "/home/u/page.htm"}},
      {{"larkpad", "rel.htm"}, {"/home/u/rel.htm"}},
      {{"larkpad", "./sub/x.htm"}, {"/home/u/sub/x.htm"}},
      {{"larkpad", "/web/\"quoted\".htm"}, {"/web/\"quoted\".htm"}},
      {{"larkpad", "caf\xE9.htm"}, {"/home/u/caf\xE9.htm"}},  // not valid UTF-8: the bytes stay
      {{"larkpad", "-"}, {"/home/u/-"}},
      {{"larkpad", "--", "--help", "-v"}, {"/home/u/--help", "/home/u/-v"}},
      {{"larkpad", "", "a.htm"}, {"/home/u/a.htm"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.size() > 1 ? c.arguments[1] : "none");
    EditorCommandLine parsed = ParseEditorCommandLine(c.arguments, "/home/u");
    EXPECT_EQ(parsed.action, Action::Run);
    EXPECT_EQ(parsed.paths, c.paths);
  }
  EXPECT_EQ(ParseEditorCommandLine({"larkpad", "a.htm"}, "/").paths, std::vector<std::string>{"/a.htm"});
}

TEST(CommandLine, HelpVersionAndErrors) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    const char* text;  // a piece of what is printed
  } cases[] = {
      {{"larkpad", "--help"}, Action::Help, "Usage: larkpad [options] [FILE...]"},
      {{"larkpad", "-h", "a.htm"}, Action::Help, "--version"},
      {{"larkpad", "--help"}, Action::Help, "1 without a display, 2 for an unknown option"},
      {{"larkpad", "--help"}, Action::Help, "3 when a running editor did not take the file"},
      {{"larkpad", "a.htm", "--version"}, Action::Version, "larkpad 1.45\n"},
      {{"larkpad", "-v"}, Action::Version, "larkpad 1.45\n"},
      // Before Qt has taken its options they are unknown here, and help still wins.
      {{"larkpad", "-style", "Fusion", "-reverse", "--help"}, Action::Help, "Allow multiple"},
      {{"larkpad", "-reverse"}, Action::Error, "Unknown option 'reverse'"},
      {{"larkpad", "--bogus", "a.htm"}, Action::Error, "Try 'larkpad --help'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[1]);
    EditorCommandLine parsed = ParseEditorCommandLine(c.arguments, "/home/u");
    EXPECT_EQ(parsed.action, c.action);
    EXPECT_NE(parsed.text.find(c.text), std::string::npos) << parsed.text;
    EXPECT_TRUE(parsed.paths.empty());
  }
}
