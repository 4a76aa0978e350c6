// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>

class MenuEntries;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class WindowHost;

// The menus' prompts: the text of the entry under the pointer in status panel 1, the
// project view's own texts while one of its menus is open, and an empty panel once a menu
// closes.
class MenuPromptWatch : public QObject {
 public:
  // `tips`: the tag help's tip window, which a menu's prompt hides.
  MenuPromptWatch(WindowHost& host, QWidget& tips);

  // The prompts of `menu`; with `onlyWhileOpen` only while it is open (a menu whose entries
  // other menus hold too).
  void Watch(QMenu* menu, bool onlyWhileOpen = false);
  // A menu of the project view: watched, and the panel emptied when it closes.
  void WatchProjectMenu(QMenu* menu);
  // The main menu's and the editor's context menu's, from the first activation on.
  void Start(QMenuBar* bar, const MenuEntries& menus, QMenu* contextMenu);
  // A context menu of the project view opens: its entries have texts of their own.
  void ProjectMenuOpening() { projectMenuOpen_ = true; }

 private:
  void Show(QAction* action);
  void ClearWhenClosed(QMenu* menu);

  WindowHost& host_;
  QWidget& tips_;
  bool projectMenuOpen_ = false;
};
