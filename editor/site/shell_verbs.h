// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

// The commands the desktop offers for a file's type, read from the HKEY_CLASSES_ROOT view
// (here: the programs associated with the type, the default one first).

inline constexpr const char* kNewAssociation = "NewAssociation";

struct ShellVerb {
  std::string caption;  // as the menu shows it
  std::string verb;     // the program's id, or kNewAssociation
};

struct ShellVerbs {
  std::vector<ShellVerb> items;
  int defaultItem = -1;  // index of the item a double-click runs, -1 for none
};

// The verbs of the file's type. An unregistered type gives the single item "Open &With"
// (kNewAssociation) as default; the product's own entry is left out.
ShellVerbs BuildShellVerbs(const std::string& path);
