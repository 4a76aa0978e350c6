// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/publish_profile.h"
#include "publisher/publisher_app.h"
#include "publisher/remote_names.h"
#include "shared/ini_file.h"

#include <gtest/gtest.h>

// Checks the publisher's rules for names, transfer types, file lists and command lines on tables
// of strings. Where a path matters, the test calls SetBaseDir first and then sets altDir, since
// RemoteNameFor, LiesInsideBase and CheckRemotePath all take the profile that holds both.
// RemoteNameFor builds the name and CheckRemotePath judges the result, so the two are tested in
// that order. Failure messages print the input, which tells the rows of a table apart.
TEST(PublishProfile, RemoteNamesBelowTheBaseFolder) {
  struct Case {
    const char* base;
    const char* altDir;
    const char* local;
    const char* remote;
  } cases[] = {
      {"/home/u/web", "public_html", "/home/u/web/img/logo.gif", "public_html/img/logo.gif"},
      {"/home/u/web", "", "/home/u/web/img/logo.gif", "img/logo.gif"},
      {"/home/u/web/", "", "/home/u/web/index.htm", "index.htm"},
      {"/home/u/web//", "", "/home/u/web/index.htm", "index.htm"},  // the same folder
      {"//", "", "/a.htm", "a.htm"},
      {"/home/u/Web", "", "/home/u/Web/Index.HTM", "Index.HTM"},  // the case stays
      {"/", "", "/a.htm", "a.htm"},                                 // the root is held as ""
      {"/home/u/web", "", "/home/u/web/a\\b.htm", "a\\b.htm"},      // a backslash is part of a name
  };
  for (const auto& c : cases) {
    PublishProfile p;
    p.SetBaseDir(c.base);
    p.altDir = c.altDir;
    // The remote name is altDir, a "/" and the path below the base folder: "public_html" and
    // "img/logo.gif" give "public_html/img/logo.gif". An empty altDir adds no "/", as a leading
    // one would point at the server's root.
    EXPECT_EQ(RemoteNameFor(p, c.local), c.remote) << c.local;
    std::string held = p.baseDir;
    // Feeds the held form back in. It must not change again, not even for the root, which is held
    // as an empty string.
    p.SetBaseDir(held);
    EXPECT_EQ(p.baseDir, held) << "a profile saved with its base folder loads it the same: " << c.base;
  }
}

// The two functions differ in this table only for .css and .csv, which are text to TransferTypeFor
// and binary to PlainTransferTypeFor. A name without an extension is binary to both.
TEST(PublishProfile, TransferTypes) {
  struct Case {
    const char* path;
    const char* type;
    const char* plain;
  } cases[] = {
      {"/w/index.htm", kAscii, kAscii},  {"/w/page.html", kAscii, kAscii}, {"/w/readme.txt", kAscii, kAscii},
      {"/w/prog.p", kAscii, kAscii},     {"/w/logo.gif", kBinary, kBinary},
      {"/w/style.css", kAscii, kBinary},  // text/css
      {"/w/data.csv", kAscii, kBinary},   // text/csv
      {"/w/a.zip", kBinary, kBinary},    {"/w/noextension", kBinary, kBinary},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TransferTypeFor(c.path), c.type) << c.path;
    EXPECT_EQ(PlainTransferTypeFor(c.path), c.plain) << c.path;
  }
}

TEST(PublishProfile, OnlyPathsInsideTheBaseFolderAreSent) {
  PublishProfile p;
  p.SetBaseDir("/home/u/web");
  struct Case {
    const char* path;
    bool inside;
  } cases[] = {
      {"/home/u/web/index.htm", true},     {"/home/u/web/img/a.gif", true},
      {"/home/u/web", false},              {"/home/u/web/", false},
      {"/home/u/website/x.htm", false},    {"/home/u/web/../.ssh/id_rsa", false},
      {"/home/u/web/img/../../x", false},  {"/home/u/web//x.htm", false},
      {"/home/u/web/./x.htm", false},      {"/etc/passwd", false},
      {"relative/web/x.htm", false},       {"/home/u/web/..htm", true},
  };
  // A path passes when the base folder, a "/" and at least one more name follow each other, with
  // no part that is empty, "." or "..". So "/home/u/website" fails although it starts with the
  // same letters, and "..htm" passes because parts are compared whole.
  for (const auto& c : cases) EXPECT_EQ(LiesInsideBase(p, c.path), c.inside) << c.path;
}

