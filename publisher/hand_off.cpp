// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/hand_off.h"

#include "shared/app_paths.h"
#include "shared/ini_file.h"
#include "shared/paths.h"
#include "shared/registry.h"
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

bool ConnectionFromBaseFolders(PublishProfile& profile) {
  const std::string key = std::string(kProductKey) + "\\Base Folders";
  int count = CountOf(RegReadString(RegRoot::LocalMachine, key, "Count"));
  for (int n = 1; n <= count; ++n) {
    std::string sub = key + "\\" + std::to_string(n);
    if (StripTrailingBackslash(RegReadString(RegRoot::LocalMachine, sub, "BaseDir")) != profile.baseDir) continue;
    profile.host = RegReadString(RegRoot::LocalMachine, sub, "Remote Address");
    profile.user = RegReadString(RegRoot::LocalMachine, sub, "UserID");
    std::string stored = RegReadString(RegRoot::LocalMachine, sub, "Password");
    profile.pass = stored.empty() ? std::string() : ScramblePassword(stored);
    profile.altDir = RegReadString(RegRoot::LocalMachine, sub, "HTML Dir");
    profile.passive = TextToBool(RegReadString(RegRoot::LocalMachine, sub, "Passive")).value_or(false);
    profile.tls = TextToBool(RegReadString(RegRoot::LocalMachine, sub, "FTPS")).value_or(false);
    profile.caFile = RegReadString(RegRoot::LocalMachine, sub, "CAFile");
    return true;
  }
  return false;
}
