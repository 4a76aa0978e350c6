// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/sync_plan.h"

#include "publisher/remote_listing.h"
#include "shared/upload_record.h"
#include "tests/support/temp_home.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

namespace {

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

std::string Ago(int seconds) {
  return UploadTimeText(std::chrono::system_clock::now() - std::chrono::seconds(seconds));
}

}  // namespace

TEST(RemoteListing, MachineReadableAndBothListForms) {
  EXPECT_EQ(Names(ParseMlsd("type=cdir;modify=20261220114216; .\r\n"
                            "type=pdir;modify=20261220114216; ..\r\n"
                            "type=file;size=12;modify=20261220114216; index.htm\r\n"
                            "type=dir;modify=20261220114216; my folder\r\n"
                            "Type=File;Size=3; a b;c.gif\r\n"
                            "type=OS.unix=symlink;size=4; link\r\n"
                            "type=file;size=1; bad/name\r\n"
                            "garbage\r\n")),
            (std::vector<std::string>{"index.htm:0:12", "my folder:1:-1", "a b;c.gif:0:3", "link:2:4"}));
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
  ASSERT_EQ(::symlink("index.htm", (base + "/home.htm").c_str()), 0);
  ASSERT_EQ(::symlink(base.c_str(), (base + "/img/loop").c_str()), 0);  // a folder it walks already
  ASSERT_EQ(::symlink("missing", (base + "/dangling").c_str()), 0);
  ASSERT_EQ(::mkfifo((base + "/feed").c_str(), 0600), 0);
  LocalSite site = WalkSite(base);
  EXPECT_EQ(Relative(site.files), (std::vector<std::string>{".htaccess", "home.htm", "index.htm", "img/logo.gif"}));
  EXPECT_EQ(site.files[2].path, base + "/index.htm");
  EXPECT_EQ(site.files[2].size, 1);
  EXPECT_EQ(site.skipped, 6) << "two temporary files, two links out, a dangling link, a pipe";
  EXPECT_TRUE(site.names.count("secret.txt") && site.names.count("feed")) << "by these names nothing is deleted";
}

// New, changed and unchanged files; sizes on the server count for binary files only,
// and only where their folder was listed.
TEST(SyncPlan, WhatIsSent) {
  LocalSite site;
  std::time_t now = std::time(nullptr);
  auto add = [&](const std::string& relative, int64_t size, std::time_t modified) {
    site.files.push_back({"/w/" + relative, relative, size, modified});
    site.names.insert(relative);
  };
  add("new.htm", 1, now - 100);
  add("changed.htm", 1, now - 10);
  add("same.htm", 1, now - 100);
  add("img/same.gif", 10, now - 100);
  add("img/resized.gif", 11, now - 100);
  add("img/gone.gif", 10, now - 100);
  add("css/unreadable.css", 5, now - 100);
  std::unordered_map<std::string, std::string> record = {
      {"/w/changed.htm", Ago(50)},     {"/w/same.htm", Ago(50)},        {"/w/img/same.gif", Ago(50)},
      {"/w/img/resized.gif", Ago(50)}, {"/w/img/gone.gif", Ago(50)},    {"/w/css/unreadable.css", "garbage"}};
  auto binary = [](const LocalFile& f) { return f.relative.find(".gif") != std::string::npos; };
  EXPECT_EQ(FoldersToList(site, record, binary), std::set<std::string>{"img"});

  SyncPlan byRecord = PlanSync(site, record, nullptr, false, binary);
  EXPECT_EQ(Relative(byRecord.sends), (std::vector<std::string>{"new.htm", "changed.htm", "css/unreadable.css"}));
  EXPECT_EQ(byRecord.unchanged, 4);
  EXPECT_EQ(byRecord.newFolders, std::vector<std::string>{}) << "css held a file sent before";

  RemoteTree remote;
  remote["img"] = {true, {{"same.gif", RemoteEntry::File, 10}, {"resized.gif", RemoteEntry::File, 10}}};
  SyncPlan listed = PlanSync(site, record, &remote, false, binary);
  EXPECT_EQ(Relative(listed.sends),
            (std::vector<std::string>{"new.htm", "changed.htm", "img/resized.gif", "img/gone.gif", "css/unreadable.css"}));
  EXPECT_EQ(listed.unchanged, 2);
}

// With --delete: what the site no longer has goes, our broken sends' leftovers too;
// nothing by a name the site has in any form, nor the editor's half-made saves.
TEST(SyncPlan, WhatIsDeleted) {
  LocalSite site;
  site.files.push_back({"/w/index.htm", "index.htm", 1, 0});
  site.files.push_back({"/w/new/page.htm", "new/page.htm", 1, 0});
  for (const char* n : {"index.htm", "new", "new/page.htm", "feed", "docs"}) site.names.insert(n);
  site.folders = {"new", "docs"};
  RemoteTree remote;
  remote[""] = {true,
                {{"index.htm", RemoteEntry::File, 1},
                 {"old.htm", RemoteEntry::File, 1},
                 {"feed", RemoteEntry::File, 1},
                 {".index.htm.tamberly-upload", RemoteEntry::File, 1},
                 {".old.htm.a1B2c3.tamberly-tmp", RemoteEntry::File, 1},
                 {"link", RemoteEntry::Link, 1},
                 {"attic", RemoteEntry::Folder, -1},
                 {"docs", RemoteEntry::Folder, -1}}};
  remote["attic"] = {true, {{"a.htm", RemoteEntry::File, 1}, {"deeper", RemoteEntry::Folder, -1}}};
  remote["attic/deeper"] = {true, {{"b.htm", RemoteEntry::File, 1}}};
  remote["docs"] = {true, {{"gone.htm", RemoteEntry::File, 1}}};
  std::unordered_map<std::string, std::string> record;
  SyncPlan plan = PlanSync(site, record, &remote, true, [](const LocalFile&) { return false; });
  std::vector<std::string> deletes = plan.deletes;
  std::sort(deletes.begin(), deletes.end());
  EXPECT_EQ(deletes, (std::vector<std::string>{".index.htm.tamberly-upload", "attic/a.htm", "attic/deeper/b.htm",
                                               "docs/gone.htm", "old.htm"}));
  EXPECT_EQ(plan.removeFolders, (std::vector<std::string>{"attic/deeper", "attic"})) << "deepest first";
  EXPECT_EQ(plan.newFolders, std::vector<std::string>{"new"}) << "not on the server";
  EXPECT_TRUE(PlanSync(site, record, &remote, false, [](const LocalFile&) { return false; }).deletes.empty());
}
