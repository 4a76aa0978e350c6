// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/file_facts.h"

#include "platform/ftp_client.h"
#include "publisher/remote_names.h"
#include "shared/translation.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

// Letters, digits and "-._~" stay; "/" too where it separates folders.
std::string Escaped(const std::string& text, bool keepSlash) {
  std::string out;
  for (char c : text) {
    // isalnum is undefined for negative values, which a plain char holds for bytes above 127 where
    // char is signed. Escaping goes byte by byte, so a two-byte UTF-8 letter becomes two %XX
    // groups.
    auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~' || (keepSlash && c == '/')) {
      out += c;
    } else {
      // Room for the percent sign, two hex digits and the closing null.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", u);
      out += hex;
    }
  }
  return out;
}

// Judges by form alone: a colon means IPv6, else only digits and exactly three dots will do. The
// port must be cut off before, or "host:21" would pass for IPv6.
bool IsIpAddress(const std::string& host) {
  if (host.find(':') != std::string::npos) return true;  // IPv6
  int dots = 0;
  for (char c : host) {
    if (c == '.') ++dots;
    else if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return dots == 3;
}

// The web server's name for the FTP host: "ftp." becomes "www.", other names get "www."
// in front, but not an IP address, a name without a domain (localhost) or one that
// already begins with "www.".
std::string WebHost(const std::string& address) {
  std::string host;
  int port = 0;
  if (!ParseFtpAddress(address, host, port)) host = address;
  // A URL needs brackets around an IPv6 address to tell its colons from the one before a port.
  if (IsIpAddress(host)) return host.find(':') != std::string::npos ? "[" + host + "]" : host;
  const std::string label = "www";
  if (host.compare(0, 3, "ftp") == 0) return label + "." + host.substr(host.size() >= 4 ? 4 : host.size());
  if (host.find('.') == std::string::npos || host.compare(0, label.size() + 1, label + ".") == 0) return host;
  return label + "." + host;
}

}  // namespace

std::string ProbableWebUrl(const PublishProfile& profile, const std::string& remotePath) {
  std::string page = remotePath;
  std::string prefix = RemoteFolderPrefix(profile.altDir);
  // The prefix is cut only at the very start of the path; a file outside the remote folder keeps
  // its whole path in the address.
  if (!prefix.empty() && page.compare(0, prefix.size(), prefix) == 0) page = page.substr(prefix.size());
  return "http://" + WebHost(profile.host) + "/~" + Escaped(profile.user, false) + "/" + Escaped(page, true);
}

std::string TransferTimeLine(const char* label, int64_t bytes, double bytesPerSecond, const std::string& thousands,
                             const std::string& decimal) {
  // bytesPerSecond must not be zero.
  double seconds = static_cast<double>(bytes) / bytesPerSecond;
  // Rounds to whole hundredths before splitting, so that 59.999 carries over to 60.00. With
  // 4000000 bytes at 3360 a second this is 119048, shown as "1,190.48" with the default
  // separators.
  long long cents = std::llround(seconds * 100);
  std::string whole = std::to_string(cents / 100);
  std::string grouped;
  for (size_t i = 0; i < whole.size(); ++i) {
    // A separator goes in wherever the digits still to come are a multiple of three: in "1190"
    // that is before the second digit.
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += thousands;
    grouped += whole[i];
  }
  char frac[8];
  std::snprintf(frac, sizeof frac, "%02lld", cents % 100);
  return Fill(Tr("FileFacts", "%1 - %2 sec(s)"), {label, grouped + decimal + frac});
}
