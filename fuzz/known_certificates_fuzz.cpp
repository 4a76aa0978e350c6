// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the readers of the trust files the publisher keeps, known_certificates
// (FTPS) and known_hosts (SFTP), take any text, and a host pattern of any shape is matched
// in time bounded by its length times the name's. The first input byte picks the port.
#include "platform/known_certificates.h"
#include "platform/ssh_host_keys.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int port = 1 + data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string fingerprint =
      "89:98:FB:60:63:5E:C3:E2:BF:F2:20:91:EB:F9:7F:CD:B1:B1:F4:7E:EB:5E:02:60:F9:AB:51:FD:99:12:B7:2D";
  LookUpCertificate(text, "127.0.0.1", port, fingerprint);
  LookUpHostKey(text, "127.0.0.1", port, HostKey{std::string("\0\0\0\x0bssh-ed25519", 15)});
  // The text as a line's host patterns, against a long name.
  LookUpHostKey(text + " ssh-ed25519 AAAA\n", std::string(200, 'a') + ".example.org", port, HostKey{"x"});
  return 0;
}
