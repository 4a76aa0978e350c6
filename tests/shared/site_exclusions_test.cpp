// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/site_exclusions.h"

#include "tests/support/temp_home.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

// Checks which paths of a site may be published, first by pattern alone and then for real files
// and links on disk. Why turns the answer of the rules into text, the reason of the deciding rule
// or "published" when there is none, so that a failed check names the pattern and where it came
// from. Rules come from the built-in list, then the site's .publishignore, then --exclude, and the
// last match decides. ReasonNotPublished adds what patterns cannot tell: where a link leads,
// whether a path lies in the site at all, and names that cannot be carried.
std::string Why(const SiteExclusions& rules, const std::string& relative, bool folder = false) {
  const ExclusionRule* rule = rules.ExcludingWithFolders(relative, folder);
  return rule ? ExclusionReason(*rule) : "published";
}

}  // namespace

// The built-in list keeps what is private out; the site's file and --exclude add to it
// and may take a built-in pattern back; nothing of a folder left out comes back.
TEST(SiteExclusions, BuiltInSiteAndCommandLineRules) {
  SiteExclusions builtIn;
  struct Case {
    const char* relative;
    // Tells whether the path itself is a folder. CVS/Root is a file and is still left out, because
    // its parent matches the folder pattern CVS/.
    bool folder;
    const char* why;
  } cases[] = {
      {".git", true, "left out by the built-in list (.git)"},
      {".git/config", false, "left out by the built-in list (.git)"},
      {"sub/.svn/entries", false, "left out by the built-in list (.svn)"},
      {"CVS/Root", false, "left out by the built-in list (CVS/)"},
      {".env", false, "left out by the built-in list (.env)"},
      {"app/.env.production", false, "left out by the built-in list (.env.*)"},
      {"page.htm~", false, "left out by the built-in list (*~)"},
      {".page.htm.swp", false, "left out by the built-in list (.*.swp)"},
      {"#page.htm#", false, "left out by the built-in list (\\#*#)"},
      {"img/.DS_Store", false, "left out by the built-in list (.DS_Store)"},
      {"img/thumbs.db", false, "left out by the built-in list ([Tt]humbs.db)"},
      {".publishignore", false, "left out by the built-in list (.publishignore)"},
      {"index.htm", false, "published"},
      {".htaccess", false, "published"},
      {"environment.htm", false, "published"},
  };
  for (const auto& c : cases) EXPECT_EQ(Why(builtIn, c.relative, c.folder), c.why) << c.relative;

  TempHome home(false);
  std::string base = home.path() + "/site";
  home.Write("site/.publishignore", "*.psd\r\n# notes\r\n/private/\r\n!.env\r\nlogs/**\r\n!logs/keep.log\r\n");
  std::string problem;
  auto rules = SiteExclusions::ForSite(base, {"*.bak", "!cover.psd"}, problem);
  ASSERT_TRUE(rules) << problem;
  EXPECT_EQ(Why(*rules, "art/layers.psd"), "left out by .publishignore line 1 (*.psd)");
  EXPECT_EQ(Why(*rules, "cover.psd"), "published") << "--exclude comes last";
  EXPECT_EQ(Why(*rules, "private/a.htm"), "left out by .publishignore line 3 (/private/)");
  EXPECT_EQ(Why(*rules, "docs/private/a.htm"), "published") << "tied to the site's folder";
  EXPECT_EQ(Why(*rules, ".env"), "published") << "the site takes a built-in pattern back";
  EXPECT_EQ(Why(*rules, "logs/keep.log"), "published");
  EXPECT_EQ(Why(*rules, "logs/old.log"), "left out by .publishignore line 5 (logs/**)");
  EXPECT_EQ(Why(*rules, "old.bak"), "left out by --exclude (*.bak)");
  // Compares the addresses of the rules: a file in private is left out by the very rule that
  // leaves out the folder.
  EXPECT_EQ(rules->ExcludingPath(base, base + "/private/x.htm", false), rules->ExcludingWithFolders("private", true));
  EXPECT_EQ(rules->ExcludingPath(base, home.path() + "/other/x.psd", false), nullptr) << "not the site's";

  // Rules that cannot be read stop publishing: without them private files could go.
  std::filesystem::remove(base + "/.publishignore");
  // A folder in the file's place fails to read for any user, root included, which taking away
  // permissions would not do.
  std::filesystem::create_directories(base + "/.publishignore");
  EXPECT_FALSE(SiteExclusions::ForSite(base, {}, problem));
  EXPECT_NE(problem.find(".publishignore cannot be read"), std::string::npos) << problem;
  EXPECT_TRUE(SiteExclusions::ForSite(home.path() + "/no-such-site", {}, problem)) << "no file: the built-in list";
}

// A file published by name follows the walk's rules.
TEST(SiteExclusions, WhatIsPublishedByName) {
  TempHome home(false);
  std::string base = home.path() + "/site";
  home.Write("site/index.htm", "i");
  home.Write("site/a\\b.htm", "b");
  home.Write("site/.env", "KEY=1");
  ASSERT_EQ(::symlink("/etc/passwd", (base + "/passwd.htm").c_str()), 0);
  // A relative link to a page of the same site, so following it stays inside and the page may be
  // published.
  ASSERT_EQ(::symlink("index.htm", (base + "/home.htm").c_str()), 0);
  ASSERT_EQ(::symlink(".env", (base + "/settings.txt").c_str()), 0);
  SiteExclusions rules;
  // The link's own name is harmless. The rules must be asked about the file it leads to as well,
  // or .env would go out as settings.txt.
  EXPECT_EQ(ReasonNotPublished(base, base + "/settings.txt", &rules, true),
            "a link to .env, left out by the built-in list (.env)");
  EXPECT_EQ(ReasonNotPublished(base, base + "/index.htm", &rules, true), "");
  EXPECT_EQ(ReasonNotPublished(base, base + "/home.htm", &rules, true), "") << "a link inside the site";
  EXPECT_EQ(ReasonNotPublished(base, base + "/passwd.htm", &rules, true), "a link that leads out of the site's folder");
  EXPECT_EQ(ReasonNotPublished(base, base + "/.env", &rules, true), "left out by the built-in list (.env)");
  // A backslash in a name is refused when the last argument is true and accepted when it is false,
  // as for SFTP. The other reasons do not depend on it.
  EXPECT_NE(ReasonNotPublished(base, base + "/a\\b.htm", &rules, true), "");
  EXPECT_EQ(ReasonNotPublished(base, base + "/a\\b.htm", &rules, false), "") << "SFTP carries it";
  EXPECT_EQ(ReasonNotPublished(base, "/etc/passwd", &rules, false), "it lies outside the site's folder");
}
