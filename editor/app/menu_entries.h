// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <map>
#include <string>

class QAction;
class QMenu;
class QMenuBar;

// The main menu's entries and submenus by name, made from the menu table (MainMenuRows).
// Entries made later (the colours) join them.
class MenuEntries {
 public:
  // Builds the whole menu into `bar`.
  void Build(QMenuBar* bar);
  QAction* Action(const std::string& name) const;
  QMenu* Menu(const std::string& name) const;
  void Add(const std::string& name, QAction* action) { actions_[name] = action; }
  void Remove(const std::string& name) { actions_.erase(name); }
  const std::map<std::string, QAction*>& Actions() const { return actions_; }
  const std::map<std::string, QMenu*>& Menus() const { return menus_; }

 private:
  std::map<std::string, QAction*> actions_;
  std::map<std::string, QMenu*> menus_;
};
