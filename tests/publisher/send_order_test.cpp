// SPDX-License-Identifier: GPL-3.0-or-later
// The order in which a run's connections take the queue's files. Over FTP each change of
// transfer type on a connection costs a reply (TYPE), so a connection takes the next file
// of the type it sent last where one is near in the queue; the records, the status lines
// and the end of a run that a refusal stops still follow the queue's order.
#include "tests/publisher/upload_site.h"

#include "shared/upload_record.h"

#include <fstream>

#include <gtest/gtest.h>

namespace {

// The TYPE commands of the connections that stored files.
int TypeChanges(const FtpTestServer& server) {
  int n = 0;
  for (const auto& line : server.Commands())
    if (line.find(" TYPE ") != std::string::npos) ++n;
  return n;
}

std::vector<std::string> SendingLines(const ShownProgress& view) {
  std::vector<std::string> sending;
  for (const auto& s : view.status)
    if (s.compare(0, 13, "Sending file ") == 0) sending.push_back(s);
  return sending;
}

}  // namespace

// Pairs of pages and pairs of binary files by turns, over two connections: the type
// changes far less often than the files do, every file arrives whole, and the record and
// the "Sending file" lines keep the queue's order.
TEST(SendOrder, EachConnectionKeepsToOneTransferTypeWhereItCan) {
  ParallelSite site;
  ASSERT_TRUE(site.server.running()) << site.server.error();
  site.session.profile.connections = 2;
  const int files = 32;
  for (int i = 0; i < files; ++i)
    site.Add((i % 3 == 0 ? "img/" : "") + std::string("file") + std::to_string(i) + (i / 2 % 2 ? ".bin" : ".htm"),
             // Whole lines: pyftpdlib drops a page's last CR when no LF follows it.
             static_cast<size_t>(40 * (10 + (i * 7919) % 500)));
  ASSERT_EQ(site.Run(), UploadOutcome::Sent) << (site.prompter.asked.empty() ? "" : site.prompter.asked[0].text);
  for (const auto& [remote, bytes] : site.expected)
    EXPECT_TRUE(site.server.Read(remote) == bytes) << remote << ": " << site.server.Read(remote).size() << " bytes";
  EXPECT_EQ(site.server.Files().size(), site.expected.size()) << "no temporary file stays";
  // Taken in the queue's order, most files change their connection's type (20 to 30 of
  // the 32 here); kept to one type, about a fourth do.
  EXPECT_LE(TypeChanges(site.server), files / 2);
  std::vector<std::string> queued;
  for (const auto& e : site.session.queue.Entries()) queued.push_back(e.key);
  EXPECT_EQ(site.RecordOrder(), queued);
  std::vector<std::string> sending = SendingLines(site.view);
  ASSERT_EQ(sending.size(), static_cast<size_t>(files));
  for (int i = 0; i < files; ++i)
    EXPECT_EQ(sending[static_cast<size_t>(i)], "Sending file " + std::to_string(i + 1) + " of 32..");
  EXPECT_EQ(site.view.progress.back(), 100);
}

// A refused file among files of both types ends the run at that file, after every file
// before it in the queue went, though a connection may have passed one of them over for
// a file of its own type further on: the one page comes just before the refused file,
// among binary ones.
TEST(SendOrder, ARefusalAmongFilesOfBothTypesEndsTheRunAfterEveryFileBeforeIt) {
  for (int connections : {1, 2, 4}) {
    ParallelSite site;
    ASSERT_TRUE(site.server.running()) << site.server.error();
    site.session.profile.connections = connections;
    std::ofstream(site.server.root() + "/blocked") << "a file where a folder should be";
    std::vector<std::string> paths;
    for (int i = 0; i < 16; ++i)
      paths.push_back(site.Add((i == 3 ? "blocked/" : "") + std::string("file") + std::to_string(i) +
                                   (i == 2 ? ".htm" : ".bin"),
                               20000));
    EXPECT_EQ(site.Run(), UploadOutcome::Rejected) << connections;
    EXPECT_EQ(site.prompter.Texts(), std::vector<std::string>{"Two attempts were made to upload " + paths[3] +
                                                              ". Both were rejected...\r\n\r\nOperation Aborted"})
        << connections;
    auto recorded = ReadUploadRecord(site.home.File("files.dat"));
    for (int i = 0; i < 16; ++i) {
      std::string remote = site.session.queue.At(i).remotePath;
      bool there = site.server.Exists(remote);
      if (i < 3) {
        EXPECT_TRUE(there) << connections << ": " << remote;
      }
      if (i == 3) {
        EXPECT_FALSE(there) << connections;
      }
      if (there) {
        EXPECT_TRUE(site.server.Read(remote) == site.expected[remote]) << remote;
      }
      EXPECT_EQ(recorded.count(paths[static_cast<size_t>(i)]), there ? 1u : 0u) << connections << ": " << remote;
    }
    for (const auto& f : site.server.Files()) EXPECT_EQ(f.find("tamberly-upload"), std::string::npos) << f;
    EXPECT_EQ(SendingLines(site.view).back(), "Sending file 4 of 16..") << connections;
  }
}
