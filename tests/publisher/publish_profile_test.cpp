#include "publisher/publish_profile.h"
#include "publisher/publisher_app.h"

#include <gtest/gtest.h>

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
      {"/home/u/Web", "", "/home/u/Web/Index.HTM", "Index.HTM"},  // the case stays
      {"/", "", "/a.htm", "a.htm"},                                 // the root is held as ""
      {"/home/u/web", "", "/home/u/web/a\\b.htm", "a\\b.htm"},      // a backslash is part of a name
  };
  for (const auto& c : cases) {
    PublishProfile p;
    p.SetBaseDir(c.base);
    p.altDir = c.altDir;
    EXPECT_EQ(RemoteNameFor(p, c.local), c.remote) << c.local;
  }
}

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
  for (const auto& c : cases) EXPECT_EQ(LiesInsideBase(p, c.path), c.inside) << c.path;
}

TEST(PublishProfile, RemoteNamesMayNotLeaveTheSiteFolder) {
  struct Case {
    const char* remote;
    bool safe;
  } cases[] = {
      {"index.htm", true},       {"public_html/img/a.gif", true}, {"/public_html/a.htm", false},
      {"../a.htm", false},       {"public_html/../../a", false},  {"a\r\nDELE x", false},
      {"", false},               {"a..b/c", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSafeRemotePath(c.remote), c.safe) << c.remote;
}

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
    SplitCommandLine(c.line, sw, arg);
    EXPECT_EQ(sw, c.sw) << c.line;
    EXPECT_EQ(arg, c.arg) << c.line;
  }
}
