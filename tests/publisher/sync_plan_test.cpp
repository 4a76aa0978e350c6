// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/sync_plan.h"

#include "publisher/remote_listing.h"
#include "shared/site_exclusions.h"
#include "shared/upload_record.h"
#include "tests/support/temp_home.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

namespace {

// Tests how server listings are parsed, how the local site is walked, and how a sync plan follows
// from the site, the upload record and the remote tree. The helpers turn results into plain
// strings, so one comparison checks content and order together; an entry reads "name:kind:size",
// with kind 0 for a file, 1 for a folder and 2 for a link. The walk tests use real files in a
// temporary folder, while the plan tests build their sites and remote trees by hand and need no
// server.
std::vector<std::string> Names(const std::vector<RemoteEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name + ":" + std::to_string(e.kind) + ":" + std::to_string(e.size));
  return names;
}

std::vector<std::string> Relative(const std::vector<LocalFile>& files) {
  std::vector<std::string> names;
  for (const auto& f : files) names.push_back(f.relative);
  return names;
}

// Gives a time in the past as the text an upload record holds, so records can be aged relative to
// the moment the test runs.
std::string Ago(int seconds) {
  return UploadTimeText(std::chrono::system_clock::now() - std::chrono::seconds(seconds));
}

std::vector<std::string> Skips(const std::vector<SkippedName>& skips) {
  std::vector<std::string> names;
  for (const auto& s : skips) names.push_back(s.relative + ": " + s.reason);
  return names;
}

}  // namespace

TEST(RemoteListing, MachineReadableAndBothListForms) {
  // The entries for the folder itself and its parent are dropped, as are a name with a slash and a
  // line without facts. Fact names and types count in either case, and the name starts after the
  // first space, so "a b;c.gif" keeps its space and semicolon. A folder without a size gets -1.
  EXPECT_EQ(Names(ParseMlsd("type=cdir;modify=20261220114216; .\r\n"
                            "type=pdir;modify=20261220114216; ..\r\n"
                            "type=file;size=12;modify=20261220114216; index.htm\r\n"
                            "type=dir;modify=20261220114216; my folder\r\n"
                            "Type=File;Size=3; a b;c.gif\r\n"
                            "type=OS.unix=symlink;size=4; link\r\n"
                            "type=file;size=1; bad/name\r\n"
                            "garbage\r\n")),
            (std::vector<std::string>{"index.htm:0:12", "my folder:1:-1", "a b;c.gif:0:3", "link:2:4"}));
  // One listing mixes the Unix and DOS forms. A missing group column must not shift the fields:
  // "no group.txt" still gets 512. A link's name ends before " -> ", a Unix folder keeps its 4096
  // while a DOS one gets -1, and lines may end in a bare line feed.
  EXPECT_EQ(Names(ParseList("total 12\r\n"
                            "-rw-r--r--    1 owner    group        1234 Dec 20 11:42 index.htm\r\n"
                            "drwxr-xr-x    2 owner    group        4096 Jan  3  2024 img\r\n"
                            "-rw-r--r--    1 owner   512 Dec 20 11:42 no group.txt\r\n"
                            "lrwxrwxrwx    1 owner    group           7 Dec 20 11:42 latest -> v2.htm\r\n"
                            "drwxr-xr-x    2 owner    group        4096 Dec 20 11:42 .\r\n"
                            "12-20-26  11:42AM       <DIR>          Old Stuff\r\n"
                            "12-20-26  11:42PM                  77 dos.htm\n"
                            "what is this\n")),
            (std::vector<std::string>{"index.htm:0:1234", "img:1:4096", "no group.txt:0:512", "latest:2:7",
                                      "Old Stuff:1:-1", "dos.htm:0:77"}));
}

