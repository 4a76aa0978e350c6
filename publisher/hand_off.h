// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "publisher/publish_profile.h"

#include <cstdint>
#include <string>
#include <vector>

// The hand-off file "pub.ini" the editor writes before it starts the publisher.
struct HandOff {
  std::string host, user, pass, altDir, baseDir;
  bool passive = false;
  bool tls = false;
  std::string caFile;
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

// The connection values of the editor's base folder whose directory is the profile's
// base folder; false when there is none.
bool ConnectionFromBaseFolders(PublishProfile& profile);
