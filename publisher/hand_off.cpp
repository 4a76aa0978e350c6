// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/hand_off.h"

#include "editor/site/base_folders.h"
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
  // The editor's own reading of its records, so that the publisher finds every site the
  // editor lists, by the same count and the same values.
  BaseFolderList list = ReadBaseFolders();
  for (int n = 1; n <= list.Count(); ++n) {
    const BaseFolder& folder = list.At(n);
    if (StripTrailingBackslash(folder.baseDir) != profile.baseDir) continue;
    // The CA file is set by hand: the editor has no field for it.
    std::string caFile = RegReadString(RegRoot::LocalMachine, BaseFoldersKey() + "\\" + std::to_string(n), "CAFile");
    ApplyConnection({folder.ftpAddress, folder.userId, folder.password, folder.htmlDir, {}, folder.passive, folder.tls,
                     caFile, {}, 0},
                    profile);
    return true;
  }
  return false;
}
