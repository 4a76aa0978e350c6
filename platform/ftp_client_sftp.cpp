// SPDX-License-Identifier: GPL-3.0-or-later
// The SFTP side of the client: logging in, checking the server's key, and the commands
// that stand in for FTP's where SFTP has none (a current directory, MKD, DELE).
#include "platform/ftp_client.h"
#include "shared/translation.h"

#include <curl/curl.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

CURL* Handle(void* p) { return static_cast<CURL*>(p); }

std::string KnownHostsText() {
  std::ifstream in(KnownHostsPath(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The server's key against known_hosts: a known key goes on, a changed one never, a new
// one only when the user accepted this very key; that one is then added to known_hosts,
// as ssh adds the keys it is told to trust. known_hosts is read here as well as by curl,
// whose reader stops at the first line it cannot make out (a key type it does not know):
// a changed key must never pass for a new one because of a line above it.
int CheckHostKey(CURL*, const curl_khkey*, const curl_khkey* found, curl_khmatch match, void* data) {
  auto* check = static_cast<SshHostKeyCheck*>(data);
  check->key.blob = found && found->key ? std::string(found->key, found->len) : std::string();
  KnownHost ours = check->key.empty() ? KnownHost::Unknown
                                      : LookUpHostKey(KnownHostsText(), check->host, check->port, check->key);
  if (match == CURLKHMATCH_MISMATCH || ours == KnownHost::Changed) {
    check->verdict = FtpFailure::HostKeyChanged;
    return CURLKHSTAT_REJECT;
  }
  if (ours == KnownHost::Known) return CURLKHSTAT_FINE;
  if (check->key.empty() || check->key.blob != check->acceptedKey) {
    check->verdict = FtpFailure::HostKeyUnknown;
    return CURLKHSTAT_REJECT;
  }
  std::string error;
  check->added = RememberHostKey(check->host, check->port, check->key, error);
  check->note = check->added ? Fill(Tr("FtpConnection", "The server's key was added to %1."), {KnownHostsPath()})
                             : Fill(Tr("FtpConnection", "The server's key could not be added to %1: %2."),
                                    {KnownHostsPath(), error});
  return CURLKHSTAT_FINE;
}

// The path with "." and ".." parts taken out (SFTP servers are not asked to).
std::string Normalized(const std::string& absolutePath) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= absolutePath.size()) {
    size_t slash = absolutePath.find('/', start);
    if (slash == std::string::npos) slash = absolutePath.size();
    std::string part = absolutePath.substr(start, slash - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = slash + 1;
  }
  std::string path;
  for (const auto& p : parts) path += "/" + p;
  return path.empty() ? "/" : path;
}

}  // namespace

void FtpConnection::SetUpSftp() {
  CURL* h = Handle(curl_);
  curl_easy_setopt(h, CURLOPT_SSH_AUTH_TYPES,
                   static_cast<long>(CURLSSH_AUTH_PUBLICKEY | CURLSSH_AUTH_AGENT | CURLSSH_AUTH_PASSWORD |
                                     CURLSSH_AUTH_KEYBOARD));
  // The user's own key as ssh looks for it first (curl would take only id_rsa and id_dsa).
  for (const char* name : {"id_ed25519", "id_ecdsa", "id_rsa"}) {
    std::string key = SshFolder() + "/" + name;
    if (::access(key.c_str(), R_OK) != 0) continue;
    curl_easy_setopt(h, CURLOPT_SSH_PRIVATE_KEYFILE, key.c_str());
    break;
  }
  curl_easy_setopt(h, CURLOPT_SSH_KNOWNHOSTS, KnownHostsPath().c_str());
  curl_easy_setopt(h, CURLOPT_SSH_KEYFUNCTION, &CheckHostKey);
  curl_easy_setopt(h, CURLOPT_SSH_KEYDATA, &hostKeyCheck_);
}

std::string FtpConnection::SftpQuoted(const std::string& path) {
  std::string quoted = "\"";
  for (char c : path) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

FtpFailure FtpConnection::SftpFailure(int curlCode, FtpFailure hostKey) {
  switch (curlCode) {
    case CURLE_PEER_FAILED_VERIFICATION:
      return hostKey != FtpFailure::None ? hostKey : FtpFailure::Network;
    case CURLE_LOGIN_DENIED:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_FILE_EXISTS:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
      return FtpFailure::Refused;
    default:
      return FtpFailure::Network;
  }
}

bool FtpConnection::SftpChangeDir(const std::string& directory) {
  std::string target = Normalized(AbsolutePath(directory));
  std::string listing;
  bool machineReadable = false;
  if (!List(target, listing, machineReadable)) return false;
  cwd_ = target;
  return true;
}
