// SPDX-License-Identifier: GPL-3.0-or-later
// The keys beyond the menus' own: the desktop's shortcuts when the user wants them, F6
// between the editor and the project view's panes, and the context-menu keys in the editor.
#include "editor/app/main_window.h"

#include "editor/app/event_hook.h"
#include "editor/app/main_menu.h"
#include "editor/site/file_list.h"
#include "editor/site/menu_key.h"
#include "editor/site/project_view.h"
#include "editor/tags/custom_tags.h"
#include "editor/view/rich_edit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeWidget>

void MainWindow::WireDesktopKeys() {
  // F6 and Shift+F6 move between the panes; nothing else leaves the editor, where Tab is a tab.
  for (bool forward : {true, false}) {
    auto* key = new QAction(this);
    key->setObjectName(forward ? "keyNextPane" : "keyPreviousPane");
    key->setShortcut(forward ? QKeySequence(Qt::Key_F6) : QKeySequence(Qt::SHIFT | Qt::Key_F6));
    connect(key, &QAction::triggered, this, [this, forward] { CycleFocus(forward); });
    addAction(key);
  }
  // The File and Edit menus enable their entries while they are open; the keys of those
  // entries check for themselves (Save without a name asks for one, F3 without a search
  // does nothing), so a key never stays dead because of what a menu showed earlier.
  connect(Menu("mnuFile"), &QMenu::aboutToHide, this, [this] {
    Action("mnuSave")->setEnabled(true);
    Action("mnuReColor")->setEnabled(true);
  });
  connect(Menu("mnuEdit"), &QMenu::aboutToHide, this, [this] { Action("mnuFindNext")->setEnabled(true); });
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
        QWidget* area = rich_->viewport();
        QPoint at = rich_->cursorRect().bottomLeft();
        if (!area->rect().contains(at)) at = QPoint(4, 4);
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, area->mapToGlobal(at));
        QApplication::sendEvent(area, &menu);
        return true;
      },
      this);
  rich_->installEventFilter(hook);
  ApplyShortcuts();
}

void MainWindow::ApplyShortcuts() {
  for (const MenuRow& row : MainMenuRows())
    if (QAction* action = *row.name ? Action(row.name) : nullptr)
      action->setShortcut(QKeySequence(QString::fromStdString(MenuShortcut(row, settings.DesktopShortcuts))));
  // A custom tag's key that a menu entry holds now is the entry's; tell the user once.
  if (!CustomTags().hasTags) return;
  for (const CustomTag& tag : CustomTags().tags) {
    if (tag.macro == "none") continue;
    QKeySequence key(QString::fromStdString(tag.macro));
    for (const auto& [name, action] : actions_) {
      if (action->shortcut() != key) continue;
      SetStatus(QString("%1 is \"%2\" now; the custom tag \"%3\" keeps its menu entry.")
                    .arg(QString::fromStdString(tag.macro), action->text().remove('&'), QString::fromStdString(tag.name)));
      return;
    }
  }
}

void MainWindow::CycleFocus(bool forward) {
  if (Busy) return;
  struct Pane {
    QWidget* area;    // holds the focus while the pane has it
    QWidget* target;  // takes it
  };
  std::vector<Pane> panes;
  for (Pane pane : {Pane{rich_, rich_}, Pane{project_, project_}, Pane{plist_, projectView_->list()->ActiveView()}})
    if (pane.target->isVisible() && pane.target->isEnabled()) panes.push_back(pane);
  QWidget* focus = QApplication::focusWidget();
  int count = static_cast<int>(panes.size()), at = -1;
  for (int i = 0; i < count; ++i)
    if (focus && (panes[i].area == focus || panes[i].area->isAncestorOf(focus))) at = i;
  int next = at < 0 ? (forward ? 0 : count - 1) : (at + (forward ? 1 : count - 1)) % count;
  panes[static_cast<size_t>(next)].target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