TEST(PublishProfile, RemoteNamesStayInTheSiteAndFitAnFtpCommand) {
  using P = RemoteNameProblem;
  // A part that is ".." or empty leaves the site, while "a..b" is an ordinary name. Line breaks
  // and backslashes are refused as unfit for FTP: a CR LF ends an FTP command, so the rest of such
  // a name would be taken as a command of its own.
  struct Case {
    const char* altDir;
    const char* local;  // below /w
    P problem;
  } cases[] = {
      {"", "index.htm", P::None},
      {"public_html", "img/a.gif", P::None},
      {"public_html/", "a.htm", P::None},            // one trailing "/" is harmless
      {"/public_html", "a.htm", P::None},            // a folder from the server's root
      {"/htdocs/site", "img/a.gif", P::None},
      {"/", "a.htm", P::None},                       // the root itself
      {"", "a..b/c", P::None},
      {"../outside", "a.htm", P::LeavesSite},
      {"/public_html/../..", "a.htm", P::LeavesSite},
      {"", "../a.htm", P::LeavesSite},
      {"", "img//a.htm", P::LeavesSite},
      {"", "a\r\nDELE x", P::NotAllowedOnFtp},
      {"", "bad\nname.htm", P::NotAllowedOnFtp},
      {"", "..\\..\\evil.htm", P::NotAllowedOnFtp},   // "\" separates folders on some servers
      {"pub\\html", "a.htm", P::NotAllowedOnFtp},
  };
  for (const auto& c : cases) {
    PublishProfile p;
    p.SetBaseDir("/w");
    p.altDir = c.altDir;
    // Joined as plain text, so that "../a.htm" and "img//a.htm" reach the check unresolved.
    std::string remote = RemoteNameFor(p, std::string("/w/") + c.local);
    EXPECT_EQ(CheckRemotePath(p, remote), c.problem) << c.altDir << " " << remote;
  }
  PublishProfile root;
  root.SetBaseDir("/w");
  root.altDir = "/";
  // An altDir that ends in "/" gets no second one: the result is "/img/a.gif", not "//img/a.gif",
  // which would hold an empty part.
  EXPECT_EQ(RemoteNameFor(root, "/w/img/a.gif"), "/img/a.gif");
  root.altDir = "public_html/";
  EXPECT_EQ(RemoteNameFor(root, "/w/a.gif"), "public_html/a.gif");
}

TEST(PublishProfile, TemporaryRemoteNamesAndEscapedNames) {
  // Only the last part of the path changes, so the temporary file lies in the folder of the final
  // one.
  EXPECT_EQ(RemoteTemporaryName("public_html/img/a.gif"), "public_html/img/.a.gif.tamberly-upload");
  EXPECT_EQ(RemoteTemporaryName("index.htm"), ".index.htm.tamberly-upload");
  // Both the leading dot and the suffix are needed, with a name between them; the suffix alone is
  // not a temporary name.
  EXPECT_TRUE(IsRemoteTemporaryName(".index.htm.tamberly-upload"));
  EXPECT_FALSE(IsRemoteTemporaryName("index.htm.tamberly-upload"));
  EXPECT_FALSE(IsRemoteTemporaryName(".tamberly-upload"));
  // CR, LF and tab get their letter forms; another control character, here 0x1B, gets two
  // upper-case hex digits.
  EXPECT_EQ(EscapeControlCharacters("a\r\nb\tc\x1b.htm"), "a\\r\\nb\\tc\\x1B.htm");
}

