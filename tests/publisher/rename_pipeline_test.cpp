// SPDX-License-Identifier: GPL-3.0-or-later
// The renames of a run go to connections of their own (each sending connection's
// companion) while the sending connections go on with the next files. Against a real
// server that holds back every reply, as a distant one does: every file lands whole
// under its real name, nothing stays under a temporary name, a refused rename still
// falls back, and Cancel leaves nothing partial.
#include "tests/publisher/upload_site.h"

#include <QTimer>

#include <set>

#include <gtest/gtest.h>

namespace {

constexpr const char* kDirectNote = "The server does not rename files.. Sending them directly under their names";

// What the server's connections did: which stored files, which only renamed (the
// companions), and how many files were stored under their real names.
struct Sessions {
  std::set<std::string> storing, renamingOnly;
  int directStores = 0;
  int refusedBeside = 0;  // RNFR on a connection that stored nothing (own-renames-only refuses them all)
};

Sessions Look(const FtpTestServer& server) {
  Sessions s;
  std::set<std::string> renaming;
  for (const auto& line : server.Commands()) {
    std::string session = line.substr(0, line.find(' '));
    std::string command = line.substr(line.find(' ') + 1);
    if (command.compare(0, 5, "STOR ") == 0) {
      s.storing.insert(session);
      if (command.find(".tamberly-upload") == std::string::npos) ++s.directStores;
    }
    if (command.compare(0, 5, "RNFR ") == 0) renaming.insert(session);
  }
  for (const auto& session : renaming)
    if (!s.storing.count(session)) s.renamingOnly.insert(session);
  for (const auto& line : server.Commands())
    if (s.renamingOnly.count(line.substr(0, line.find(' '))) && line.find(" RNFR ") != std::string::npos)
      ++s.refusedBeside;
  return s;
}

FtpTestServer::Options Distant(const char* misbehave = "") {
  FtpTestServer::Options options;
  options.delay = 15;
  options.misbehave = misbehave;
  return options;
}

void AddFiles(ParallelSite& site, int n) {
  const char* folders[] = {"", "img/", "docs/archive/"};
  for (int i = 0; i < n; ++i)
    site.Add(std::string(folders[i % 3]) + "file" + std::to_string(i) + (i % 2 ? ".bin" : ".htm"),
             static_cast<size_t>(1000 + (i * 7919) % 30000));
}

// Whatever the server holds under a file's name is the whole file; nothing is there under a temporary name.
void ExpectNothingPartial(const ParallelSite& site) {
  for (const auto& f : site.server.Files()) {
    EXPECT_EQ(f.find("tamberly-upload"), std::string::npos) << f;
    auto it = site.expected.find(f);
    if (it != site.expected.end()) {
      EXPECT_TRUE(site.server.Read(f) == it->second) << f << ": " << site.server.Read(f).size() << " bytes";
    }
  }
}

void ExpectEveryFileWhole(const ParallelSite& site) {
  for (const auto& [remote, bytes] : site.expected)
    EXPECT_TRUE(site.server.Read(remote) == bytes) << remote << ": " << site.server.Read(remote).size() << " bytes";
  for (const auto& f : site.server.Files()) EXPECT_EQ(f.find("tamberly-upload"), std::string::npos) << f;
}

}  // namespace

// Two sending connections and their companions: the companions rename (and store
// nothing), every file went under its temporary name first, and the record and the
// status lines keep the queue's order.
TEST(RenamePipeline, EveryFileLandsWholeWhileTheRenamesGoBeside) {
  ParallelSite site(Distant());
  ASSERT_TRUE(site.server.running()) << site.server.error();
  site.session.profile.connections = 2;
  AddFiles(site, 30);
  ASSERT_EQ(site.Run(), UploadOutcome::Sent) << (site.prompter.asked.empty() ? "" : site.prompter.asked[0].text);
  ExpectEveryFileWhole(site);
  EXPECT_EQ(site.server.Files().size(), site.expected.size()) << "the files, nothing more";
  Sessions s = Look(site.server);
  EXPECT_EQ(s.storing.size(), 2u);
  EXPECT_FALSE(s.renamingOnly.empty()) << "the renames went beside the sends";
  EXPECT_EQ(s.directStores, 0);
  EXPECT_EQ(site.CommandCount("RNTO"), 30);
  std::vector<std::string> queued;
  for (const auto& e : site.session.queue.Entries()) queued.push_back(e.key);
  EXPECT_EQ(site.RecordOrder(), queued);
  EXPECT_EQ(site.view.Count("Sending file 30 of 30.."), 1);
  EXPECT_EQ(site.view.progress.back(), 100);
}

// A server that lets only the connection that stored a file rename it: the files go
// again, renamed by the connections that send them, never directly. One that renames
// nothing at all: every file goes directly once that is known, as without companions.
TEST(RenamePipeline, ARefusedRenameStillFallsBack) {
  for (const char* how : {"own-renames-only", "refuse-rename"}) {
    ParallelSite site(Distant(how));
    ASSERT_TRUE(site.server.running()) << site.server.error();
    site.session.profile.connections = 2;
    AddFiles(site, 24);
    ASSERT_EQ(site.Run(), UploadOutcome::Sent) << how << ": " << (site.prompter.asked.empty() ? "" : site.prompter.asked[0].text);
    ExpectEveryFileWhole(site);
    EXPECT_EQ(site.RecordOrder().size(), 24u) << how;
    Sessions s = Look(site.server);
    if (std::string(how) == "own-renames-only") {
      EXPECT_GT(s.refusedBeside, 0) << "a companion's rename was refused";
      EXPECT_EQ(s.directStores, 0) << "nothing went under its real name unfinished";
      EXPECT_FALSE(site.view.Saw(kDirectNote));
    } else {
      EXPECT_GT(s.directStores, 0);
      EXPECT_EQ(site.view.Count(kDirectNote), 1);
    }
  }
}

// Cancel while files are under way and renames wait beside them: no message, nothing
// under a temporary name, nothing but whole files under real names, and whatever is
// recorded is there.
TEST(RenamePipeline, ACancelMidRunLeavesNothingPartialUnderARealName) {
  FtpTestServer::Options options = Distant();
  options.delay = 30;
  ParallelSite site(options);
  ASSERT_TRUE(site.server.running()) << site.server.error();
  site.session.profile.connections = 2;
  AddFiles(site, 40);
  QTimer cancel;
  bool beside = false;  // renames went on companions before the Cancel
  QObject::connect(&cancel, &QTimer::timeout, [&] {
    if (site.CommandCount("RNTO") < 8) return;
    beside = !Look(site.server).renamingOnly.empty();
    site.ftp.Cancel();
    cancel.stop();
  });
  cancel.start(10);
  EXPECT_EQ(site.Run(), UploadOutcome::Cancelled);
  EXPECT_TRUE(beside);
  EXPECT_TRUE(site.prompter.asked.empty()) << site.prompter.Texts()[0];
  ExpectNothingPartial(site);
  EXPECT_LT(site.server.Files().size(), site.expected.size());
  auto recorded = ReadUploadRecord(site.home.File("files.dat"));
  for (const auto& e : site.session.queue.Entries()) {
    if (recorded.count(e.key)) {
      EXPECT_TRUE(site.server.Read(e.remotePath) == site.expected[e.remotePath]) << e.remotePath;
    }
  }
}
