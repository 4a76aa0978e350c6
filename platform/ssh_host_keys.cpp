// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ssh_host_keys.h"
#include "shared/translation.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// An empty HOME counts as unset and leads to the password database.
std::string Home() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid())) return pw->pw_dir;
  return {};
}

// write may take only part of the text or be interrupted by a signal, so it is repeated from where
// it stopped. On an error errno is left for the caller's message.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Splits at any run of white space, so no word is empty and the carriage return of a CR LF line
// disappears.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// ssh's patterns: "*" any run of characters, "?" any one, letters in either case. A "*"
// that later fails is only ever widened from the last "*" seen, never re-tried from an
// earlier one, so a pattern of many stars costs at most its length times the name's
// (backtracking into every star took seconds for 16 of them).
bool Matches(const char* pattern, const char* name) {
  auto same = [](char p, char n) {
    return p == '?' || std::tolower(static_cast<unsigned char>(p)) == std::tolower(static_cast<unsigned char>(n));
  };
  const char* star = nullptr;  // the last "*" of the pattern passed
  const char* resume = name;   // where the text that star takes ends for now
  while (*name) {
    if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (*pattern && same(*pattern, *name)) {
      ++pattern;
      ++name;
    } else if (star) {
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return !*pattern;
}

// "|1|salt|hash": the HMAC-SHA1 of the name, keyed with the salt (both base64).
bool HashedMatches(const std::string& entry, const std::string& name) {
  // The search starts after the "|1|" prefix: in "|1|AAAA|BBBB" bar is 7, the salt is the 4
  // characters from 3 and the hash starts at 8.
  size_t bar = entry.find('|', 3);
  if (entry.compare(0, 3, "|1|") != 0 || bar == std::string::npos) return false;
  QByteArray salt = QByteArray::fromBase64(QByteArray::fromStdString(entry.substr(3, bar - 3)));
  QByteArray hash = QByteArray::fromBase64(QByteArray::fromStdString(entry.substr(bar + 1)));
  return !hash.isEmpty() &&
         QMessageAuthenticationCode::hash(QByteArray::fromStdString(name), salt, QCryptographicHash::Sha1) == hash;
}

// Whether the comma-separated names of a line take `name`: one of them does and no "!" one.
bool NamesTake(const std::string& names, const std::string& name) {
  if (names.compare(0, 3, "|1|") == 0) return HashedMatches(names, name);
  bool taken = false;
  std::istringstream in(names);
  for (std::string pattern; std::getline(in, pattern, ',');) {
    bool negated = !pattern.empty() && pattern[0] == '!';
    // A matching "!" pattern wins wherever it stands: "*.lan,!db.lan" takes "web.lan", but for
    // "db.lan" the first pattern sets taken and the second still returns false.
    if (!Matches(pattern.c_str() + (negated ? 1 : 0), name.c_str())) continue;
    if (negated) return false;
    taken = true;
  }
  return taken;
}

}  // namespace

KnownHost LookUpHostKey(const std::string& knownHostsText, const std::string& host, int port, const HostKey& key) {
  const std::string name = KnownHostsName(host, port);
  const std::string blob = Bytes(key.blob).toBase64().toStdString();
  bool known = false, other = false;
  std::istringstream in(knownHostsText);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> w = Words(line);
    if (w.empty() || w[0][0] == '#') continue;
    std::string marker;
    // Removing the marker puts the names, type and key at indexes 0, 1 and 2 as on an unmarked
    // line. It may leave no words, so the size is tested before w[0] is read again.
    if (w[0][0] == '@') {
      marker = w[0];
      w.erase(w.begin());
    }
    if (w.size() < 3 || marker == "@cert-authority" || !NamesTake(w[0], name)) continue;
    // A revoked key is refused for every host the line names.
    if (marker == "@revoked") {
      // Returns at once, so a revocation outweighs a plain line that holds the same key, before or
      // after it.
      if (w[2] == blob) return KnownHost::Changed;
      continue;
    }
    if (!marker.empty()) continue;
    (w[2] == blob ? known : other) = true;
  }
  // One matching line is enough, since a host may have several keys. The type column is not
  // compared; the blob already contains the type.
  return known ? KnownHost::Known : other ? KnownHost::Changed : KnownHost::Unknown;
}

std::string HostKey::Type() const {
  // A string of SSH's wire form: four bytes of length (big-endian), then the text.
  if (blob.size() < 4) return {};
  size_t length = (static_cast<unsigned char>(blob[0]) << 24) | (static_cast<unsigned char>(blob[1]) << 16) |
                  (static_cast<unsigned char>(blob[2]) << 8) | static_cast<unsigned char>(blob[3]);
  // A blob starting 00 00 00 0B gives 11, the length of "ssh-ed25519". The limit of 64 is tested
  // before 4 + length is formed, so a huge length cannot wrap the sum.
  if (length == 0 || length > 64 || blob.size() < 4 + length) return {};
  std::string type = blob.substr(4, length);
  // The type becomes a field of a known_hosts line, where a space or line break inside it would
  // split the entry.
  for (char c : type)
    if (c <= ' ' || c > '~') return {};
  return type;
}

std::string HostKey::Fingerprint() const {
  QByteArray hash = QCryptographicHash::hash(Bytes(blob), QCryptographicHash::Sha256);
  return "SHA256:" + hash.toBase64(QByteArray::OmitTrailingEquals).toStdString();
}

// Searches within the type, so variants with a prefix or suffix get the same short name. An
// unfamiliar type is returned unchanged, a malformed blob gives an empty string.
std::string HostKey::Kind() const {
  std::string type = Type();
  if (type.find("ed25519") != std::string::npos) return "ED25519";
  if (type.find("ecdsa") != std::string::npos) return "ECDSA";
  if (type.find("rsa") != std::string::npos) return "RSA";
  if (type.find("dss") != std::string::npos) return "DSA";
  return type;
}

std::string SshFolder() { return Home() + "/.ssh"; }

std::string KnownHostsPath() { return SshFolder() + "/known_hosts"; }

std::string KnownHostsName(const std::string& host, int port) {
  return port == 22 ? host : "[" + host + "]:" + std::to_string(port);
}

std::string KnownHostsLine(const std::string& host, int port, const HostKey& key) {
  return KnownHostsName(host, port) + " " + key.Type() + " " + Bytes(key.blob).toBase64().toStdString() + "\n";
}

bool RememberHostKey(const std::string& host, int port, const HostKey& key, std::string& error) {
  if (key.Type().empty()) {
    error = Tr("SshHostKeys", "the server's key is of no form ssh knows");
    return false;
  }
  std::string folder = SshFolder();
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = folder + ": " + std::strerror(errno);
    return false;
  }
  std::string path = KnownHostsPath();
  int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  // A last line without its line end gets one first, so that the new line stands alone.
  std::string line = KnownHostsLine(host, port, key);
  struct stat st {};
  char last = '\n';
  if (::fstat(fd, &st) == 0 && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
    line = "\n" + line;
  bool ok = WriteAll(fd, line);
  if (!ok) error = path + ": " + std::strerror(errno);
  ::close(fd);
  return ok;
}
