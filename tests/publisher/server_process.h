// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QProcess;

// A test server that is a Python script of Debian's python3, with a fresh temporary folder
// of its own. The script serves until its input closes: the object closes it when it ends
// (killing the script if it does not end soon) and removes the folder.
class ServerProcess {
 public:
  explicit ServerProcess(const std::string& prefix);  // the folder: /tmp/PREFIX-XXXXXX
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  const std::string& folder() const { return folder_; }
  // Starts the script and waits until its output holds a whole line beginning with each
  // of `keys` ("PORT " ...): what follows each of them, by key. Empty, with error(), when
  // the script ended or said nothing in time.
  std::map<std::string, std::string> Start(const QStringList& args, const std::vector<std::string>& keys);
  const std::string& error() const { return error_; }

 private:
  std::string folder_, error_;
  std::unique_ptr<QProcess> process_;
};

// Every file below `root` (not its folders), relative to it and sorted.
std::vector<std::string> FilesBelow(const std::string& root);