TEST(SyncPlan, TheWalkTakesRegularFilesAndNoLinkOutOfTheFolder) {
  TempHome home(false);
  std::string base = home.path() + "/site";
  home.Write("site/index.htm", "i");
  home.Write("site/img/logo.gif", "g");
  home.Write("site/.htaccess", "h");
  home.Write("site/.index.htm.a1B2c3.tamberly-tmp", "half a save");
  home.Write("site/.index.htm.tamberly-upload", "ours");
  home.Write("outside/secret.txt", "s");
  ASSERT_EQ(::symlink((home.path() + "/outside/secret.txt").c_str(), (base + "/secret.txt").c_str()), 0);
  ASSERT_EQ(::symlink((home.path() + "/outside").c_str(), (base + "/out").c_str()), 0);
  ASSERT_EQ(::symlink("/etc/passwd", (base + "/passwd").c_str()), 0);
  // A link to a file inside the site is sent under its own name, so home.htm is expected among the
  // files beside index.htm.
  ASSERT_EQ(::symlink("index.htm", (base + "/home.htm").c_str()), 0);
  ASSERT_EQ(::symlink(base.c_str(), (base + "/img/loop").c_str()), 0);  // a folder it walks already
  ASSERT_EQ(::symlink("missing", (base + "/dangling").c_str()), 0);
  // Opening a pipe for reading can block until something writes to it, so the walk has to leave it
  // out and report it.
  ASSERT_EQ(::mkfifo((base + "/feed").c_str(), 0600), 0);
  LocalSite site = WalkSite(base);
  EXPECT_EQ(Relative(site.files), (std::vector<std::string>{".htaccess", "home.htm", "index.htm", "img/logo.gif"}));
  // Index 2 relies on the order checked above: a folder's own files by name, then those of its
  // subfolders.
  EXPECT_EQ(site.files[2].path, base + "/index.htm");
  EXPECT_EQ(site.files[2].stamp.size, 1);
  // img/loop is missing here on purpose: a link back to a folder already being walked adds neither
  // files nor a skip.
  EXPECT_EQ(Skips(site.skips), (std::vector<std::string>{".index.htm.a1B2c3.tamberly-tmp: a temporary file of a save",
                                                         ".index.htm.tamberly-upload: a temporary file of a send",
                                                         "dangling: a link to nothing", "feed: a named pipe",
                                                         "out: a link that leads out of the site's folder",
                                                         "passwd: a link that leads out of the site's folder",
                                                         "secret.txt: a link that leads out of the site's folder"}));
  // Skipped entries stay in names although they are not in files. PlanSync spares remote files by
  // these names, so losing one here would let --delete remove its counterpart on the server.
  EXPECT_TRUE(site.names.count("secret.txt") && site.names.count("feed")) << "by these names nothing is deleted";
}

// What is private stays out, a left-out folder is not gone into; over FTP names it cannot
// carry are skipped with the reason, over SFTP they are sent.
TEST(SyncPlan, TheWalkLeavesOutWhatTheRulesAndTheProtocolSay) {
  TempHome home(false);
  std::string base = home.path() + "/site";
  for (const char* name : {"index.htm", ".git/config", ".env", "page.htm~", "img/.logo.gif.swp", "drafts/plan.htm",
                           "drafts/keep.htm", "a\\b.htm", "line\nbreak.htm", "odd\\folder/in.htm", "Thumbs.db"})
    home.Write(std::string("site/") + name, "x");
  home.Write("site/.publishignore", "# the user's own\ndrafts/\n!drafts/keep.htm\n");
  // No rule matches the name "history" itself; the link has to be judged by its target, or .git
  // would be published through it.
  ASSERT_EQ(::symlink(".git", (base + "/history").c_str()), 0);  // the same folder by another name
  std::string problem;
  auto rules = SiteExclusions::ForSite(base, {"*.db"}, problem);
  ASSERT_TRUE(rules) << problem;
  // The second option turns on the FTP name checks; the walk further down passes false for SFTP.
  LocalSite ftp = WalkSite(base, {&*rules, true});
  EXPECT_EQ(Relative(ftp.files), std::vector<std::string>{"index.htm"});
  // The top folder's entries come first, in byte order (so "Thumbs.db" stands before "a\b.htm"),
  // and the one from img follows.
  EXPECT_EQ(Skips(ftp.skips),
            (std::vector<std::string>{
                ".env: left out by the built-in list (.env)", ".git/: left out by the built-in list (.git)",
                ".publishignore: left out by the built-in list (.publishignore)",
                "Thumbs.db: left out by --exclude (*.db)",
                "a\\b.htm: its name holds a backslash, which FTP servers may take for a folder separator (SFTP sends it)",
                "drafts/: left out by .publishignore line 2 (drafts/)",
                "history: a link to .git, left out by the built-in list (.git)",
                "line\nbreak.htm: its name holds a line break, which an FTP command cannot carry (SFTP can)",
                "odd\\folder/: its name holds a backslash, which FTP servers may take for a folder separator (SFTP "
                "sends it)",
                "page.htm~: left out by the built-in list (*~)", "img/.logo.gif.swp: left out by the built-in list (.*.swp)"}));
  // With the same rules but no FTP checks, the three paths with a backslash or line break become
  // files to send, while everything the rules exclude stays out.
  LocalSite sftp = WalkSite(base, {&*rules, false});
  EXPECT_EQ(Relative(sftp.files),
            (std::vector<std::string>{"a\\b.htm", "index.htm", "line\nbreak.htm", "odd\\folder/in.htm"}));
}

