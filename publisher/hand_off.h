// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "publisher/publish_profile.h"
#include "shared/site_records.h"

#include <cstdint>
#include <string>
#include <vector>

// The hand-off file "pub.ini" the editor writes before it starts the publisher.
struct HandOff {
  // The connection as the site record holds it (address, user, password, remote folder,
  // options); its password is the keyring's, unread, when "Keyring" = "True" stands for it.
  BaseFolder site;
  std::string baseDir;
  std::vector<std::string> files;  // section "Files", 1 .. Count ("" for a key without a value)
  int64_t missing = 0;             // numbers up to Count that name no file at all
};

// DataFile("pub.ini").
std::string HandOffPath();
// Reads the file once, whole; the password comes back plain. Missing keys are empty.
HandOff ReadHandOff(const std::string& path);
// The connection values (host, user, password, folder, options) into the profile.
void ApplyConnection(const HandOff& handOff, PublishProfile& profile);
// Removes the file: it holds the password. A failure is ignored.
void RemoveHandOff(const std::string& path);

// How the connection of a site was found.
enum class SiteConnection {
  Found,
  NoSite,      // no base folder of the editor is the profile's folder
  NoPassword,  // found, but its password is kept in a keyring that did not give it
};

// The connection values of the editor's base folder whose directory is the profile's
// base folder (the lowest-numbered of several; `note` then says which was taken, when
// they differ), read by the one rule the editor reads them by. A password kept in the
// desktop keyring is asked for there; with `mayAsk` (a window) a locked keyring prompts
// for its unlocking. NoPassword leaves in `problem` why the login has no password.
SiteConnection ConnectionFromBaseFolders(PublishProfile& profile, Keyring& keyring, bool mayAsk, std::string& problem,
                                         std::string* note = nullptr);
// The password of a hand-off that left it in the keyring ("Keyring" = "True"), for the
// login of the profile; Found when the hand-off has the password itself.
SiteConnection PasswordOfHandOff(const HandOff& handOff, PublishProfile& profile, Keyring& keyring, bool mayAsk,
                                 std::string& problem);
