// SPDX-License-Identifier: GPL-3.0-or-later
// The exporter as a user runs it: the real program on real files.
#include "editor/colour/color_code.h"
#include "editor/colour/color_scheme.h"

#include "shared/registry.h"
#include "tests/colour/generated_html.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>

namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

// `input`: a shell redirection or pipe that feeds standard input.
Outcome RunShell(const TempHome& home, const std::string& args, const std::string& input) {
  // A run that blocks would hang the test: it is ended after a while and fails.
  std::string command = input + " timeout 60 " + std::string(LARKCOLOR_PATH) + " " + args + " > '" +
                        home.File("out") + "' 2> '" + home.File("err") + "'";
  int raw = std::system(command.c_str());
  Outcome run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = home.Read("out");
  run.err = home.Read("err");
  return run;
}

Outcome Larkcolor(const TempHome& home, const std::string& args, const std::string& input = "") {
  return RunShell(home, args + " < '" + home.Write("stdin.txt", input) + "'", "");
}

TEST(Larkcolor, ColoursAFileOrStandardInput) {
  TempHome home;
  std::string page = "<p class=x>caf\xE9 {1}</p>\r\n";  // legacy 8-bit text passes as it is
  std::string file = home.Write("page.htm", page);
  Outcome run = Larkcolor(home, "'" + file + "'");
  EXPECT_EQ(run.status, 0) << run.err;
  // The expected text comes from a direct library call with default options, so the program may
  // neither add nor convert a byte.
  EXPECT_EQ(run.out, ColorCodeText(page, DefaultColorScheme(), ColorCodeOptions{}));
  EXPECT_TRUE(run.err.empty());

  Outcome piped = Larkcolor(home, "--font 'Liberation Mono' --size 12", page);
  ColorCodeOptions options;
  options.fontName = "Liberation Mono";
  options.fontSize = 12;
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.out, ColorCodeText(page, DefaultColorScheme(), options));
}

// What larkcolor writes shows the file's text, read by the editor's RTF reader: the
// texts the literal rules used to damage, and generated pages in every encoding and
// line-end style, one big enough to go out in several pieces.
TEST(Larkcolor, TheOutputShowsTheFileExactly) {
  TempHome home;
  std::vector<std::string> pages = {"<!-- end of header -->}\r\n<p>after</p>\r\n", "<!-- nav -->{{> menu}}",
                                    "<!-- share -->\\\\server\\pub", "<b" + std::string(20, '\r') + "<b class=\"a\">"};
  HtmlGenerator generator(11);
  for (int i = 0; i < 12; ++i) pages.push_back(generator.Next(i == 0 ? 1200000 : 200 + 400 * i));
  for (size_t i = 0; i < pages.size(); ++i) {
    std::string file = home.Write("page" + std::to_string(i) + ".htm", pages[i]);
    Outcome run = Larkcolor(home, "'" + file + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ShowsExactly(run.out, pages[i])) << "page " << i << ": " << pages[i].substr(0, 200);
    // The file is mapped and its RTF goes out in pieces: the bytes are the engine's own.
    EXPECT_EQ(run.out, ColorCodeText(pages[i], DefaultColorScheme(), ColorCodeOptions{})) << "page " << i;
  }
}

TEST(Larkcolor, UsesTheUsersSchemeWhenAsked) {
  TempHome home;
  ColorScheme scheme = DefaultColorScheme();
  // 1193046 is 0x123456 with red in the low byte: 0x56, 0x34 and 0x12 are the 86, 52 and 18 looked
  // for below.
  scheme.Class(ColorClassId::Tag).color = 1193046;
  SaveColorScheme(scheme);
  // The program gets the scheme from what was saved, while the expected text is made from this
  // local copy, which is therefore built after the colour changed.
  BuildColorScheme(scheme);
  Outcome run = Larkcolor(home, "--scheme", "<b>x</b>");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, ColorCodeText("<b>x</b>", scheme, ColorCodeOptions{}));
  EXPECT_NE(run.out.find("\\red86\\green52\\blue18;"), std::string::npos);
}

TEST(Larkcolor, MissingBinaryAndBadArgumentsFailWithOneLine) {
  TempHome home;
  // The length is given because a plain literal would end at its first NUL: six characters, two
  // NULs and 0x01 make 9.
  std::string binary = home.Write("image.gif", std::string("GIF89a\0\0\x01", 9));
  const std::string cases[] = {"'" + home.File("missing.htm") + "'", "'" + binary + "'", "'" + home.path() + "'",
                               "--size 0", "--size ten", "--font", "--bogus", "a.htm b.htm"};
  for (const std::string& args : cases) {
    Outcome run = Larkcolor(home, args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_TRUE(run.out.empty()) << args;
    ASSERT_FALSE(run.err.empty()) << args;
    // The first line feed being the last byte proves that there is one line and that it is
    // complete.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << args << ": " << run.err;
    EXPECT_EQ(run.err.rfind("larkcolor: ", 0), 0u) << run.err;
  }
  EXPECT_EQ(Larkcolor(home, "", std::string("a\0b", 3)).status, 2);
}

// A named pipe used to block the open (waiting for a writer) and /dev/zero filled the
// memory: what is not a regular file is refused at once, and standard input, which may
// be such a thing, is read only up to a limit and refused at its first NUL byte.
TEST(Larkcolor, RefusesWhatIsNotARegularFileAndBoundsStandardInput) {
  TempHome home;
  std::string fifo = home.File("pipe.htm");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string args, input, message;
  } cases[] = {
      {"'" + fifo + "'", "", "it is not a regular file"},
      {"/dev/zero", "", "it is not a regular file"},
      {"< /dev/zero", "", "standard input is a binary file"},
      {"--limit 1", "yes '<p>x</p>' |", "more than the limit of 1 MiB"},
      {"--limit 0", "", "the limit must be"},
  };
  for (const auto& c : cases) {
    Outcome run = RunShell(home, c.args, c.input);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_TRUE(run.out.empty()) << c.args;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
  // Standard input from a pipe still works, and within the limit.
  Outcome piped = RunShell(home, "--limit 1", "printf '<b>x</b>' |");
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, ColorCodeText("<b>x</b>", DefaultColorScheme(), ColorCodeOptions{}));
}

// A file is mapped, not copied: one cut short by another program while it is coloured
// ends the run with one line and status 2 instead of a crash. The reader waits for the
// first output (the file is mapped by then), the file is cut to nothing, and the rest of
// the output is drained; the pipe being full holds larkcolor back until then.
TEST(Larkcolor, AFileCutShortWhileItIsColouredFailsWithOneLine) {
  TempHome home;
  HtmlGenerator generator(5);
  std::string page;
  while (page.size() < (24u << 20)) page += generator.Next(1 << 20);
  const std::string file = home.Write("big.htm", page);
  const std::string command = "{ " + std::string(LARKCOLOR_PATH) + " '" + file + "' 2> '" + home.File("err") +
                              "'; echo \\$? > '" + home.File("status") + "'; } | { head -c 100 > /dev/null; : > '" +
                              file + "'; cat > /dev/null; }";
  ASSERT_EQ(std::system(("timeout 120 sh -c \"" + command + "\"").c_str()), 0);
  EXPECT_EQ(home.Read("status"), "2\n");
  const std::string err = home.Read("err");
  EXPECT_NE(err.find("larkcolor: cannot read the file: it was cut short"), std::string::npos) << err;
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

}  // namespace
