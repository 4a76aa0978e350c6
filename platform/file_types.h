// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/content_types.h"

#include <string>
#include <vector>

// File types as this desktop knows them: the shared MIME database for names and
// content types, and the desktop-entry associations (mimeapps.list, .desktop files)
// for the programs that open them.


// One program that opens files of a type.
struct FileTypeApp {
  std::string id;       // desktop-entry id, "org.gnome.gedit.desktop"
  std::string name;     // "Text Editor"
  std::string command;  // the command line with its file placeholders
};
// The programs for a MIME type, the default one first; empty when there are none.
std::vector<FileTypeApp> AppsForType(const std::string& contentType);
// The default program for a MIME type, empty id when there is none.
FileTypeApp DefaultAppForType(const std::string& contentType);

// The program the desktop opens files of this extension with: its command line without
// file placeholders and without quotes; empty when there is none.
std::string OpenCommandOf(const std::string& extension);

// Starts the program `appId` on `path` without waiting; false when it cannot be started.
bool LaunchAppWithFile(const std::string& appId, const std::string& path);

// Installs the HKEY_CLASSES_ROOT view answered from the above:
//   ".ext" default -> the class (MIME type), ".ext" "Content Type" -> the MIME type,
//   class default -> type name, class\shell default -> default program id,
//   class\shell subkeys -> program ids, class\shell\id default -> "Open with <name>",
//   class\shell\id\command default -> its command line.
void InstallClassesRootView();
