// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/publisher/upload_site.h"

#include "shared/string_ops.h"

#include <random>

// Builds a site on local disk, uploads it to a test FTP server and gathers evidence for checks.
// Add comes before Run, because it writes and queues each file and records the bytes expected
// remotely; RecordOrder then reads the files.dat whose path Run passed on.
ParallelSite::ParallelSite(FtpTestServer::Options options) : server(options) {
  session.profile.SetBaseDir(home.path() + "/web");
  session.profile.host = server.address();
  session.profile.user = server.user();
  session.profile.pass = server.password();
  session.profile.connections = 4;
}

std::string ParallelSite::Add(const std::string& relative, size_t size) {
  std::string bytes;
  // Seeding from the queue count makes the same sequence of Add calls repeat the same bytes.
  std::mt19937 random(static_cast<unsigned>(session.queue.Count() + 1));
  bool page = relative.size() > 4 && relative.compare(relative.size() - 4, 4, ".htm") == 0;
  // Page lines are 38 letters plus CR LF; size 79 ends in a lone CR.
  for (size_t i = 0; i < size; ++i)
    bytes += page ? (i % 40 == 39 ? '\n' : i % 40 == 38 ? '\r' : static_cast<char>('a' + random() % 26))
                  : static_cast<char>(random());
  std::string path = home.Write("web/" + relative, bytes);
  session.QueueFile(path);
  // Done after the write, so the local page keeps CR LF: 80 bytes there, 78 expected.
  if (page) ReplaceAll(bytes, "\r\n", "\n");
  expected[relative] = bytes;
  return path;
}

UploadOutcome ParallelSite::Run() {
  return UploadRun(session.profile, session.queue.Entries(), ftp, prompter, view, home.File("files.dat"));
}

std::vector<std::string> ParallelSite::RecordOrder() const {
  std::vector<std::string> keys;
  std::string text = home.Read("files.dat");
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    // The last '=' splits the line, so "a=b=5" gives key "a=b".
    size_t eq = line.rfind('=');
    if (line[0] == '[' && line.compare(0, 3, "[*]") != 0) break;  // section "*" alone
    if (eq != std::string::npos && line[0] != '[') keys.push_back(line.substr(0, eq));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return keys;
}

int ParallelSite::CommandCount(const std::string& command) const {
  int n = 0;
  // Matches by prefix too, and counts a line once.
  for (const auto& line : server.Commands())
    if (line.find(" " + command) != std::string::npos) ++n;
  return n;
}
