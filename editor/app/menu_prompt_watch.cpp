// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/menu_prompt_watch.h"

#include "platform/source_caption.h"

#include "editor/app/menu_entries.h"
#include "editor/app/window_host.h"
#include "editor/tags/menu_prompts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include <functional>

namespace {

// A menu highlights neither its disabled entries nor its separators, so it reports no
// hover for them; the pointer over one shows its prompt all the same (an empty one for a
// separator), and coming back onto the highlighted entry shows that one's again.
class UnhighlightedEntries : public QObject {
 public:
  UnhighlightedEntries(std::function<void(QAction*)> show, QObject* parent) : QObject(parent), show_(std::move(show)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu && event->type() == QEvent::Hide) shown_ = nullptr;
    if (!menu || event->type() != QEvent::MouseMove) return false;
    QAction* entry = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (entry == shown_ || !entry) return false;
    bool unhighlighted = entry->isSeparator() || !entry->isEnabled();
    if (unhighlighted || (entry == menu->activeAction() && shownUnhighlighted_)) show_(entry);
    shown_ = entry;
    shownUnhighlighted_ = unhighlighted;
    return false;
  }

 private:
  std::function<void(QAction*)> show_;
  QAction* shown_ = nullptr;
  bool shownUnhighlighted_ = false;
};

}  // namespace

MenuPromptWatch::MenuPromptWatch(WindowHost& host, QWidget& tips) : host_(host), tips_(tips) {}

void MenuPromptWatch::Show(QAction* action) {
  if (host_.Busy()) return;
  if (tips_.isVisible()) tips_.hide();
  std::string caption = action && !action->isSeparator() ? SourceCaption(*action) : std::string();
  // An entry without a prompt of its own shows its caption, in the words the menu shows.
  if (!caption.empty() && !HasMenuPrompt(caption)) caption = action->text().toStdString();
  host_.SetStatus(MenuPrompt(caption, projectMenuOpen_));
}

void MenuPromptWatch::ClearWhenClosed(QMenu* menu) {
  connect(menu, &QMenu::aboutToHide, this, [this] {
    if (!host_.Busy()) host_.SetStatus("");
  });
}

void MenuPromptWatch::Watch(QMenu* menu, bool onlyWhileOpen) {
  connect(menu, &QMenu::hovered, this, [this, menu, onlyWhileOpen](QAction* action) {
    if (!onlyWhileOpen || menu->isVisible()) Show(action);
  });
  menu->installEventFilter(new UnhighlightedEntries([this](QAction* entry) { Show(entry); }, menu));
}

void MenuPromptWatch::WatchProjectMenu(QMenu* menu) {
  Watch(menu);
  ClearWhenClosed(menu);
}

void MenuPromptWatch::Start(QMenuBar* bar, const MenuEntries& menus, QMenu* contextMenu) {
  // The menu bar reports its own titles and, after their menus did, every entry of them:
  // only a title empties the panel.
  connect(bar, &QMenuBar::hovered, this, [this, bar](QAction* action) {
    if (!host_.Busy() && bar->actions().contains(action)) host_.SetStatus("");
  });
  for (const auto& [name, menu] : menus.Menus()) {
    Watch(menu);
    if (menu->parent() == bar || menu->menuAction()->associatedObjects().contains(bar)) {
      connect(menu, &QMenu::aboutToShow, this, [this] { projectMenuOpen_ = false; });
      ClearWhenClosed(menu);
    }
  }
  if (contextMenu) {
    // Its entries are the menu bar's titles too, which report a hover to every menu that
    // holds them: only the open context menu's count.
    Watch(contextMenu, true);
    ClearWhenClosed(contextMenu);
  }
}
