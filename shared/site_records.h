// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "shared/keyring.h"

#include <functional>
#include <string>
#include <vector>

// The web sites of the editor ("base folders") as both programs read and write them in
// the store, under HKEY_LOCAL_MACHINE "Software\Emberfold\Tamberly\Base Folders": "Count"
// and a subkey "1", "2" ... for each site. The editor keeps the list; the publisher finds
// the site of a folder in it.

// Where a site's password is kept.
enum class PasswordPlace {
  Store,          // the store, scrambled (or the site has none): `password` is its value
  Keyring,        // the desktop keyring: `password` is what it holds
  KeyringUnread,  // the desktop keyring, not asked yet: `password` is empty
};

// One site. Numbered from 1 by its place in the list.
struct BaseFolder {
  std::string siteName;
  std::string baseDir;     // as the user chose it; "/" keeps its slash
  std::string ftpAddress;  // "host", "host:port" or "sftp://host[:port]"
  std::string userId;
  std::string password;    // plain in memory only
  std::string htmlDir;     // remote folder of the web content, may be empty
  bool passive = false;    // this platform's connection options
  bool tls = false;
  std::string caFile = {};  // a certificate bundle to trust for FTPS, set in the store by hand
  PasswordPlace passwordPlace = PasswordPlace::Store;

  KeyringLogin Login() const { return {ftpAddress, userId}; }
  // True when the site has a password, read or not.
  bool HasPassword() const { return !password.empty() || passwordPlace == PasswordPlace::KeyringUnread; }
};

// The base folders in number order. Entries whose directory was missing at load time stay
// in the list (they get no node) so that their settings are written back unchanged.
class BaseFolderList {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  bool Valid(int number) const { return number >= 1 && number <= Count(); }
  // Entry `number` (1-based); an empty record for a number outside the list.
  const BaseFolder& At(int number) const;
  BaseFolder* Find(int number) { return Valid(number) ? &entries_[static_cast<size_t>(number - 1)] : nullptr; }
  void Set(int number, const BaseFolder& folder);
  // Appends and returns the new entry's number.
  int Append(const BaseFolder& folder);
  // The entries after `number` move down by one.
  void Remove(int number);
  void Clear() { entries_.clear(); }
  const std::vector<BaseFolder>& Entries() const { return entries_; }

 private:
  std::vector<BaseFolder> entries_;
};

std::string BaseFoldersKey();

// Reads the stored list, by one rule for every state of the store:
// - the sites are the subkeys named "1", "2" ... (decimal, without sign or leading zero);
// - "Count" missing, empty or "0": no sites (a first run);
// - "Count" a whole number N: the sites numbered 1 to N that are there (the subkeys above
//   N are what a removal left behind);
// - any other "Count" (not a number, negative, "abc"): every site that is there;
// - a number without a subkey is no site: the sites after it move up, so the list
//   counts only sites, and the next write stores them as 1, 2 ... with their true count.
// A password found in the store wins over the keyring (only a run that could not reach
// the keyring writes one there); a site whose store says "Keyring" and holds none has it
// in the keyring, unread.
BaseFolderList ReadBaseFolders();
// Writes "Count" and each entry's values in one store write; an empty list writes
// "Count" = "0". A reachable `keyring` takes every password the store still holds (the
// entry's place becomes Keyring) and the store keeps only the mark "Keyring" = "True";
// without one, or when it refuses, the password is stored scrambled as before. Subkeys
// above the new count stay, but lose their password.
void WriteBaseFolders(BaseFolderList& list, Keyring* keyring = nullptr, const Keyring::WaitPump& pump = {});

// The same rules over any store's content (the fuzz target's way in): `count` is the text
// of "Count", `subkeys` the names of the key's subkeys, `value(subkey, name)` one value
// ("" when absent).
using StoredSiteValue = std::function<std::string(const std::string& subkey, const char* name)>;
BaseFolderList ParseBaseFolders(const std::string& count, const std::vector<std::string>& subkeys,
                                const StoredSiteValue& value);
// What WriteBaseFolders stores, in order: subkey ("" for the key itself), name, text.
// `subkeys` are the subkeys there before, whose leftovers above the count lose their
// password (`value` tells which have one).
struct StoreWrite {
  std::string subkey, name, text;
};
std::vector<StoreWrite> BaseFolderWrites(const BaseFolderList& list, const std::vector<std::string>& subkeys,
                                         const StoredSiteValue& value);

// The numbers of the sites whose base directory is `folder` (absolute, compared after
// dropping a trailing "/", "." and ".." parts), lowest first; a site without a base
// directory is no site of any folder.
std::vector<int> BaseFoldersOf(const BaseFolderList& list, const std::string& folder);

// Reads a password kept in the keyring but not read yet into the entry (the place
// becomes Keyring). A keyring that holds none any more leaves the entry without one (the
// place becomes Store). Found, without asking, for an entry whose password is at hand.
KeyringAnswer ReadKeyringPassword(BaseFolder& folder, Keyring& keyring, bool mayAsk,
                                  const Keyring::WaitPump& pump = {});
// Why a login has no password after ReadKeyringPassword answered `answer`, for a message.
std::string KeyringPasswordProblem(const KeyringLogin& login, KeyringAnswer answer, const Keyring& keyring);
