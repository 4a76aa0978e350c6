// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/command_line.h"

#include "editor/app/command_line_input.h"
#include "tests/support/temp_home.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

using Action = EditorCommandLine::Action;

// The program name comes first in each vector, and a relative name comes back joined to the folder
// given as second argument, with a leading ./ dropped: ./sub/x.htm under /home/u becomes
// /home/u/sub/x.htm. Nothing is split at blanks or quotes, so /web/my and page.htm are two files
// while "/web/a b.htm" is one. After -- even --help and +3 are names.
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
      {{"larkpad", "--", "--help", "-v", "-", "+3"}, {"/home/u/--help", "/home/u/-v", "/home/u/-", "/home/u/+3"}},
      {{"larkpad", "./-"}, {"/home/u/-"}},
      {{"larkpad", "+notes.htm"}, {"/home/u/+notes.htm"}},  // a + without a number is a name
      {{"larkpad", "", "a.htm"}, {"/home/u/a.htm"}},
      // The toolkit's options and their values are passed over wherever they stand.
      {{"larkpad", "-style", "Fusion", "a.htm", "-reverse"}, {"/home/u/a.htm"}},
  };
  for (const auto& c : cases) {
    // The first row holds only the program name, so reading element 1 without this test would run
    // past the end of the vector.
    SCOPED_TRACE(c.arguments.size() > 1 ? c.arguments[1] : "none");
    EditorCommandLine parsed = ParseEditorCommandLine(c.arguments, "/home/u");
    EXPECT_EQ(parsed.action, Action::Run) << parsed.text;
    EXPECT_EQ(parsed.paths, c.paths);
    // places runs parallel to paths: a file has its entry even when no line was asked for, so one
    // index serves both.
    EXPECT_EQ(parsed.places.size(), parsed.paths.size());
    EXPECT_FALSE(parsed.standardInput);
  }
  // The root folder already ends in its slash; joining it like the others would give //a.htm.
  EXPECT_EQ(ParseEditorCommandLine({"larkpad", "a.htm"}, "/").paths, std::vector<std::string>{"/a.htm"});
}

// +N, --line, --column and NAME:LINE[:COLUMN], the last only where no file has the whole
// name and NAME is a file.
TEST(CommandLine, LinesAndColumns) {
  TempHome folder(false);
  // Written before the parsing starts, because the same form of argument is read by what the disk
  // holds: a.htm:17 is a place in a.htm, but c.htm:7 exists here and stays a name.
  folder.Write("a.htm", "a");
  folder.Write("b.htm", "b");
  folder.Write("time 12:30", "a name with a colon and digits");
  folder.Write("c.htm:7", "a name that looks like a place");
  const std::string at = folder.path();
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> paths;
    std::vector<TextPlace> places;
  } cases[] = {
      {{"larkpad", "+3", "a.htm"}, {"a.htm"}, {{3, 0}}},
      {{"larkpad", "+3", "a.htm", "+12", "b.htm"}, {"a.htm", "b.htm"}, {{3, 0}, {12, 0}}},
      {{"larkpad", "a.htm", "+12", "b.htm"}, {"a.htm", "b.htm"}, {{0, 0}, {12, 0}}},
      {{"larkpad", "--line", "40", "a.htm", "b.htm"}, {"a.htm", "b.htm"}, {{40, 0}, {0, 0}}},
      {{"larkpad", "a.htm", "--line=40", "--column", "5"}, {"a.htm"}, {{40, 5}}},
      {{"larkpad", "-l", "2", "-c", "9", "a.htm"}, {"a.htm"}, {{2, 9}}},
      {{"larkpad", "--column", "4", "a.htm"}, {"a.htm"}, {{1, 4}}},
      {{"larkpad", "a.htm:17"}, {"a.htm"}, {{17, 0}}},
      {{"larkpad", "a.htm:17:4"}, {"a.htm"}, {{17, 4}}},
      {{"larkpad", "+5", "a.htm:17"}, {"a.htm"}, {{5, 0}}},  // the explicit line wins
      {{"larkpad", "--line", "5", "a.htm:17:4"}, {"a.htm"}, {{5, 4}}},
      {{"larkpad", "time 12:30"}, {"time 12:30"}, {{0, 0}}},   // the whole name is a file
      {{"larkpad", "c.htm:7"}, {"c.htm:7"}, {{0, 0}}},         // and so is this one
      {{"larkpad", "missing.htm:3"}, {"missing.htm:3"}, {{0, 0}}},  // named as typed in the message
      {{"larkpad", "a.htm:x"}, {"a.htm:x"}, {{0, 0}}},
      {{"larkpad", "a.htm:0"}, {"a.htm:0"}, {{0, 0}}},
      {{"larkpad", "a.htm:3:"}, {"a.htm:3:"}, {{0, 0}}},
      {{"larkpad", "--", "+3", "a.htm:17"}, {"+3", "a.htm:17"}, {{0, 0}, {0, 0}}},
      {{"larkpad", "+3", "--", "+4"}, {"+4"}, {{3, 0}}},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (size_t i = 1; i < c.arguments.size(); ++i) shown += c.arguments[i] + " ";
    SCOPED_TRACE(shown);
    EditorCommandLine parsed = ParseEditorCommandLine(c.arguments, at);
    ASSERT_EQ(parsed.action, Action::Run) << parsed.text;
    std::vector<std::string> paths;
    for (const std::string& name : c.paths) paths.push_back(at + "/" + name);
    EXPECT_EQ(parsed.paths, paths);
    ASSERT_EQ(parsed.places.size(), c.places.size());
    for (size_t i = 0; i < c.places.size(); ++i) {
      EXPECT_EQ(parsed.places[i].line, c.places[i].line) << i;
      EXPECT_EQ(parsed.places[i].column, c.places[i].column) << i;
    }
  }
}

