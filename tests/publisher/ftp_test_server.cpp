// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/publisher/ftp_test_server.h"

#include "shared/string_ops.h"
#include "tests/publisher/server_process.h"
#include "tests/support/temp_home.h"

#include <QStringList>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

// Runs an FTP server script as a child process for tests and answers questions about it. The
// constructor picks one of two scripts, passes the options as arguments, and takes the port and,
// with TLS, the certificate from what the server reports under the requested keys. Reading back
// goes straight to the served folder and the command log on disk, not through FTP.
FtpTestServer::FtpTestServer() : FtpTestServer(Options{}) {}

FtpTestServer::FtpTestServer(const Options& options)
    : options_(options), server_(std::make_unique<ServerProcess>("tamberly-ftp")) {
  folder_ = server_->folder();
  root_ = folder_ + "/root";
  // The root has to exist before the start, as the script is given its path.
  fs::create_directories(root_);
  if (options.vsftpd) {
    // Changed in the copy, so that user() and HandOff() name the login this server takes.
    options_.user = "anonymous";
    QStringList args{TAMBERLY_VSFTPD_SERVER_SCRIPT, "--root", QString::fromStdString(root_), "--throttle",
                     QString::number(options.throttle)};
    std::vector<std::string> keys{"PORT "};
    if (options.tls) {
      args << "--tls";
      keys.push_back("CERT ");
    }
    auto said = server_->Start(args, keys);
    error_ = server_->error();
    if (said.empty()) return;
    port_ = std::stoi(said["PORT "]);
    if (options.tls) certificate_ = said["CERT "];
    return;
  }
  QStringList args{TAMBERLY_FTP_SERVER_SCRIPT, "--root", QString::fromStdString(root_),
                   "--user", QString::fromStdString(options.user),
                   "--password", QString::fromStdString(options.password),
                   "--perm", QString::fromStdString(options.perm)};
  if (options.throttle > 0) args << "--throttle" << QString::number(options.throttle);
  if (options.delay > 0) args << "--delay" << QString::number(options.delay);
  args << "--log" << QString::fromStdString(folder_ + "/commands.log");
  if (options.tls) args << "--tls" << QString::fromStdString(folder_);
  if (!options.misbehave.empty())
    args << "--misbehave" << QString::fromStdString(options.misbehave) << "--after" << QString::number(options.after);
  std::vector<std::string> keys{"PORT "};
  if (options.tls) keys.push_back("CERT ");
  auto said = server_->Start(args, keys);
  error_ = server_->error();
  // An empty answer leaves port_ at 0, which makes running() false, and keeps std::stoi from
  // throwing on an empty string.
  if (said.empty()) return;
  if (options.tls) certificate_ = said["CERT "];
  port_ = std::stoi(said["PORT "]);
}

FtpTestServer::~FtpTestServer() = default;

std::string FtpTestServer::address() const { return "127.0.0.1:" + std::to_string(port_); }

std::string FtpTestServer::Read(const std::string& relative) const { return ReadBytes(root_ + "/" + relative); }

bool FtpTestServer::Exists(const std::string& relative) const {
  std::error_code ec;
  // The error_code overload returns false on a failed lookup instead of throwing.
  return fs::exists(root_ + "/" + relative, ec);
}

// `more` follows a finished line, so it has to bring its own line ends.
std::string FtpTestServer::HandOff(const std::string& more) const {
  return "[*]\r\nHost=" + address() + "\r\nUser=" + options_.user + "\r\nPass=" + ScramblePassword(options_.password) +
         "\r\nAltDir=\r\n" + more;
}

std::vector<std::string> FtpTestServer::Commands() const {
  std::vector<std::string> lines;
  std::string text = ReadBytes(folder_ + "/commands.log");
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    // A last line without its newline may still be being written, so it is left out: "1 USER a\n1
    // PA" gives one entry.
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> FtpTestServer::Files() const { return FilesBelow(root_); }
