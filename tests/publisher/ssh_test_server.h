// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>
#include <string>
#include <vector>

class ServerProcess;

// A real SSH server (Debian's sshd) on 127.0.0.1 and a free port that lets the user who
// runs the tests log in with a key of its own (client_key()); SFTP sessions start in a
// fresh temporary folder, root(). Stopped and removed when the object ends.
class SshTestServer {
 public:
  SshTestServer();
  ~SshTestServer();

  bool running() const { return port_ > 0; }
  int port() const { return port_; }
  // "sftp://127.0.0.1:port", as a site's address.
  std::string address() const;
  const std::string& user() const { return user_; }
  const std::string& root() const { return root_; }
  // The private key that logs in, and the server's host key as known_hosts would hold it.
  std::string ClientKey() const;
  std::string KnownHostsLine() const;
  // The SHA256 fingerprint of the host key, as ssh-keygen -l shows it.
  std::string Fingerprint() const;
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  std::vector<std::string> Files() const;
  // Kills the processes that serve the open sessions, as a dropped connection ends them;
  // sshd itself goes on listening. The number killed.
  int DropSessions() const;
  const std::string& error() const { return error_; }

 private:
  std::string folder_, root_, user_, error_;
  int port_ = 0;
  std::unique_ptr<ServerProcess> server_;
};
