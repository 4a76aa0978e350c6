// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/desktop_keys.h"

#include "editor/app/event_hook.h"
#include "editor/app/main_menu.h"
#include "editor/app/menu_entries.h"
#include "editor/app/settings.h"
#include "editor/app/window_host.h"
#include "editor/site/file_list.h"
#include "editor/site/menu_key.h"
#include "editor/site/project_view.h"
#include "editor/site/project_tree.h"
#include "editor/tags/custom_tags.h"
#include "editor/view/rich_edit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

DesktopKeyRouter::DesktopKeyRouter(QMainWindow& window, WindowHost& host, Settings& settings, MenuEntries& menus, RichEdit& view,
                                   ProjectView& projectView)
    : QObject(&window), host_(host), settings_(settings), menus_(menus), view_(view), projectView_(projectView) {
  // F6 and Shift+F6 move between the panes; nothing else leaves the editor, where Tab is a tab.
  for (bool forward : {true, false}) {
    auto* key = new QAction(&window);
    key->setObjectName(forward ? "keyNextPane" : "keyPreviousPane");
    key->setShortcut(forward ? QKeySequence(Qt::Key_F6) : QKeySequence(Qt::SHIFT | Qt::Key_F6));
    connect(key, &QAction::triggered, this, [this, forward] { CycleFocus(forward); });
    window.addAction(key);
  }
  // F10 opens the menu bar at its first menu, as on every desktop.
  auto* menuBarKey = new QAction(&window);
  menuBarKey->setObjectName("keyMenuBar");
  menuBarKey->setShortcut(QKeySequence(Qt::Key_F10));
  connect(menuBarKey, &QAction::triggered, this, [this, &window] {
    QMenuBar* bar = window.menuBar();
    if (host_.Busy() || bar->actions().isEmpty()) return;
    bar->setActiveAction(bar->actions().first());
  });
  window.addAction(menuBarKey);
  // The File and Edit menus enable their entries while they are open; the keys of those
  // entries check for themselves (Save without a name asks for one, F3 without a search
  // does nothing), so a key never stays dead because of what a menu showed earlier.
  connect(menus_.Menu("mnuFile"), &QMenu::aboutToHide, this, [this] {
    menus_.Action("mnuSave")->setEnabled(true);
    menus_.Action("mnuReColor")->setEnabled(true);
  });
  connect(menus_.Menu("mnuEdit"), &QMenu::aboutToHide, this, [this] { menus_.Action("mnuFindNext")->setEnabled(true); });
  auto* hook = new EventHook(
      [this](QObject*, QEvent* event) {
        if (event->type() == QEvent::ShortcutOverride) {
          // F6 given to a custom tag stays the tag's while the editor has the focus.
          auto* key = static_cast<QKeyEvent*>(event);
          if (key->key() != Qt::Key_F6 || !FindCustomTagByKey(CustomTags(), "F6")) return false;
          event->accept();
          return true;
        }
        bool menuKey = event->type() == QEvent::KeyPress && IsContextMenuKey(static_cast<QKeyEvent*>(event));
        bool keyboardMenu = event->type() == QEvent::ContextMenu &&
                            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
        if (!menuKey && !keyboardMenu) return false;
        // Opened from the keyboard, the menu appears at the caret rather than at the mouse.
        QWidget* area = view_.viewport();
        QPoint at = view_.cursorRect().bottomLeft();
        if (!area->rect().contains(at)) at = QPoint(4, 4);
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, area->mapToGlobal(at));
        QApplication::sendEvent(area, &menu);
        return true;
      },
      this);
  view_.installEventFilter(hook);
  ApplyShortcuts();
}

void DesktopKeyRouter::ApplyShortcuts() {
  for (const MenuRow& row : MainMenuRows())
    if (QAction* action = *row.name ? menus_.Action(row.name) : nullptr)
      action->setShortcut(QKeySequence(QString::fromStdString(MenuShortcut(row, settings_.DesktopShortcuts))));
  // A custom tag's key that a menu entry holds now is the entry's; tell the user once.
  if (!CustomTags().hasTags) return;
  for (const CustomTag& tag : CustomTags().tags) {
    if (tag.macro == "none") continue;
    QKeySequence key(QString::fromStdString(tag.macro));
    for (const auto& [name, action] : menus_.Actions()) {
      if (action->shortcut() != key) continue;
      host_.SetStatus(QString("%1 is \"%2\" now; the custom tag \"%3\" keeps its menu entry.")
                          .arg(QString::fromStdString(tag.macro), action->text().remove('&'),
                               QString::fromStdString(tag.name))
                          .toStdString());
      return;
    }
  }
}

void DesktopKeyRouter::CycleFocus(bool forward) {
  if (host_.Busy()) return;
  struct Pane {
    QWidget* area;    // holds the focus while the pane has it
    QWidget* target;  // takes it
  };
  std::vector<Pane> panes;
  QWidget* tree = projectView_.tree();
  QWidget* list = projectView_.list();
  for (Pane pane : {Pane{&view_, &view_}, Pane{tree, tree}, Pane{list, projectView_.list()->ActiveView()}})
    if (pane.target->isVisible() && pane.target->isEnabled()) panes.push_back(pane);
  QWidget* focus = QApplication::focusWidget();
  int count = static_cast<int>(panes.size()), at = -1;
  for (int i = 0; i < count; ++i)
    if (focus && (panes[i].area == focus || panes[i].area->isAncestorOf(focus))) at = i;
  int next = at < 0 ? (forward ? 0 : count - 1) : (at + (forward ? 1 : count - 1)) % count;
  panes[static_cast<size_t>(next)].target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