// A usable total decides which numbers are looked up, and absent ones are counted as missing:
// total 4 with keys 1 and 3 gives two paths and 2 missing. Without a usable total, as with "abc",
// "" or "-1", the numbered keys themselves are taken in number order. A key with an empty value is
// present, not missing, and "01" does not stand for 1.
TEST(PublishProfile, ListedFilesWhateverTheCountHolds) {
  struct Case {
    const char* total;
    const char* files;
    std::vector<std::string> paths;
    // Needs 64 bits: a total of 99999999999 with one file present leaves 99999999998 missing.
    int64_t missing;
  } cases[] = {
      {"2", "1=/w/a\r\n2=/w/b\r\n3=/w/stale\r\n", {"/w/a", "/w/b"}, 0},
      {"abc", "2=/w/b\r\n1=/w/a\r\n", {"/w/a", "/w/b"}, 0},  // counted, in number order
      {"", "1=/w/a\r\n", {"/w/a"}, 0},
      {"-1", "1=/w/a\r\n", {"/w/a"}, 0},
      {"4", "1=/w/a\r\n3=/w/c\r\n", {"/w/a", "/w/c"}, 2},
      {"99999999999", "1=/w/a\r\n", {"/w/a"}, 99999999998},
      {"2", "1=/w/a\r\n2=\r\n", {"/w/a", ""}, 0},
      {"abc", "01=/w/zero\r\nx=/w/x\r\n1=/w/a\r\n", {"/w/a"}, 0},
  };
  for (const auto& c : cases) {
    IniFile ini = IniFile::Parse(std::string("[settings]\r\ntotal=") + c.total + "\r\n[files]\r\n" + c.files);
    ListedFiles listed = ReadListedFiles(ini, "settings", "total", "files");
    EXPECT_EQ(listed.paths, c.paths) << "total=" << c.total;
    EXPECT_EQ(listed.missing, c.missing) << "total=" << c.total;
  }
  // A site of more than 32,767 files.
  std::string many = "[Files]\r\n";
  for (int i = 1; i <= 40000; ++i) many += std::to_string(i) + "=/w/" + std::to_string(i) + ".htm\r\n";
  // Count comes after the 40000 entries and in the same section, so neither its place nor a
  // section shared with the files may matter.
  ListedFiles listed = ReadListedFiles(IniFile::Parse(many + "Count=40000\r\n"), "Files", "Count", "Files");
  // Asserted, since back() on an empty vector is undefined.
  ASSERT_EQ(listed.paths.size(), 40000u);
  EXPECT_EQ(listed.paths.back(), "/w/40000.htm");
  EXPECT_EQ(listed.missing, 0);
}

// CountOf accepts blanks around a number but gives 0 for anything else, and 0 rather than a capped
// value when the number is too large, as 99999 is. ReadListedFiles is more generous: it honours a
// Count of 40000 in the test above.
TEST(PublishProfile, CountsAndCommandLines) {
  EXPECT_EQ(CountOf("12"), 12);
  EXPECT_EQ(CountOf(" 3 "), 3);
  EXPECT_EQ(CountOf("abc"), 0);
  EXPECT_EQ(CountOf("4x"), 0);
  EXPECT_EQ(CountOf("99999"), 0);
  EXPECT_EQ(CountOf(""), 0);
  struct Case {
    const char* line;
    const char* sw;
    const char* arg;
  } cases[] = {
      {"/B  /home/u/My Site ", "/b", "/home/u/My Site"},
      {"/q", "/q", ""},
      {"  /L /home/u/Site.ppl", "/l", "/home/u/Site.ppl"},
      {"", "", ""},
      {"/x", "/x", ""},
  };
  for (const auto& c : cases) {
    std::string sw, arg;
    // The switch comes back in lower case and the argument without blanks at its ends, while
    // blanks inside it stay: "/B  /home/u/My Site " gives "/b" and "/home/u/My Site".
    SplitCommandLine(c.line, sw, arg);
    EXPECT_EQ(sw, c.sw) << c.line;
    EXPECT_EQ(arg, c.arg) << c.line;
  }
}
