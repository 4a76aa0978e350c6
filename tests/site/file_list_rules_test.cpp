// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/file_list_rules.h"

#include "tests/support/temp_home.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

// Checks the rules behind the file list without a window: which files are shown, under what name,
// and whether they changed since their upload. ParseFilePatterns splits a filter at the
// semicolons, or gives nothing if it is invalid, and its patterns go to MatchesPatterns or
// ListFolderFiles. UploadTimes loads the publisher's record, and the SentRecord it finds for a
// path feeds PublishedText and ChangedSincePublished.
TEST(FileFilter, PatternsAndMatches) {
  struct Case {
    std::string filter;
    bool valid;
    std::vector<std::pair<std::string, bool>> names;
  };
  const Case cases[] = {
      {"*.*", true, {{"index.htm", true}, {"readme", true}, {".htaccess", true}}},
      {"*.htm;*.html", true, {{"INDEX.HTM", true}, {"a.html", true}, {"a.htm.bak", false}, {"htm", false}}},
      {" *.gif ; ; a?c.txt", true, {{"logo.GIF", true}, {"abc.txt", true}, {"abbc.txt", false}}},
      {"read*.*", true, {{"readme", true}, {"README.TXT", true}, {"bread", false}}},
      {"*", true, {{"anything.at.all", true}}},
      {"", false, {}},
      {" ; ", false, {}},
      {"../*.htm", false, {}},
      {"a\tb", false, {}},
  };
  for (const Case& c : cases) {
    auto patterns = ParseFilePatterns(c.filter);
    ASSERT_EQ(patterns.has_value(), c.valid) << c.filter;
    // Invalid filters list no names, so the loop does not run for them and the empty optional is
    // not dereferenced.
    for (const auto& [name, shown] : c.names) EXPECT_EQ(MatchesPatterns(name, *patterns), shown) << c.filter << " " << name;
  }
}

TEST(FileFilter, ListsFilesOnlyInNameOrder) {
  TempHome home(false);
  for (const char* name : {"b.htm", "A.htm", "a.htm", ".htaccess", "Z.gif", "c d.txt", ".b.htm.x1Y2z3.tamberly-tmp"})
    home.Write(name, "x");
  home.Write("sub/inner.htm", "x");
  ASSERT_EQ(::mkfifo(home.File("pipe.htm").c_str(), 0600), 0);
  // The link's target does not exist, so a check that follows links would lose this entry.
  ASSERT_EQ(::symlink("gone.htm", home.File("broken.htm").c_str()), 0);
  auto all = ListFolderFiles(home.path(), {"*.*"});
  ASSERT_TRUE(all);
  // The order ignores case, so "Z.gif" comes last and not before "a.htm"; names equal but for case
  // put the capital first.
  EXPECT_EQ(*all, (std::vector<std::string>{".htaccess", "A.htm", "a.htm", "b.htm", "broken.htm", "c d.txt", "Z.gif"}))
      << "folders, pipes and saves in progress are left out, a broken link stays to count as hidden";
  EXPECT_EQ(*ListFolderFiles(home.path() + "/", {"*.gif"}), std::vector<std::string>{"Z.gif"});
  // A folder that cannot be read gives no list at all, which callers can tell from an empty
  // folder.
  EXPECT_FALSE(ListFolderFiles(home.File("missing"), {"*.*"}));
}

TEST(FileListRules, DisplayNamesAndIconKeys) {
  struct Case {
    std::string path, name;
  };
  // A name wholly in capitals is shown as "Index.htm", while mixed case is kept. The endings .url,
  // .lnk and a class id in braces are cut off.
  const Case cases[] = {
      {"/w/Index.htm", "Index.htm"},
      {"/w/INDEX.HTM", "Index.htm"},
      {"/w/Home Page.url", "Home Page"},
      {"/w/My Site.lnk", "My Site"},
      {"/w/Desk.{21EC2020-3AEA-1069-A2DD-08002B30309D}", "Desk"},
      {"/w/readme", "readme"},
  };
  for (const Case& c : cases) EXPECT_EQ(ItemDisplayName(c.path), c.name) << c.path;
  // Files of one type share a key, the extension in small letters. Programs and icons use their
  // path instead, as each has its own picture.
  EXPECT_EQ(IconCacheKey("/w/Logo.GIF"), "gif");
  EXPECT_EQ(IconCacheKey("/w/Tool.EXE"), "/w/Tool.EXE") << "per file, and the path as it is";
  EXPECT_EQ(IconCacheKey("/w/fav.ico"), "/w/fav.ico");
  EXPECT_EQ(IconCacheKey("/w/readme"), "");
}

