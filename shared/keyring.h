// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>

// The desktop's keyring as the core sees it: one password for each login, found by the
// address it is typed with and the user name. platform/secret_store.h has the desktop's
// (the Secret Service); a run that cannot reach one gets answers that say so at once.

struct KeyringLogin {
  std::string address;  // the site's FTP address as typed ("host", "host:port", "sftp://host")
  std::string user;
};

enum class KeyringAnswer {
  Found,
  Missing,      // the keyring answered and holds no password for the login
  Locked,       // it holds one but is locked (and was not to be unlocked, or stayed locked)
  Unreachable,  // no keyring answers: no session bus, none running, or no answer in time
};

class Keyring {
 public:
  virtual ~Keyring() = default;
  // Runs while a call waits for the keyring (the desktop's unlock prompt can take the
  // user a while), so that a window keeps painting; may be empty.
  using WaitPump = std::function<void()>;

  // True when a keyring answers on the session bus. Asks nobody when there is no bus.
  virtual bool Reachable() = 0;
  // The password kept for the login. With `mayAsk` a locked keyring asks its user to
  // unlock it through the desktop's own prompt; without (runs without a window) it
  // answers Locked.
  virtual KeyringAnswer Lookup(const KeyringLogin& login, bool mayAsk, std::string& password,
                               const WaitPump& pump = {}) = 0;
  // Keeps the password for the login, in place of one kept before; false when it could not.
  virtual bool Keep(const KeyringLogin& login, const std::string& password, const WaitPump& pump = {}) = 0;
  // Why the last call found no keyring or no answer, as the end of a sentence ("there is
  // no session bus"); empty after a call that was answered.
  virtual std::string Trouble() const = 0;
};