// New, changed and unchanged files by their stamps (and by the time alone for records
// of earlier versions); on the server a file missing counts wherever its folder was
// listed, a size only for binary files.
TEST(SyncPlan, WhatIsSent) {
  LocalSite site;
  std::time_t now = std::time(nullptr);
  // Fills files and names together, as the walk does. The size comes first in these arguments,
  // whereas the stamp takes seconds, nanoseconds and then size.
  auto add = [&](const std::string& relative, int64_t size, std::time_t modified, int32_t nanoseconds = 0) {
    site.files.push_back({"/w/" + relative, relative, {modified, nanoseconds, size}});
    site.names.insert(relative);
  };
  // Each of these records says the file was sent 50 seconds ago, so the cases below differ only in
  // their stamps.
  auto stamped = [](int64_t size, std::time_t modified, int32_t nanoseconds = 0) {
    return SentRecord{Ago(50), FileStamp{modified, nanoseconds, size}, 0};
  };
  add("new.htm", 1, now - 100);
  add("edited.htm", 1, now - 100, 5);       // saved again within the same second
  add("same.htm", 1, now - 100, 7);
  // The file is older than its recorded stamp (now - 50), yet it must be sent: a stamp that
  // differs in either direction counts as a change.
  add("restored.htm", 1, now - 100000);     // an older copy put back
  add("longer.htm", 2, now - 100);
  // Its time is later than the time it was sent, but the stamps are equal, so it counts as
  // unchanged. Judged by time alone it would be sent on every run.
  add("future.htm", 1, now + 86400 * 365);  // dated next year, sent once
  add("old-record.htm", 1, now - 86400 * 3);
  // Changed 100 seconds ago and sent 50 seconds ago, which is too close to trust without a stamp.
  // old-record.htm has two days between the two times and counts as unchanged.
  add("old-record-recent.htm", 1, now - 100);  // might have been edited while it went
  add("img/same.gif", 10, now - 100);
  add("img/resized.gif", 11, now - 100);
  add("img/gone.gif", 10, now - 100);
  add("img/page.htm", 10, now - 100);
  add("img/gone.htm", 10, now - 100);
  add("css/unreadable.css", 5, now - 100);
  // new.htm has no record at all. The unreadable time of css/unreadable.css comes without a stamp,
  // so nothing proves that file unchanged and it is sent.
  SentRecords record = {
      {"/w/edited.htm", stamped(1, now - 100, 4)},
      {"/w/same.htm", stamped(1, now - 100, 7)},
      {"/w/restored.htm", stamped(1, now - 50)},
      {"/w/longer.htm", stamped(1, now - 100)},
      {"/w/future.htm", stamped(1, now + 86400 * 365)},
      {"/w/old-record.htm", {Ago(86400), std::nullopt, 0}},
      {"/w/old-record-recent.htm", {Ago(50), std::nullopt, 0}},
      {"/w/img/same.gif", stamped(10, now - 100)},
      {"/w/img/resized.gif", stamped(11, now - 100)},
      {"/w/img/gone.gif", stamped(10, now - 100)},
      {"/w/img/page.htm", stamped(10, now - 100)},
      {"/w/img/gone.htm", stamped(10, now - 100)},
      {"/w/css/unreadable.css", {"garbage", std::nullopt, 0}},
  };
  auto binary = [](const LocalFile& f) { return f.relative.find(".gif") != std::string::npos; };
  // The .gif files all have stamps, and the files recorded without one are not binary, so neither
  // kind asks for a listing.
  EXPECT_EQ(FoldersToList(site, record, binary), std::set<std::string>{}) << "a stamp needs no listing";
  {
    // A binary file recorded by an earlier version (its time alone) is looked at on the
    // server until it has been sent once more; new and changed ones go anyway.
    LocalSite older = site;
    SentRecords oldRecord = record;
    older.files.push_back({"/w/old/logo.gif", "old/logo.gif", {now - 86400 * 3, 0, 10}});
    older.files.push_back({"/w/old/new.gif", "old/new.gif", {now - 100, 0, 10}});
    oldRecord.emplace("/w/old/logo.gif", SentRecord{Ago(86400), std::nullopt, 0});
    // logo.gif looks unchanged by its time, so only its size on the server can show a broken copy.
    // new.gif has no record and is sent whatever the server holds.
    EXPECT_EQ(FoldersToList(older, oldRecord, binary), std::set<std::string>{"old"});
  }

  // A null remote tree means that nothing was listed, so the record alone decides.
  SyncPlan byRecord = PlanSync(site, record, nullptr, false, binary);
  EXPECT_EQ(Relative(byRecord.sends), (std::vector<std::string>{"new.htm", "edited.htm", "restored.htm", "longer.htm",
                                                                "old-record-recent.htm", "css/unreadable.css"}));
  // Of the 14 files 6 are sent, which leaves 8. The missing and resized files in img are among
  // them, as nothing was looked up.
  EXPECT_EQ(byRecord.unchanged, 8);
  EXPECT_EQ(byRecord.newFolders, std::vector<std::string>{}) << "css held a file sent before";

  RemoteTree remote;
  // Only img is listed. The top folder and css have no entry, so a file such as same.htm is not
  // taken for missing there.
  remote["img"] = {true,
                   {{"same.gif", RemoteEntry::File, 10},
                    {"resized.gif", RemoteEntry::File, 10},
                    {"page.htm", RemoteEntry::File, 9}}};
  SyncPlan listed = PlanSync(site, record, &remote, false, binary);
  // Three more than before: resized.gif has 11 bytes here and 10 there, while gone.gif and
  // gone.htm are absent from the listing of img. That a file is missing counts for pages too,
  // unlike a size.
  EXPECT_EQ(Relative(listed.sends),
            (std::vector<std::string>{"new.htm", "edited.htm", "restored.htm", "longer.htm", "old-record-recent.htm",
                                      "img/resized.gif", "img/gone.gif", "img/gone.htm", "css/unreadable.css"}));
  EXPECT_EQ(listed.unchanged, 5) << "a page of another size on the server is no sign: line ends differ";
}