TEST(FileListRules, DatesAndTheUploadRecord) {
  std::time_t when = 1700000000;
  std::string text = DateTimeText(when);
  ASSERT_EQ(text.size(), 19u);
  EXPECT_EQ(text[10], ' ');
  EXPECT_EQ(ParseDateTimeText(text), when);
  std::string recorded = text;
  recorded[10] = 'T';
  EXPECT_EQ(ParseDateTimeText(recorded), when) << "the publisher's form";
  SentRecord old{recorded, std::nullopt, 0};
  EXPECT_EQ(PublishedText(&old), text);
  EXPECT_EQ(PublishedText(nullptr), "Never");
  SentRecord stored{"last Tuesday", std::nullopt, 0};
  EXPECT_EQ(PublishedText(&stored), "last Tuesday") << "kept as stored";
  // The stamp holds seconds, nanoseconds and size; the last value is the time of sending, which
  // takes precedence over the recorded text.
  SentRecord stamped{recorded, FileStamp{when - 60, 5, 10}, when + 3600};
  EXPECT_EQ(PublishedText(&stamped), DateTimeText(when + 3600)) << "the stamp's UTC time, shown in the zone of today";
  for (const char* bad : {"", "2024-13-01T00:00:00", "2024-01-01", "2024-01-01T10:00:00x", "2024-01-01X10:00:00"})
    EXPECT_FALSE(ParseDateTimeText(bad)) << bad;
  // The publisher's rule: a page is unpublished exactly when a sync would send it.
  EXPECT_TRUE(ChangedSincePublished({when - 60, 6, 10}, &stamped));
  EXPECT_FALSE(ChangedSincePublished({when - 60, 5, 10}, &stamped));
  EXPECT_FALSE(ChangedSincePublished({when + 100, 0, 1}, nullptr)) << "never sent: not marked";
  EXPECT_TRUE(ChangedSincePublished({when + 100, 0, 1}, &stored)) << "a record that does not read";

  TempHome home(false);
  // Only the "[*]" section counts, so /w/c under "[other]" is not found.
  std::string file = home.Write("files.dat", "[*]\r\n/w/Index.htm=" + recorded + "\r\n/w/a b.gif=x\r\n[other]\r\n/w/c=y\r\n");
  UploadTimes times;
  times.Load(file);
  auto published = [&](const std::string& path) {
    const SentRecord* r = times.Find(path);
    return r ? r->published : std::string("(none)");
  };
  EXPECT_EQ(published("/w/Index.htm"), recorded);
  EXPECT_EQ(published("/w/index.htm"), "(none)") << "another file on this file system";
  EXPECT_EQ(published("/w/a b.gif"), "x");
  EXPECT_EQ(published("/w/c"), "(none)");
  // Loading a missing file also drops the entries read before it.
  times.Load(home.File("missing.dat"));
  EXPECT_EQ(published("/w/Index.htm"), "(none)");

  // The publisher's record as the publisher reads it: a key may hold "=", and a file sent
  // by a run that was killed before it folded its journal shows its date all the same.
  std::string record = home.Write("upload.dat", "[*]\r\n/w/a=b.htm=2024-03-01T10:00:00\r\n/w/old.htm=" + recorded +
                                                    "\r\n");
  home.Write("upload.dat.journal", "/w/old.htm=2024-03-02T11:00:00\r\n/w/new.htm=2024-03-02T11:00:01\r\n");
  times.Load(record);
  // The line is split at its last "=", so the key is "/w/a=b.htm" and "/w/a" alone finds nothing.
  EXPECT_EQ(published("/w/a=b.htm"), "2024-03-01T10:00:00");
  EXPECT_EQ(published("/w/a"), "(none)");
  EXPECT_EQ(published("/w/old.htm"), "2024-03-02T11:00:00") << "the journal is newer";
  EXPECT_EQ(published("/w/new.htm"), "2024-03-02T11:00:01");
  // Read again once the journal grows, not before.
  home.Write("upload.dat.journal", "/w/old.htm=2024-03-02T11:00:00\r\n/w/new.htm=2024-03-02T11:00:01\r\n"
                                   ";stamp /w/later.htm=1700000000.000000001 3 1700000100\r\n/w/later.htm=2024-03-03T09:00:00\r\n");
  // The record itself is unchanged here; the longer journal alone must cause a new reading.
  times.Load(record);
  ASSERT_NE(times.Find("/w/later.htm"), nullptr);
  // ".000000001" reads as 1 nanosecond and the 3 after it as the size.
  EXPECT_EQ(times.Find("/w/later.htm")->stamp, (FileStamp{1700000000, 1, 3}));
}

TEST(FileListRules, StatusAndEditorChoice) {
  // The slash at the folder's end is dropped, and the hidden part appears only when the count is
  // not 0.
  EXPECT_EQ(LoadedStatusText("/w/site/", 25, 0), "/w/site  25 Object(s)");
  EXPECT_EQ(LoadedStatusText("/w/site", 2, 1), "/w/site  2 Object(s)   1 Hidden");
  const std::string assoc = ".txt .vbs .js .css";
  struct Case {
    std::string ext;
    bool html;
    bool editor;
  };
  // Extensions match without regard to case, and "htm" opens through the HTML flag although the
  // associations lack it.
  const Case cases[] = {{"txt", false, true}, {"TXT", false, true}, {"css", false, true}, {"gif", false, false},
                        {"htm", true, true},  {"", false, true},    {"zip", false, false}};
  for (const Case& c : cases) EXPECT_EQ(OpensInEditor(c.ext, assoc, c.html), c.editor) << c.ext;
  // A name without extension opens with the associations above, but not when their list is empty.
  EXPECT_FALSE(OpensInEditor("", "", false));
}
