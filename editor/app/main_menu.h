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