// A lone - asks for standard input and adds no path, so a caller has to look at standardInput as
// well as at paths. After -- the same argument is a file name.
TEST(CommandLine, StandardInput) {
  EditorCommandLine piped = ParseEditorCommandLine({"larkpad", "-"}, "/home/u");
  EXPECT_EQ(piped.action, Action::Run);
  EXPECT_TRUE(piped.standardInput);
  EXPECT_TRUE(piped.paths.empty());
  EXPECT_TRUE(ParseEditorCommandLine({"larkpad", "-style", "Fusion", "-"}, "/home/u").standardInput);
  EXPECT_FALSE(ParseEditorCommandLine({"larkpad", "--", "-"}, "/home/u").standardInput);
}

// Several rows repeat one command line to look for different pieces of its text. Help and version
// win although a file is named too. A line number has to find its file: in +3 +4 a.htm the second
// number takes the file, and the first is reported as naming none.
TEST(CommandLine, HelpVersionAndErrors) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    const char* text;  // a piece of what is printed
  } cases[] = {
      {{"larkpad", "--help"}, Action::Help, "Usage: larkpad [options] [FILE...]"},
      {{"larkpad", "-h", "a.htm"}, Action::Help, "--version"},
      {{"larkpad", "--help"}, Action::Help, "2 for an unknown option or a\nwrong line number"},
      {{"larkpad", "--help"}, Action::Help, "3 when a running editor did not take the file"},
      {{"larkpad", "--help"}, Action::Help, "1 without a display"},
      {{"larkpad", "--help"}, Action::Help, "+N FILE opens FILE at line N"},
      {{"larkpad", "a.htm", "--version"}, Action::Version, "larkpad 1.45\n"},
      {{"larkpad", "-v"}, Action::Version, "larkpad 1.45\n"},
      {{"larkpad", "-style", "Fusion", "-reverse", "--help"}, Action::Help, "Allow multiple"},
      {{"larkpad", "--bogus", "a.htm"}, Action::Error, "Unknown option 'bogus'"},
      {{"larkpad", "--bogus", "a.htm"}, Action::Error, "Try 'larkpad --help'"},
      {{"larkpad", "+3"}, Action::Error, "+3 names no file"},
      {{"larkpad", "a.htm", "+3"}, Action::Error, "+3 names no file"},
      {{"larkpad", "+3", "+4", "a.htm"}, Action::Error, "+3 names no file"},
      {{"larkpad", "+3", "-"}, Action::Error, "+3 goes with a FILE, not with standard input"},
      {{"larkpad", "-", "a.htm"}, Action::Error, "standard input) is the one document"},
      {{"larkpad", "--line", "0", "a.htm"}, Action::Error, "--line takes a number from 1 up, not '0'"},
      {{"larkpad", "--column", "x", "a.htm"}, Action::Error, "--column takes a number from 1 up"},
      {{"larkpad", "--line", "99999999999", "a.htm"}, Action::Error, "--line takes a number"},
      {{"larkpad", "--line", "3"}, Action::Error, "--line is for the FILE to open, and none is named"},
      {{"larkpad", "--line"}, Action::Error, "Missing value after '--line'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[1]);
    EditorCommandLine parsed = ParseEditorCommandLine(c.arguments, "/home/u");
    EXPECT_EQ(parsed.action, c.action);
    EXPECT_NE(parsed.text.find(c.text), std::string::npos) << parsed.text;
    EXPECT_TRUE(parsed.paths.empty());
  }
}

