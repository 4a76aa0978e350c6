// SPDX-License-Identifier: GPL-3.0-or-later
// Site addresses ("host", "host:port", "[v6]:port", "ftp://..." and "sftp://..."), any text:
//   - an address that reads names a host of only the characters a host name may hold
//     (nothing that would change the address the connection is made to: no "/", "@",
//     "?", "#", "%", blank or control character) and a port from 1 to 65535;
//   - the host and port written again as an address read as the same host and port.
#include "fuzz/fuzz_support.h"
#include "platform/ftp_client.h"

#include <cctype>

namespace {

bool HostCharacter(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u >= 0x80 || std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == ':';
}

bool V6Text(const std::string& host) {
  for (char c : host)
    if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string address = FuzzText(data, size);
  bool sftp = IsSftpAddress(address);
  std::string host;
  int port = 0;
  if (!ParseFtpAddress(address, host, port)) return 0;
  FUZZ_CHECK(!host.empty(), address);
  for (char c : host) FUZZ_CHECK(HostCharacter(c), address);
  FUZZ_CHECK(port >= 1 && port <= 65535, address);

  // A host with a colon is an IPv6 address, written in brackets to carry a port.
  bool colon = host.find(':') != std::string::npos;
  std::string written = (sftp ? "sftp://" : "") +
                        (colon && V6Text(host) ? "[" + host + "]:" + std::to_string(port)
                         : colon              ? host
                                              : host + ":" + std::to_string(port));
  std::string hostAgain;
  int portAgain = 0;
  FUZZ_CHECK(ParseFtpAddress(written, hostAgain, portAgain), written);
  FUZZ_CHECK(hostAgain == host && IsSftpAddress(written) == sftp, written);
  if (!colon || V6Text(host)) FUZZ_CHECK(portAgain == port, written);
  return 0;
}
