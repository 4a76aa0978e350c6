// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QProcess;

// A real desktop keyring for one test: a private session bus (Debian's dbus-daemon) and
// gnome-keyring's Secret Service on it, unlocked, in a temporary home; this process's
// DBUS_SESSION_BUS_ADDRESS names the bus while the object lives (programs the test starts
// inherit it). Everything is stopped and removed at the end. When the programs are
// missing or do not start, running() is false and why() says why: the test skips.
class TestKeyring {
 public:
  // Without `withKeyring` only the bus runs: a session where no keyring is.
  explicit TestKeyring(bool withKeyring = true);
  ~TestKeyring();  // its processes make it one of a kind: it cannot be copied

  bool running() const { return running_; }
  const std::string& why() const { return why_; }
  const std::string& address() const { return address_; }

  // The password of a site's login as the keyring holds it, read with Debian's
  // secret-tool (not the programs' own code); nothing when it holds none.
  std::optional<std::string> Password(const std::string& address, const std::string& user) const;
  // Puts a site's password in, as the editor would have.
  bool Keep(const std::string& address, const std::string& user, const std::string& password) const;
  // Locks the login keyring, as a screen lock or a timeout does.
  bool Lock() const;
  // Whether some program holds the Secret Service's name on the bus.
  bool ServiceRunning() const;

 private:
  std::string Tool(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                   int* exitCode) const;

  std::string folder_, address_, why_;
  std::optional<std::string> oldAddress_;
  std::unique_ptr<QProcess> bus_, keyring_;
  bool running_ = false;
};