// Columns count characters from 1, offsets count UTF-8 bytes from 0. In "café au" the é is one
// column but two bytes, so column 5, the blank, is at offset 5 and not 4; two euro signs of three
// bytes each put column 3 at offset 6. Column 0 gives the start, and a column past the end gives
// the end, as 99 in abc gives 3.
TEST(CommandLine, ColumnsCountCharacters) {
  struct Case {
    const char* line;
    int column;
    size_t offset;
  } cases[] = {
      {"<p>Hello</p>", 1, 0}, {"<p>Hello</p>", 4, 3},   {"<p>Hello</p>", 0, 0},
      {"abc", 99, 3},         {"caf\xC3\xA9 au", 5, 5}, {"\xE2\x82\xAC\xE2\x82\xAC!", 3, 6},
      {"", 5, 0},             {"\tx", 2, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ColumnOffset(c.line, c.column), c.offset) << c.line << " " << c.column;
}

TEST(CommandLine, PlaceTexts) {
  struct Case {
    std::string text;
    TextPlace place;
  } cases[] = {
      {"12", {12, 0}}, {"12:5", {12, 5}}, {"x", {}}, {"", {}}, {"3:", {}}, {"0", {}},  // unreadable: the file at its start
  };
  for (const auto& c : cases) EXPECT_EQ(ReadPlaceText(c.text), c.place) << c.text;
  // The two functions have to undo each other, with and without a column.
  for (TextPlace place : {TextPlace{7, 0}, TextPlace{7, 3}}) EXPECT_EQ(ReadPlaceText(PlaceText(place)), place);
  EXPECT_EQ(PlaceText({}), "") << "no place: nothing travels";
}

namespace {

// What ReadStandardInput makes of `bytes` written into a pipe by another thread.
std::optional<std::string> ThroughAPipe(const std::string& bytes, std::string& problem, size_t most) {
  int ends[2];
  EXPECT_EQ(::pipe(ends), 0);
  // A pipe holds a limited number of bytes, so writing a long text in this thread would block
  // before the reader had started.
  std::thread writer([&] {
    for (size_t at = 0; at < bytes.size();) {
      ssize_t n = ::write(ends[1], bytes.data() + at, bytes.size() - at);
      if (n <= 0) break;  // the reader stopped reading
      at += static_cast<size_t>(n);
    }
    ::close(ends[1]);
  });
  std::optional<std::string> text = ReadStandardInput(ends[0], problem, most);
  ::close(ends[0]);
  // The read end is closed before this: that close wakes a writer stuck on a full pipe with an
  // error, while joining first could wait for ever after a refused text.
  writer.join();
  return text;
}

}  // namespace

TEST(StandardInput, TextFromAPipeBoundedAndChecked) {
  struct Case {
    std::string bytes;
    std::optional<std::string> text;
    const char* problem;
  } cases[] = {
      {"<p>Hello</p>\n", "<p>Hello</p>\n", ""},
      {"", "", ""},
      {"\xEF\xBB\xBF<p>\xC3\xA9</p>", "<p>\xC3\xA9</p>", ""},  // the mark is not text
      {"<p>caf\xE9</p>", "<p>caf\xC3\xA9</p>", ""},                // legacy 8-bit text
      {std::string("a\0b", 3), std::nullopt, "binary data"},
      {std::string(1000, 'x'), std::string(1000, 'x'), ""},       // the limit itself
      {std::string(1001, 'x'), std::nullopt, "more than"},
      {std::string(300000, 'x'), std::nullopt, "more than"},      // a writer that would go on
  };
  // The writer of a refused text finds its pipe closed, which is no reason to end the test.
  struct IgnorePipeSignal {
    // By default SIGPIPE ends the whole process. The handler belongs to the process and not to one
    // thread, so the old one is put back when the test leaves, also through a failed ASSERT.
    IgnorePipeSignal() { old = ::signal(SIGPIPE, SIG_IGN); }
    ~IgnorePipeSignal() { ::signal(SIGPIPE, old); }
    sighandler_t old;
  } ignore;
  for (const auto& c : cases) {
    std::string problem;
    // With a limit of 1000 the row of 1000 bytes is taken whole and the one of 1001 refused; a
    // text too long is not cut to fit.
    std::optional<std::string> text = ThroughAPipe(c.bytes, problem, 1000);
    EXPECT_EQ(text, c.text) << c.bytes.size();
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
  TempHome folder(false);
  int fd = ::open(folder.Write("page.htm", "<p>from a file</p>").c_str(), O_RDONLY);
  std::string problem;
  EXPECT_EQ(ReadStandardInput(fd, problem), "<p>from a file</p>");
  ::close(fd);
  fd = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
  EXPECT_EQ(ReadStandardInput(fd, problem), std::nullopt);
  EXPECT_NE(problem.find("folder"), std::string::npos) << problem;
  ::close(fd);

  // A terminal: nobody would ever end the text.
  int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  // The user side of a pseudo-terminal can be opened only once access is granted and the pair
  // unlocked, so these two calls come first.
  ASSERT_EQ(::grantpt(terminal), 0);
  ASSERT_EQ(::unlockpt(terminal), 0);
  // O_NOCTTY keeps this terminal from becoming the controlling terminal of the test process.
  int user = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY);
  ASSERT_GE(user, 0);
  // The refusal has to come before the first read: nothing is typed into this terminal, so a read
  // would block the test.
  EXPECT_EQ(ReadStandardInput(user, problem), std::nullopt);
  EXPECT_NE(problem.find("terminal"), std::string::npos) << problem;
  ::close(user);
  ::close(terminal);
}
