// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The host keys of SSH servers, kept as OpenSSH keeps them: in ~/.ssh/known_hosts.

struct HostKey {
  std::string blob;  // the key as the server sent it (SSH's wire form)

  bool empty() const { return blob.empty(); }
  // The key type named at the head of the blob: "ssh-ed25519", "ecdsa-sha2-nistp256" ...
  std::string Type() const;
  // "SHA256:" and the unpadded base64 of the blob's SHA-256, as ssh shows fingerprints.
  std::string Fingerprint() const;
  // "ED25519", "ECDSA", "RSA" ...: the kind of key, as ssh names it beside a fingerprint.
  std::string Kind() const;
};

// $HOME/.ssh (the user's home when HOME is not set), where ssh keeps keys and known hosts.
std::string SshFolder();
// SshFolder() + "/known_hosts".
std::string KnownHostsPath();
// How known_hosts names `host` on `port`: "[host]:port" unless port 22.
std::string KnownHostsName(const std::string& host, int port);
// What known_hosts says of `key` shown by `host` on `port`: Known when a line for the host
// holds this key; Changed when lines for it hold only other keys (or this key is marked
// @revoked); Unknown when no line names the host. Plain and hashed ("|1|") names and the
// patterns ssh takes ("*", "?", "!") are understood; a line this reader cannot make out
// is passed over and never hides the lines after it.
enum class KnownHost { Known, Unknown, Changed };
KnownHost LookUpHostKey(const std::string& knownHostsText, const std::string& host, int port, const HostKey& key);
// The line of known_hosts for the key of `host` on `port`.
std::string KnownHostsLine(const std::string& host, int port, const HostKey& key);
// Appends that line to the file, making ~/.ssh (0700) and the file (0600) when missing,
// and touching nothing else in it. False, with the reason, when it could not be written.
bool RememberHostKey(const std::string& host, int port, const HostKey& key, std::string& error);
