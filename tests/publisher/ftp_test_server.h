// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>
#include <string>
#include <vector>

class ServerProcess;

// A real FTP server (pyftpdlib, Debian's python3) on 127.0.0.1 and a free port, serving
// a fresh temporary folder to one user; stopped and removed when the object ends.
class FtpTestServer {
 public:
  struct Options {
    std::string user = "webmaster";
    std::string password = "s3cret pass";
    std::string perm = "elradfmwMT";  // pyftpdlib's permission letters
    int throttle = 0;                 // upload bytes per second, 0 for no limit
    bool tls = false;
    std::string misbehave;  // one of ftp_server.py's MISBEHAVIOURS, empty for a well-behaved server
    int after = 65536;      // bytes of a file before "drop-data" and "disk-full" strike
    int delay = 0;          // milliseconds each reply is held back, as by a distant host
    // Debian's vsftpd instead (anonymous, dot files hidden from LIST): only `throttle`
    // and `tls` apply, the remote names lie below Home() (no log of commands).
    bool vsftpd = false;
  };
  FtpTestServer();
  explicit FtpTestServer(const Options& options);
  ~FtpTestServer();

  bool running() const { return port_ > 0; }
  int port() const { return port_; }
  // "127.0.0.1:port", as a site's FTP address.
  std::string address() const;
  const std::string& root() const { return root_; }
  // The login folder as the server names it: "/" for pyftpdlib, root() for vsftpd.
  std::string Home() const { return options_.vsftpd ? root_ : "/"; }
  const std::string& user() const { return options_.user; }
  const std::string& password() const { return options_.password; }
  const std::string& certificate() const { return certificate_; }
  // Section "*" of a hand-off file for this server (the password scrambled as the editor
  // writes it), with `more` lines after AltDir.
  std::string HandOff(const std::string& more = {}) const;
  // Every file below the root, with its folders, sorted.
  std::vector<std::string> Files() const;
  // Whole content of a file below the root; empty when absent.
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  // Every command the server got so far, "N COMMAND ARGUMENT" with N the number of its
  // connection (1, 2 ...), the password shown as "****".
  std::vector<std::string> Commands() const;
  // Why the server did not start.
  const std::string& error() const { return error_; }

 private:
  Options options_;
  std::string folder_;  // holds root/ and the certificate
  std::string root_;
  std::string certificate_;
  std::string error_;
  int port_ = 0;
  std::unique_ptr<ServerProcess> server_;
};
