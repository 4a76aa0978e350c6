// SPDX-License-Identifier: GPL-3.0-or-later
// The addresses of the publisher's sites: "host[:port]", "ftp://..." or "sftp://...".
#include "platform/ftp_client.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

// Splits a site address into host and port, with the scheme choosing the default port.
// ParseFtpAddress and IsSftpAddress trim the text and compare the scheme in the same way, so they
// agree on which addresses are SFTP.
std::string Trimmed(const std::string& address) {
  std::string text = address;
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.erase(0, 1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithIgnoringCase(const std::string& text, const char* prefix) {
  size_t n = std::strlen(prefix);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool IsSftpAddress(const std::string& address) { return StartsWithIgnoringCase(Trimmed(address), "sftp://"); }

// On false, host and port may already have been changed, so callers must not use them.
bool ParseFtpAddress(const std::string& address, std::string& host, int& port) {
  std::string text = Trimmed(address);
  port = 21;
  if (StartsWithIgnoringCase(text, "ftp://")) {
    text.erase(0, 6);
  } else if (StartsWithIgnoringCase(text, "sftp://")) {
    text.erase(0, 7);
    port = 22;
  }
  while (!text.empty() && text.back() == '/') text.pop_back();
  std::string portText;
  if (!text.empty() && text.front() == '[') {
    size_t close = text.find(']');
    if (close == std::string::npos) return false;
    // "[::1]:2121" gives the host "::1" and leaves ":2121" as the rest; "[]" gives an empty host,
    // which is refused further down.
    host = text.substr(1, close - 1);
    std::string rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest[0] != ':' || rest.size() == 1) return false;
      portText = rest.substr(1);
    }
    for (char c : host)
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
  } else {
    size_t colon = text.find(':');
    // More than one colon is a bare IPv6 address, which has no port.
    bool onePort = colon != std::string::npos && text.find(':', colon + 1) == std::string::npos;
    host = onePort ? text.substr(0, colon) : text;
    if (onePort) {
      portText = text.substr(colon + 1);
      if (portText.empty()) return false;
    }
    // Bytes from 0x80 up pass, so names in UTF-8 are accepted, while "host/dir" and "user@host"
    // are refused.
    for (char c : host)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != '_' && c != ':' &&
          static_cast<unsigned char>(c) < 0x80)
        return false;
  }
  if (host.empty()) return false;
  if (!portText.empty()) {
    // Five digits at most keep std::stoi within int; values such as 0 or 70000 get past this and
    // fail the range check.
    if (portText.size() > 5) return false;
    for (char c : portText)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    port = std::stoi(portText);
    if (port < 1 || port > 65535) return false;
  }
  return true;
}
