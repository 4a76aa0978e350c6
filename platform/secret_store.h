// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "shared/keyring.h"

#include <memory>

// The desktop's keyring through the Secret Service (libsecret), on the session bus.
// Without a session bus nothing is asked at all; with one, a keyring counts only when it
// is running (a service that is not would be started by D-Bus activation, which can
// keep a caller waiting for half a minute), and every call has a deadline. The items are
// of the schema "org.emberfold.Tamberly.Site" with the attributes "address" and "user".
class SecretServiceKeyring : public Keyring {
 public:
  SecretServiceKeyring();
  ~SecretServiceKeyring() override;

  bool Reachable() override;
  KeyringAnswer Lookup(const KeyringLogin& login, bool mayAsk, std::string& password,
                       const WaitPump& pump = {}) override;
  bool Keep(const KeyringLogin& login, const std::string& password, const WaitPump& pump = {}) override;
  std::string Trouble() const override { return trouble_; }

 private:
  struct Call;
  // Connects and checks that a keyring runs; false, with the trouble, when not.
  bool Open(Call& call);
  // Sets the trouble of a step of `who` that failed or ran out of time; false.
  bool Failed(const Call& call, const std::string& who, struct _GError* error);

  struct _GMainContext* context_;
  std::string trouble_;
};

// The keyring of this process.
Keyring& DesktopKeyring();
