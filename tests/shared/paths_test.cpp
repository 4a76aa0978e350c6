// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/paths.h"

#include <gtest/gtest.h>

// Checks how paths are split into folder, name and extension and joined again. The folder keeps
// its last slash, so folder and name put together give the path back, and the extension comes in
// lower case without its dot.
TEST(Paths, PiecesOfPaths) {
  // Only the forward slash separates, so a backslash is part of the name. A dot in a folder does
  // not count: /my.site/readme has no extension.
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
    const char* extension;
  } cases[] = {
      {"/web/index.htm", "/web/", "index.htm", "htm"},
      {"index.htm", "", "index.htm", "htm"},
      {"pub/a.gif", "pub/", "a.gif", "gif"},
      {"/web/", "/web/", "", ""},
      {"/web/Index.HTM", "/web/", "Index.HTM", "htm"},
      {"/my.site/readme", "/my.site/", "readme", ""},
      {"archive.tar.gz", "", "archive.tar.gz", "gz"},
      {"name.", "", "name.", ""},
      {"", "", "", ""},
      {"/", "/", "", ""},
      {"/web/back\\slash.Txt", "/web/", "back\\slash.Txt", "txt"},
      {"/web/ä ö.HTML", "/web/", "ä ö.HTML", "html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FolderOfPath(c.path), c.folder);
    EXPECT_EQ(FileNameOfPath(c.path), c.name);
    EXPECT_EQ(ExtensionOfPath(c.path), c.extension);
  }
}

TEST(Paths, StripAndJoin) {
  EXPECT_EQ(StripTrailingBackslash("/web/"), "/web");
  EXPECT_EQ(StripTrailingBackslash("/web"), "/web");
  EXPECT_EQ(StripTrailingBackslash(""), "");
  EXPECT_EQ(JoinPath("/web", "a.htm"), "/web/a.htm");
  EXPECT_EQ(JoinPath("/web/", "a.htm"), "/web/a.htm");
  EXPECT_EQ(JoinPath("", "a.htm"), "a.htm");
}
