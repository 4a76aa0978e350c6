#include "tests/publisher/ssh_test_server.h"

#include "tests/support/temp_home.h"

#include <QProcess>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

SshTestServer::SshTestServer() {
  std::string pattern = (fs::temp_directory_path() / "tamberly-ssh-XXXXXX").string();
  folder_ = ::mkdtemp(pattern.data());
  root_ = folder_ + "/root";
  const passwd* pw = ::getpwuid(::getuid());
  user_ = pw ? pw->pw_name : "root";
  process_ = std::make_unique<QProcess>();
  process_->setProcessChannelMode(QProcess::SeparateChannels);
  process_->start("/usr/bin/python3", {TAMBERLY_SSH_SERVER_SCRIPT, "--folder", QString::fromStdString(folder_),
                                       "--user", QString::fromStdString(user_)});
  if (!process_->waitForStarted(10000)) {
    error_ = "python3 did not start";
    return;
  }
  std::string out;
  while (process_->waitForReadyRead(30000)) {
    out += process_->readAllStandardOutput().toStdString();
    size_t at = out.find("PORT ");
    size_t end = out.find('\n', at);
    if (at == std::string::npos || end == std::string::npos) continue;
    port_ = std::stoi(out.substr(at + 5, end - at - 5));
    return;
  }
  error_ = "sshd did not start: " + process_->readAllStandardError().toStdString();
}

SshTestServer::~SshTestServer() {
  if (process_ && process_->state() != QProcess::NotRunning) {
    process_->closeWriteChannel();
    if (!process_->waitForFinished(5000)) {
      process_->kill();
      process_->waitForFinished(3000);
    }
  }
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

std::string SshTestServer::address() const { return "sftp://127.0.0.1:" + std::to_string(port_); }

std::string SshTestServer::ClientKey() const { return ReadBytes(folder_ + "/client_key"); }

std::string SshTestServer::KnownHostsLine() const {
  std::string pub = ReadBytes(folder_ + "/host_key.pub");
  // "ssh-ed25519 AAAA... comment": the type and the key.
  size_t second = pub.find(' ', pub.find(' ') + 1);
  return "[127.0.0.1]:" + std::to_string(port_) + " " + pub.substr(0, second) + "\n";
}

std::string SshTestServer::Fingerprint() const {
  QProcess keygen;
  keygen.start("ssh-keygen", {"-l", "-E", "sha256", "-f", QString::fromStdString(folder_ + "/host_key.pub")});
  keygen.waitForFinished(10000);
  std::string line = keygen.readAllStandardOutput().toStdString();
  size_t start = line.find("SHA256:");
  return start == std::string::npos ? std::string() : line.substr(start, line.find(' ', start) - start);
}

std::string SshTestServer::Read(const std::string& relative) const { return ReadBytes(root_ + "/" + relative); }

bool SshTestServer::Exists(const std::string& relative) const {
  std::error_code ec;
  return fs::exists(root_ + "/" + relative, ec);
}

std::vector<std::string> SshTestServer::Files() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root_, ec); it != fs::recursive_directory_iterator(); it.increment(ec))
    if (!it->is_directory()) names.push_back(fs::relative(it->path(), root_).string());
  std::sort(names.begin(), names.end());
  return names;
}
