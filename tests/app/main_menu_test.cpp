// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/main_menu.h"

#include <gtest/gtest.h>

#include <map>

// Each key belongs to one entry in either set, and none is one the window keeps for itself
// (F6 between the panes, Shift+F10 for the context menu).
TEST(MainMenu, EveryKeyHasOneEntryInBothSets) {
  for (bool desktop : {false, true}) {
    std::map<std::string, std::string> owners;
    for (const MenuRow& row : MainMenuRows()) {
      std::string key = MenuShortcut(row, desktop);
      if (key.empty()) continue;
      EXPECT_TRUE(owners.emplace(key, row.name).second) << key << " twice: " << owners[key] << ", " << row.name;
      for (const char* kept : {"F6", "Shift+F6", "Shift+F10"}) EXPECT_NE(key, kept) << row.name;
    }
    EXPECT_EQ(owners.count("Ctrl+S"), 1u);
    EXPECT_EQ(owners["Ctrl+S"], desktop ? "mnuSave" : "mnuReColor");
  }
  for (const DesktopKey& key : DesktopKeys()) {
    bool found = false;
    for (const MenuRow& row : MainMenuRows()) found = found || std::string(row.name) == key.name;
    EXPECT_TRUE(found) << key.name << " names a menu entry";
  }
}
