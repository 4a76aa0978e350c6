// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

// The main menu as data: one row per entry, in order. A row's depth places it under the
// last row of the depth before it (0 for the menu bar's own entries).
struct MenuRow {
  int depth;
  const char* caption;   // "-" is a separator
  const char* shortcut;  // Qt key text, "" for none
  const char* name;      // the entry's name, for its handler and its prompt
  bool checkable = false;
  bool checked = false;
};

const std::vector<MenuRow>& MainMenuRows();

// The keys of the desktop's habits, in force instead of the entries' own keys when the
// setting "Desktop shortcuts" is on (Ctrl+S then saves, and re-colouring moves to F5).
struct DesktopKey {
  const char* name;      // the menu entry
  const char* shortcut;  // Qt key text
};
const std::vector<DesktopKey>& DesktopKeys();

// The key of an entry as it is in force: its desktop key when those are on, else its own.
std::string MenuShortcut(const MenuRow& row, bool desktopShortcuts);
