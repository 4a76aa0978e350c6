// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/publisher/ssh_test_server.h"

#include "tests/publisher/server_process.h"
#include "tests/support/temp_home.h"

#include <QProcess>

#include <signal.h>

#include <sstream>

#include <pwd.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

// Starts an SSH server through a helper script and gives tests its address, keys and files. The
// constructor passes the script the temporary folder and the current user's name, then takes the
// port from what the script says after "PORT "; if it says nothing, port_ stays 0 and running() is
// false. The other methods look into that folder when called, so they see its state at that
// moment.
SshTestServer::SshTestServer() : server_(std::make_unique<ServerProcess>("tamberly-ssh")) {
  folder_ = server_->folder();
  root_ = folder_ + "/root";
  const passwd* pw = ::getpwuid(::getuid());
  user_ = pw ? pw->pw_name : "root";
  auto said = server_->Start({TAMBERLY_SSH_SERVER_SCRIPT, "--folder", QString::fromStdString(folder_), "--user",
                              QString::fromStdString(user_)},
                             {"PORT "});
  error_ = server_->error();
  if (!said.empty()) port_ = std::stoi(said["PORT "]);
}

SshTestServer::~SshTestServer() = default;

std::string SshTestServer::address() const { return "sftp://127.0.0.1:" + std::to_string(port_); }

std::string SshTestServer::ClientKey() const { return ReadBytes(folder_ + "/client_key"); }

std::string SshTestServer::KnownHostsLine() const {
  std::string pub = ReadBytes(folder_ + "/host_key.pub");
  // "ssh-ed25519 AAAA... comment": the type and the key.
  size_t second = pub.find(' ', pub.find(' ') + 1);
  // known_hosts writes a host on a port other than 22 as "[host]:port", so the brackets are part
  // of the format.
  return "[127.0.0.1]:" + std::to_string(port_) + " " + pub.substr(0, second) + "\n";
}

std::string SshTestServer::Fingerprint() const {
  QProcess keygen;
  keygen.start("ssh-keygen", {"-l", "-E", "sha256", "-f", QString::fromStdString(folder_ + "/host_key.pub")});
  keygen.waitForFinished(10000);
  std::string line = keygen.readAllStandardOutput().toStdString();
  size_t start = line.find("SHA256:");
  // A line such as "256 SHA256:abc comment (ED25519)" gives "SHA256:abc"; with no such text in the
  // output the result is empty.
  return start == std::string::npos ? std::string() : line.substr(start, line.find(' ', start) - start);
}

std::string SshTestServer::Read(const std::string& relative) const { return ReadBytes(root_ + "/" + relative); }

bool SshTestServer::Exists(const std::string& relative) const {
  std::error_code ec;
  return fs::exists(root_ + "/" + relative, ec);
}

std::vector<std::string> SshTestServer::Files() const { return FilesBelow(root_); }

namespace {

// The processes whose parent is `parent`, from /proc.
std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  for (const auto& e : fs::directory_iterator("/proc")) {
    std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string stat = ReadBytes(e.path().string() + "/stat");
    // The command name stands in parentheses and may itself hold spaces or ")", so fields are
    // counted from the last ")". "12 (a) b) S 7" leaves "S 7": the state, then the parent.
    size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    std::string state;
    pid_t ppid = 0;
    rest >> state >> ppid;
    if (ppid == parent) children.push_back(static_cast<pid_t>(std::stol(name)));
  }
  return children;
}

}  // namespace

int SshTestServer::DropSessions() const {
  std::string pid = ReadBytes(folder_ + "/sshd.pid");
  if (pid.empty()) return 0;
  int killed = 0;
  std::vector<pid_t> level = ChildrenOf(static_cast<pid_t>(std::stol(pid)));
  while (!level.empty()) {
    std::vector<pid_t> next;
    for (pid_t p : level) {
      // Children are collected before their parent is killed: orphans get another parent, and the
      // search by parent would no longer find them.
      for (pid_t c : ChildrenOf(p)) next.push_back(c);
      killed += ::kill(p, SIGKILL) == 0 ? 1 : 0;
    }
    level = next;
  }
  return killed;
}
