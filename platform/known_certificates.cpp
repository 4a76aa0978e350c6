// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/known_certificates.h"

#include "shared/app_paths.h"
#include "shared/translation.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <sstream>

namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string KnownCertificatesPath() { return DataFile("known_certificates"); }

std::string KnownCertificateName(const std::string& host, int port) {
  return "[" + host + "]:" + std::to_string(port);
}

// The digest is always 32 bytes whatever the certificate's length, so the text has 64 hex digits
// and 31 colons, 95 characters.
std::string CertificateFingerprint(const std::string& der) {
  QByteArray hash = QCryptographicHash::hash(QByteArray(der.data(), static_cast<qsizetype>(der.size())),
                                             QCryptographicHash::Sha256);
  return hash.toHex(':').toUpper().toStdString();
}

// Reads every line before deciding, so a matching line wins over differing ones for the same
// server, wherever it stands. A server with an old line and a new one is therefore Known by either
// fingerprint.
KnownCertificate LookUpCertificate(const std::string& text, const std::string& host, int port,
                                   const std::string& fingerprint) {
  const std::string name = KnownCertificateName(host, port);
  const std::string wanted = Upper(fingerprint);
  bool known = false, other = false;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string server, kind, print;
    // Three words must be there, which also makes server[0] valid; a blank line fails here, and
    // words after the third are ignored.
    if (!(words >> server >> kind >> print) || server[0] == '#' || Upper(kind) != "SHA256") continue;
    // Compared exactly, letter case included, unlike the kind and the fingerprint.
    if (server != name) continue;
    (Upper(print) == wanted ? known : other) = true;
  }
  return known ? KnownCertificate::Known : other ? KnownCertificate::Changed : KnownCertificate::Unknown;
}

bool RememberCertificate(const std::string& host, int port, const std::string& fingerprint, std::string& error) {
  const std::string path = KnownCertificatesPath();
  // LookUpCertificate splits lines at white space, so a blank or line end inside a name or
  // fingerprint would make a line that reads back as something else. Refused before the file is
  // touched.
  if (fingerprint.empty() || fingerprint.find_first_of(" \t\r\n") != std::string::npos ||
      host.find_first_of(" \t\r\n[]") != std::string::npos) {
    error = Fill(Tr("KnownCertificates", "the certificate cannot be named in %1"), {path});
    return false;
  }
  MakeFolders(DataFolder());
  // O_RDWR because the last byte is read below, O_APPEND so that writes go to the end, O_NOFOLLOW
  // so that a link in the file's place makes the open fail.
  int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  // A last line without its line end gets one first, so that the new line stands alone.
  std::string line = KnownCertificateName(host, port) + " SHA256 " + fingerprint + "\n";
  struct stat st {};
  char last = '\n';
  if (::fstat(fd, &st) == 0 && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
    line = "\n" + line;
  size_t done = 0;
  // A write may take only part of the line; the next one goes on from `done`.
  while (done < line.size()) {
    ssize_t n = ::write(fd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  if (done < line.size()) error = path + ": " + std::strerror(errno);
  ::close(fd);
  return done == line.size();
}
