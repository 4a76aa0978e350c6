// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/publisher/server_process.h"

#include <QProcess>
#include <QStringList>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

ServerProcess::ServerProcess(const std::string& prefix) {
  // mkdtemp writes the final name over the X's, so it needs this writable string rather than a
  // constant.
  std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
  folder_ = ::mkdtemp(pattern.data());
}

ServerProcess::~ServerProcess() {
  // process_ is null when Start was never called. The script has to be gone before its folder is
  // removed below.
  if (process_ && process_->state() != QProcess::NotRunning) {
    process_->closeWriteChannel();
    if (!process_->waitForFinished(5000)) {
      process_->kill();
      process_->waitForFinished(3000);
    }
  }
  // With an error code a failed removal does not throw out of the destructor.
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

std::map<std::string, std::string> ServerProcess::Start(const QStringList& args, const std::vector<std::string>& keys) {
  process_ = std::make_unique<QProcess>();
  process_->setProcessChannelMode(QProcess::SeparateChannels);
  // Debian's own interpreter holds pyftpdlib; the first python3 on PATH may not.
  process_->start("/usr/bin/python3", args);
  if (!process_->waitForStarted(10000)) {
    error_ = "python3 did not start";
    return {};
  }
  std::string out;
  // The 30 seconds run anew for each wait, so they limit a silence, not the whole start.
  while (process_->waitForReadyRead(30000)) {
    out += process_->readAllStandardOutput().toStdString();
    // Output comes in arbitrary pieces, so all of it is searched again each round.
    std::map<std::string, std::string> found;
    for (const auto& key : keys) {
      size_t at = out.find(key);
      // A line still without its end counts as missing. "PORT 2121\n" with key "PORT " gives at 0,
      // end 9 and the value "2121".
      size_t end = at == std::string::npos ? at : out.find('\n', at);
      if (end == std::string::npos) break;
      found[key] = out.substr(at + key.size(), end - at - key.size());
    }
    if (found.size() == keys.size()) return found;
  }
  error_ = "the server did not start: " + process_->readAllStandardError().toStdString();
  return {};
}

std::vector<std::string> FilesBelow(const std::string& root) {
  std::vector<std::string> names;
  std::error_code ec;
  // A missing root gives the end iterator, hence an empty list.
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); it.increment(ec))
    if (!it->is_directory()) names.push_back(fs::relative(it->path(), root).string());
  std::sort(names.begin(), names.end());
  return names;
}
