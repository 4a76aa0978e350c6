// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

// The keys the editor answers itself while a page has the keyboard, by the names custom
// tags give keys ("Ctrl+Shift+Z", "F3"), so that no custom tag takes one of them.
struct ReservedKey {
  std::string key;
  std::string use;    // what the key does, as the user knows it: "Redo", "Find Next.."
  bool menu = false;  // a menu entry's key, which the entry keeps over a tag; else the editor's own
};

// The keys of the main menu's entries in both key sets (read from the menu's own table),
// the keys its captions name ("Tab" of Indent), and the editor's keys that no entry shows:
// Redo's, and F6 with Shift+F6, which move between the panes (Tab is a character in the
// page, so without them the keyboard could not leave it).
const std::vector<ReservedKey>& EditorReservedKeys();
// The reserved key named `keyName` (letter case aside), or null.
const ReservedKey* FindReservedKey(const std::string& keyName);
