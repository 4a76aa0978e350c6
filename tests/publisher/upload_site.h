// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/ftp_client.h"
#include "publisher/publisher_session.h"
#include "publisher/upload_run.h"
#include "shared/prompter.h"
#include "tests/publisher/ftp_test_server.h"
#include "tests/support/temp_home.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Everything the progress window would show.
struct ShownProgress : UploadView {
  std::vector<std::string> status, lines, sending;
  std::vector<int> progress;
  void SetStatus(const std::string& t) override { status.push_back(t); }
  void SetLocalLine(const std::string& t) override { lines.push_back(t); }
  void SetRemoteLine(const std::string& t) override { lines.push_back(t); }
  void SetProgress(int p) override { progress.push_back(p); }
  void SetSending(const std::string& name, int i, int n) override {
    sending.push_back(name + " " + std::to_string(i) + "/" + std::to_string(n));
  }
  bool Saw(const std::string& t) const { return std::find(status.begin(), status.end(), t) != status.end(); }
  int Count(const std::string& t) const { return static_cast<int>(std::count(status.begin(), status.end(), t)); }
};

// A site of files queued for one real server, sent by UploadRun over four connections
// unless the profile says otherwise.
struct ParallelSite {
  explicit ParallelSite(FtpTestServer::Options options = {});
  // A file of `size` pseudo-random bytes (text with CR LF line ends for pages).
  std::string Add(const std::string& relative, size_t size);
  UploadOutcome Run();
  // The keys of files.dat in the order of their lines.
  std::vector<std::string> RecordOrder() const;
  // The commands the server got that hold " COMMAND".
  int CommandCount(const std::string& command) const;

  FtpTestServer server;
  TempHome home;
  ScriptedPrompter prompter;
  PublisherSession session{prompter};
  FtpConnection ftp;
  ShownProgress view;
  std::map<std::string, std::string> expected;  // remote name -> what the server must hold
};