// With --delete: what the site no longer has goes, our broken sends' leftovers too;
// nothing by a name the site has in any form, nor the editor's half-made saves, nor what
// the rules leave out.
TEST(SyncPlan, WhatIsDeleted) {
  LocalSite site;
  site.files.push_back({"/w/index.htm", "index.htm", {0, 0, 1}});
  site.files.push_back({"/w/new/page.htm", "new/page.htm", {0, 0, 1}});
  // "feed" is a name without a file, like a pipe the walk skipped, and "docs" is a folder with no
  // file to send. Both must protect what has the same name on the server.
  for (const char* n : {"index.htm", "new", "new/page.htm", "feed", "docs"}) site.names.insert(n);
  site.folders = {"new", "docs"};
  RemoteTree remote;
  // The empty key is the site's own top folder; the other keys are paths below it.
  remote[""] = {true,
                {{"index.htm", RemoteEntry::File, 1},
                 {"old.htm", RemoteEntry::File, 1},
                 {"feed", RemoteEntry::File, 1},
                 {".index.htm.tamberly-upload", RemoteEntry::File, 1},
                 {".old.htm.a1B2c3.tamberly-tmp", RemoteEntry::File, 1},
                 {"link", RemoteEntry::Link, 1},
                 {"attic", RemoteEntry::Folder, -1},
                 {"docs", RemoteEntry::Folder, -1},
                 {".git", RemoteEntry::Folder, -1},
                 {"stats", RemoteEntry::Folder, -1}}};
  remote["attic"] = {true, {{"a.htm", RemoteEntry::File, 1}, {"deeper", RemoteEntry::Folder, -1}}};
  remote["attic/deeper"] = {true, {{"b.htm", RemoteEntry::File, 1}}};
  remote["docs"] = {true, {{"gone.htm", RemoteEntry::File, 1}}};
  remote[".git"] = {true, {{"config", RemoteEntry::File, 1}}};
  remote["stats"] = {true, {{"today.htm", RemoteEntry::File, 1}}};
  SentRecords record;
  std::string problem;
  // .git is left out by the built-in list and stats/ by the pattern given here, so the files
  // listed in both must survive the delete.
  auto rules = SiteExclusions::ForSite("/nowhere", {"stats/"}, problem);
  ASSERT_TRUE(rules);
  SyncPlan plan = PlanSync(site, record, &remote, true, [](const LocalFile&) { return false; }, &*rules);
  std::vector<std::string> deletes = plan.deletes;
  // The order of file deletes does not matter and is sorted away; removeFolders below is compared
  // as it comes, since a folder can only be removed once it is empty.
  std::sort(deletes.begin(), deletes.end());
  // The link stays although the site has no such name. docs/gone.htm goes, but docs itself remains
  // because the site still has that folder.
  EXPECT_EQ(deletes, (std::vector<std::string>{".index.htm.tamberly-upload", "attic/a.htm", "attic/deeper/b.htm",
                                               "docs/gone.htm", "old.htm"}));
  EXPECT_EQ(plan.removeFolders, (std::vector<std::string>{"attic/deeper", "attic"})) << "deepest first";
  EXPECT_EQ(plan.newFolders, std::vector<std::string>{"new"}) << "not on the server";
  // These are index.htm, old.htm, feed, attic/a.htm, attic/deeper/b.htm and docs/gone.htm; the
  // link is not counted.
  EXPECT_EQ(plan.remoteFiles, 6) << "the site's files there, without what is left out or our leftovers";
  // The same listing without the delete flag must give no deletes, so a plain sync never removes
  // anything.
  EXPECT_TRUE(PlanSync(site, record, &remote, false, [](const LocalFile&) { return false; }).deletes.empty());
}
