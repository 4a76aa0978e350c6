// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/menu_entries.h"

#include "editor/app/main_menu.h"
#include "platform/source_caption.h"
#include "shared/translation.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <vector>

// Turns the flat menu table into nested Qt menus and files each menu and entry under its name for
// later lookup. A row's depth places it: `parents` is cut back to that depth, so its last element
// is the menu that takes the row. Rows at depth 0 and rows followed by a deeper one become menus;
// separators get no name.
void MenuEntries::Build(QMenuBar* bar) {
  std::vector<QMenu*> parents;
  const auto& rows = MainMenuRows();
  for (size_t index = 0; index < rows.size(); ++index) {
    const MenuRow& row = rows[index];
    // Going from depth 2 back to depth 1 leaves one menu, the top one. Growing would pad with null
    // pointers, so a row may lie only one level below the menu above it.
    parents.resize(static_cast<size_t>(row.depth));
    QString caption = QString::fromStdString(Tr("Menus", row.caption));
    bool hasChildren = index + 1 < rows.size() && rows[index + 1].depth > row.depth;
    if (row.depth == 0) {
      QMenu* menu = bar->addMenu(caption);
      menu->setObjectName(row.name);
      menu->menuAction()->setProperty(kSourceCaption, row.caption);
      menus_[row.name] = menu;
      parents.push_back(menu);
      continue;
    }
    QMenu* parent = parents.back();
    if (caption == "-") {
      parent->addSeparator();
      continue;
    }
    if (hasChildren) {
      QMenu* menu = parent->addMenu(caption);
      menu->setObjectName(row.name);
      menu->menuAction()->setProperty(kSourceCaption, row.caption);
      menus_[row.name] = menu;
      parents.push_back(menu);
      continue;
    }
    QAction* action = parent->addAction(caption);
    action->setObjectName(row.name);
    action->setProperty(kSourceCaption, row.caption);
    if (*row.shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(row.shortcut)));
    action->setCheckable(row.checkable);
    action->setChecked(row.checked);
    actions_[row.name] = action;
  }
}

QAction* MenuEntries::Action(const std::string& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* MenuEntries::Menu(const std::string& name) const {
  auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}
