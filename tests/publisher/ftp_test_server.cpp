#include "tests/publisher/ftp_test_server.h"

#include "shared/string_ops.h"
#include "tests/support/temp_home.h"

#include <QProcess>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

FtpTestServer::FtpTestServer() : FtpTestServer(Options{}) {}

FtpTestServer::FtpTestServer(const Options& options) : options_(options) {
  std::string pattern = (fs::temp_directory_path() / "tamberly-ftp-XXXXXX").string();
  folder_ = ::mkdtemp(pattern.data());
  root_ = folder_ + "/root";
  fs::create_directories(root_);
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
  process_ = std::make_unique<QProcess>();
  process_->setProcessChannelMode(QProcess::SeparateChannels);
  // Debian's own interpreter holds pyftpdlib; the first python3 on PATH may not.
  process_->start("/usr/bin/python3", args);
  if (!process_->waitForStarted(10000)) {
    error_ = "python3 did not start";
    return;
  }
  std::string out;
  while (process_->waitForReadyRead(20000)) {
    out += process_->readAllStandardOutput().toStdString();
    size_t at = out.find("PORT ");
    size_t end = out.find('\n', at);
    if (at == std::string::npos || end == std::string::npos) continue;
    if (options.tls) {
      size_t cert = out.find("CERT ");
      size_t certEnd = out.find('\n', cert);
      if (cert == std::string::npos || certEnd == std::string::npos) continue;
      certificate_ = out.substr(cert + 5, certEnd - cert - 5);
    }
    port_ = std::stoi(out.substr(at + 5, end - at - 5));
    return;
  }
  error_ = "the server did not report its port: " + process_->readAllStandardError().toStdString();
}

FtpTestServer::~FtpTestServer() {
  if (process_ && process_->state() != QProcess::NotRunning) {
    process_->closeWriteChannel();
    if (!process_->waitForFinished(3000)) {
      process_->kill();
      process_->waitForFinished(3000);
    }
  }
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

std::string FtpTestServer::address() const { return "127.0.0.1:" + std::to_string(port_); }

std::string FtpTestServer::Read(const std::string& relative) const { return ReadBytes(root_ + "/" + relative); }

bool FtpTestServer::Exists(const std::string& relative) const {
  std::error_code ec;
  return fs::exists(root_ + "/" + relative, ec);
}

std::string FtpTestServer::HandOff(const std::string& more) const {
  return "[*]\r\nHost=" + address() + "\r\nUser=" + options_.user + "\r\nPass=" + ScramblePassword(options_.password) +
         "\r\nAltDir=\r\n" + more;
}

std::vector<std::string> FtpTestServer::Commands() const {
  std::vector<std::string> lines;
  std::string text = ReadBytes(folder_ + "/commands.log");
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> FtpTestServer::Files() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root_, ec); it != fs::recursive_directory_iterator(); it.increment(ec))
    if (!it->is_directory()) names.push_back(fs::relative(it->path(), root_).string());
  std::sort(names.begin(), names.end());
  return names;
}
