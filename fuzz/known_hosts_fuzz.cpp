// SPDX-License-Identifier: GPL-3.0-or-later
// known_hosts and the keys servers show, any text and any key:
//   - a key that the user accepted and that was appended to the file is known from then
//     on, whatever the file held before, unless a line of it revokes that very key;
//   - what was known stays known, and a host named nowhere is unknown;
//   - a key of any bytes has a type (maybe none), a kind and a fingerprint.
// Input: the server's address, the key's bytes and the file, parted by NUL bytes.
#include "fuzz/fuzz_support.h"
#include "platform/ftp_client.h"
#include "platform/ssh_host_keys.h"
#include "shared/string_ops.h"

#include <sys/stat.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input = FuzzText(data, size);
  std::vector<std::string> fields = FuzzFields(input, 3, true);
  std::string host;
  int port = 22;
  if (!ParseFtpAddress("sftp://" + fields[0], host, port)) host = "example.org", port = 22;
  HostKey key{fields[1]};
  const std::string& text = fields[2];
  FUZZ_CHECK(key.Fingerprint().compare(0, 7, "SHA256:") == 0, key.blob);
  std::string type = key.Type();
  FUZZ_CHECK(type.size() <= 64 && (type.empty() || key.Kind().size() > 0), key.blob);

  KnownHost before = LookUpHostKey(text, host, port, key);
  if (LowerCase(text).find(LowerCase(KnownHostsName(host, port))) == std::string::npos && text.find("|1|") == std::string::npos &&
      text.find_first_of("*?") == std::string::npos)
    FUZZ_CHECK(before == KnownHost::Unknown, input);
  if (type.empty()) return 0;  // refused: no line is written for it

  ::setenv("HOME", ScratchFolder().c_str(), 1);
  ::mkdir(SshFolder().c_str(), 0700);
  WriteScratchFile(KnownHostsPath(), text);
  std::string error;
  FUZZ_CHECK(RememberHostKey(host, port, key, error), error);
  std::string after = ReadScratchFile(KnownHostsPath());
  FUZZ_CHECK(after.compare(0, text.size(), text) == 0, input);
  KnownHost now = LookUpHostKey(after, host, port, key);
  if (before == KnownHost::Known || text.find("@revoked") == std::string::npos) FUZZ_CHECK(now == KnownHost::Known, input);
  FUZZ_CHECK(now != KnownHost::Unknown, input);
  return 0;
}
