// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/hand_off.h"

#include "shared/app_paths.h"
#include "shared/ini_file.h"
#include "shared/paths.h"
#include "shared/site_records.h"
#include "shared/string_ops.h"

#include <cstdio>

std::string HandOffPath() { return DataFile("pub.ini"); }

HandOff ReadHandOff(const std::string& path) {
  IniFile ini = IniLoad(path);
  auto get = [&](const char* section, const std::string& key) { return ini.Get(section, key).value_or(""); };
  HandOff h;
  h.host = get("*", "Host");
  h.user = get("*", "User");
  h.pass = ScramblePassword(get("*", "Pass"));
  h.altDir = get("*", "AltDir");
  h.baseDir = get("*", "BaseDir");
  h.passive = TextToBool(get("*", "Passive")).value_or(false);
  h.tls = TextToBool(get("*", "FTPS")).value_or(false);
  h.caFile = get("*", "CAFile");
  h.passInKeyring = TextToBool(get("*", "Keyring")).value_or(false);
  ListedFiles listed = ReadListedFiles(ini, "Files", "Count", "Files");
  h.files = std::move(listed.paths);
  h.missing = listed.missing;
  return h;
}

void ApplyConnection(const HandOff& handOff, PublishProfile& profile) {
  profile.host = handOff.host;
  profile.user = handOff.user;
  profile.pass = handOff.pass;
  profile.altDir = handOff.altDir;
  profile.passive = handOff.passive;
  profile.tls = handOff.tls;
  profile.caFile = handOff.caFile;
}

void RemoveHandOff(const std::string& path) { std::remove(path.c_str()); }

namespace {

SiteConnection PasswordFromKeyring(BaseFolder& site, Keyring& keyring, bool mayAsk, std::string& problem) {
  KeyringAnswer answer = ReadKeyringPassword(site, keyring, mayAsk);
  if (answer == KeyringAnswer::Found) return SiteConnection::Found;
  problem = KeyringPasswordProblem(site.Login(), answer, keyring);
  return SiteConnection::NoPassword;
}

}  // namespace

SiteConnection ConnectionFromBaseFolders(PublishProfile& profile, Keyring& keyring, bool mayAsk, std::string& problem,
                                         std::string* note) {
  BaseFolderList list = ReadBaseFolders();
  std::vector<int> numbers = BaseFoldersOf(list, profile.baseDir);
  if (numbers.empty()) return SiteConnection::NoSite;
  BaseFolder site = list.At(numbers.front());
  if (note && numbers.size() > 1) {
    bool differ = false;
    for (int n : numbers) {
      const BaseFolder& other = list.At(n);
      differ |= other.ftpAddress != site.ftpAddress || other.userId != site.userId || other.htmlDir != site.htmlDir;
    }
    if (differ)
      *note = "The folder is the base folder of " + std::to_string(numbers.size()) +
              " sites of the editor, with different servers; this run takes the first, \"" + site.siteName + "\" (" +
              site.userId + " on " + site.ftpAddress + ").";
  }
  profile.host = site.ftpAddress;
  profile.user = site.userId;
  profile.altDir = site.htmlDir;
  profile.passive = site.passive;
  profile.tls = site.tls;
  profile.caFile = site.caFile;
  SiteConnection found = PasswordFromKeyring(site, keyring, mayAsk, problem);
  profile.pass = site.password;
  return found;
}

SiteConnection PasswordOfHandOff(const HandOff& handOff, PublishProfile& profile, Keyring& keyring, bool mayAsk,
                                 std::string& problem) {
  if (!handOff.passInKeyring || !handOff.pass.empty()) return SiteConnection::Found;
  BaseFolder site;
  site.ftpAddress = handOff.host;
  site.userId = handOff.user;
  site.passwordPlace = PasswordPlace::KeyringUnread;
  SiteConnection found = PasswordFromKeyring(site, keyring, mayAsk, problem);
  profile.pass = site.password;
  return found;
}
