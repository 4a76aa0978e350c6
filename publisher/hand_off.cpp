// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/hand_off.h"

#include "editor/site/base_folders.h"
#include "shared/app_paths.h"
#include "shared/ini_file.h"
#include "shared/paths.h"
#include "shared/site_records.h"
#include "shared/string_ops.h"

#include <cstdio>

// Finds the server and login for a publish run, either in the editor's base folders or in the
// hand-off file. ConnectionFromBaseFolders does the first in one call. The second takes three
// steps in order: ReadHandOff, ApplyConnection, then PasswordOfHandOff, which fetches a password
// left in the keyring. Both ways hold the connection as a BaseFolder and share the helpers that
// ask the keyring and fill the profile.
std::string HandOffPath() { return DataFile("pub.ini"); }

HandOff ReadHandOff(const std::string& path) {
  IniFile ini = IniLoad(path);
  // A missing key reads as empty text, and the options below then fall back to false.
  auto get = [&](const char* section, const std::string& key) { return ini.Get(section, key).value_or(""); };
  HandOff h;
  BaseFolder& site = h.site;
  site.ftpAddress = get("*", "Host");
  site.userId = get("*", "User");
  site.password = ScramblePassword(get("*", "Pass"));
  site.htmlDir = get("*", "AltDir");
  h.baseDir = get("*", "BaseDir");
  site.passive = TextToBool(get("*", "Passive")).value_or(false);
  site.tls = TextToBool(get("*", "FTPS")).value_or(false);
  site.caFile = get("*", "CAFile");
  // The keyring mark counts only when the file brings no password; one that is present wins.
  if (site.password.empty() && TextToBool(get("*", "Keyring")).value_or(false))
    site.passwordPlace = PasswordPlace::KeyringUnread;
  ListedFiles listed = ReadListedFiles(ini, "Files", "Count", "Files");
  h.files = std::move(listed.paths);
  h.missing = listed.missing;
  return h;
}

namespace {

void ApplySite(const BaseFolder& site, PublishProfile& profile) {
  profile.host = site.ftpAddress;
  profile.user = site.userId;
  profile.pass = site.password;
  profile.altDir = site.htmlDir;
  profile.passive = site.passive;
  profile.tls = site.tls;
  profile.caFile = site.caFile;
}

// Works on the caller's site, whose password the keyring read fills in, so the site has to be
// copied to the profile afterwards. problem is written only on failure.
SiteConnection PasswordFromKeyring(BaseFolder& site, Keyring& keyring, bool mayAsk, std::string& problem) {
  KeyringAnswer answer = ReadKeyringPassword(site, keyring, mayAsk);
  if (answer == KeyringAnswer::Found) return SiteConnection::Found;
  problem = KeyringPasswordProblem(site.Login(), answer, keyring);
  return SiteConnection::NoPassword;
}

}  // namespace

// The profile does not take over where the password is kept, so the HandOff must be held on to for
// PasswordOfHandOff.
void ApplyConnection(const HandOff& handOff, PublishProfile& profile) { ApplySite(handOff.site, profile); }

void RemoveHandOff(const std::string& path) { std::remove(path.c_str()); }

SiteConnection ConnectionFromBaseFolders(PublishProfile& profile, Keyring& keyring, bool mayAsk, std::string& problem,
                                         std::string* note) {
  BaseFolderList list = ReadBaseFolders();
  std::vector<int> numbers = BaseFoldersOf(list, profile.baseDir);
  // Returns before the profile is touched, which leaves it free for the hand-off.
  if (numbers.empty()) return SiteConnection::NoSite;
  BaseFolder site = list.At(numbers.front());
  if (note && numbers.size() > 1) {
    bool differ = false;
    for (int n : numbers) {
      const BaseFolder& other = list.At(n);
      // Only address, user and remote folder count as a difference. Two sites that differ just in
      // passive mode or TLS give no note, and the first is taken silently.
      differ |= other.ftpAddress != site.ftpAddress || other.userId != site.userId || other.htmlDir != site.htmlDir;
    }
    if (differ)
      *note = "The folder is the base folder of " + std::to_string(numbers.size()) +
              " sites of the editor, with different servers; this run takes the first, \"" + site.siteName + "\" (" +
              site.userId + " on " + site.ftpAddress + ").";
  }
  // The keyring comes before ApplySite, which copies the password. Address and user reach the
  // profile even when the result is NoPassword.
  SiteConnection found = PasswordFromKeyring(site, keyring, mayAsk, problem);
  ApplySite(site, profile);
  return found;
}

SiteConnection PasswordOfHandOff(const HandOff& handOff, PublishProfile& profile, Keyring& keyring, bool mayAsk,
                                 std::string& problem) {
  // A copy, because the keyring read writes into the site and the hand-off is const. Only the
  // password goes to the profile here; the rest must already be there.
  BaseFolder site = handOff.site;
  SiteConnection found = PasswordFromKeyring(site, keyring, mayAsk, problem);
  profile.pass = site.password;
  return found;
}
