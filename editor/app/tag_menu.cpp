// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML menu and the tag toolbar: tags around the selection, lists, entities, colours.
#include "editor/app/main_window.h"

#include "editor/app/pane_widgets.h"
#include "editor/app/small_windows.h"
#include "platform/source_caption.h"
#include "editor/builders/color_picker.h"
#include "editor/tags/menu_prompts.h"
#include "editor/tags/open_tags.h"
#include "editor/tags/tag_commands.h"
#include "editor/view/rich_edit.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>

TagTarget MainWindow::MakeTagTarget() {
  TagTarget t;
  t.selText = [this] { return rich_->SelText(); };
  t.setSelText = [this](const std::string& s) { rich_->SetSelText(s); };
  t.insertText = [this](const std::string& s) { InsertText(s); };
  t.selStart = [this] { return rich_->SelStart(); };
  t.setSelStart = [this](int64_t p) { rich_->SetSelStart(p); };
  t.setSelLength = [this](int64_t n) { rich_->SetSelLength(n); };
  t.text = [this] { return document_.Text(); };
  return t;
}

// Connects the menu actions and the tag toolbar to the editor. The handlers for tags and entities
// keep references to their table entries, so those tables must live as long as the connections.
void MainWindow::WireTagCommands() {
  for (const TagCommand& command : TagCommands()) {
    QAction* action = Action(command.name);
    // A table entry without a matching action is passed over, whereas the three list actions below
    // are used unchecked and must exist.
    if (!action) continue;
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, [this, &command] {
      WrapSelection(MakeTagTarget(), command.begin, command.end);
    });
  }
  for (const FixedText& entity : EntityCommands()) {
    QAction* action = Action(entity.name);
    if (!action) continue;
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, [this, &entity] { rich_->SetSelText(entity.text); });
  }
  const std::pair<const char*, ListKind> lists[] = {
      {"mnuOrderedList", ListKind::Ordered}, {"mnuBulletedList", ListKind::Bulleted},
      {"mnuDefinitionList", ListKind::Definition}};
  for (const auto& [name, kind] : lists) {
    QAction* action = Action(name);
    action->setEnabled(true);
    // The kind is copied into the handler because the array it comes from is gone when this
    // function returns.
    connect(action, &QAction::triggered, this, [this, kind = kind] {
      std::string selected = rich_->SelText();
      // The enabled state is refreshed only as the HTML menu opens, so the selection is tested
      // again when the action runs.
      if (!ListsPossible(selected)) return;
      InsertText(ListText(selected, kind));
    });
  }
  connect(Menu("mnuHTML"), &QMenu::aboutToShow, this, [this] {
    bool possible = ListsPossible(rich_->SelText());
    for (const char* name : {"mnuOrderedList", "mnuBulletedList", "mnuDefinitionList"})
      Action(name)->setEnabled(possible);
  });

  QAction* picker = Action("mnuColorPicker");
  picker->setEnabled(true);
  connect(picker, &QAction::triggered, this, &MainWindow::InsertPickedColor);

  // Buttons 0 to 10 match the cases of RunTagButton; a new button needs both changed.
  for (int i = 0; i <= 10; ++i) toolHold_[1]->button(i)->setEnabled(true);
  toolHold_[1]->clicked = [this](int index) {
    // The guard comes first, so a click while busy neither recolours the line nor changes the
    // text.
    if (Busy) return;
    RecolorPendingLine();
    RunTagButton(index);
  };
}

void MainWindow::RunTagButton(int index) {
  static const char* const toggles[4][2] = {{"<B>", "</B>"}, {"<i>", "</i>"}, {"<U>", "</U>"}, {"<CENTER>", "</CENTER>"}};
  TagTarget target = MakeTagTarget();
  switch (index) {
    case 0: WrapSelection(target, "<!--\r\n", "\r\n-->"); break;
    case 1: WrapSelection(target, "<BR>", ""); break;
    case 2: WrapSelection(target, "<HR>", ""); break;
    case 3: ShowDeferredDialog(DeferredDialog::FontBuilder); break;
    case 4: InsertPickedColor(); break;
    case 5: ShowDeferredDialog(DeferredDialog::ImageBuilder); break;
    case 6: OpenPageBuilder(""); break;
    case 7:
    case 8:
    case 9:
    case 10: {
      UpdateFormatPanel();  // the flags as they are at the caret now
      // Buttons 7 to 10 map to 0 to 3, which index both the tag pairs and openTags_: button 9
      // gives 2, the <U> pair. The two arrays must keep the same order.
      int which = index - 7;
      ToggleTag(target, toggles[which][0], toggles[which][1], openTags_[which]);
      break;
    }
    default: break;
  }
}

// Fills the menu from the colour table and enters each action in actions_ under its name. The
// handlers refer to the table's entries, which must therefore stay in place.
void MainWindow::BuildColorsMenu() {
  QMenu* menu = Menu("mnuColors");
  QAction* placeholder = Action("mnuColor");
  for (const FixedText& color : ColorCommands()) {
    QAction* action = menu->addAction(QString::fromUtf8(color.caption));
    action->setObjectName(color.name);
    actions_[color.name] = action;
    connect(action, &QAction::triggered, this, [this, &color] { rich_->SetSelText(color.text); });
  }
  if (placeholder) {
    menu->removeAction(placeholder);
    // The entry goes along with the action, or actions_ would keep a pointer to a deleted object.
    actions_.erase("mnuColor");
    placeholder->deleteLater();
  }
}

void MainWindow::ShowMenuPrompt(QAction* action) {
  if (Busy) return;
  if (tips_->isVisible()) tips_->hide();
  std::string caption = action && !action->isSeparator() ? SourceCaption(*action) : std::string();
  // An entry without a prompt of its own shows its caption, in the words the menu shows.
  if (!caption.empty() && !HasMenuPrompt(caption)) caption = action->text().toStdString();
  SetStatus(QString::fromStdString(MenuPrompt(caption, projectMenuOpen_)));
}

namespace {

// A menu highlights neither its disabled entries nor its separators, so it reports no
// hover for them; the pointer over one shows its prompt all the same (an empty one for a
// separator), and coming back onto the highlighted entry shows that one's again.
class UnhighlightedEntries : public QObject {
 public:
  UnhighlightedEntries(std::function<void(QAction*)> show, QObject* parent) : QObject(parent), show_(std::move(show)) {}

 protected:
  // The filter sees a move before the menu does, so activeAction() is still the old entry. Going
  // from enabled A to disabled B shows B; back on A, which is still active, the menu reports no
  // new hover, so A is shown from here. Moving from A straight to enabled C does nothing here, as
  // the menu's own hover covers it. It returns false throughout, so the menu still handles its
  // events.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* menu = qobject_cast<QMenu*>(watched);
    // Forgetting the entry lets the same one show its prompt again when the menu is next opened.
    if (menu && event->type() == QEvent::Hide) shown_ = nullptr;
    if (!menu || event->type() != QEvent::MouseMove) return false;
    QAction* entry = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    // Moves within one entry are dropped, and a spot with no entry leaves the remembered one
    // unchanged.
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

void MainWindow::WatchMenuPrompts(QMenu* menu, bool onlyWhileOpen) {
  connect(menu, &QMenu::hovered, this, [this, menu, onlyWhileOpen](QAction* action) {
    if (!onlyWhileOpen || menu->isVisible()) ShowMenuPrompt(action);
  });
  // The menu owns the filter, which is deleted along with it.
  menu->installEventFilter(new UnhighlightedEntries([this](QAction* entry) { ShowMenuPrompt(entry); }, menu));
}

void MainWindow::StartMenuPrompts() {
  // The menu bar reports its own titles and, after their menus did, every entry of them:
  // only a title empties the panel.
  connect(menuBar(), &QMenuBar::hovered, this, [this](QAction* action) {
    if (!Busy && menuBar()->actions().contains(action)) SetStatus("");
  });
  for (auto& [name, menu] : menus_) {
    WatchMenuPrompts(menu);
    // A top-level menu is either a child of the menu bar or has its action placed there. Submenus
    // are left out, so opening one doesn't reset projectMenuOpen_ and closing one doesn't clear
    // the status of the menu still open.
    if (menu->parent() == menuBar() || menu->menuAction()->associatedObjects().contains(menuBar())) {
      connect(menu, &QMenu::aboutToShow, this, [this] { projectMenuOpen_ = false; });
      connect(menu, &QMenu::aboutToHide, this, [this] {
        if (!Busy) SetStatus("");
      });
    }
  }
  if (contextMenu_) {
    // Its entries are the menu bar's titles too, which report a hover to every menu that
    // holds them: only the open context menu's count.
    WatchMenuPrompts(contextMenu_, true);
    connect(contextMenu_, &QMenu::aboutToHide, this, [this] {
      if (!Busy) SetStatus("");
    });
  }
}

void MainWindow::InsertPickedColor() {
  std::string hex = PickColor(-1, prompter_, this);
  int64_t caret = rich_->SelStart();
  if (hex.empty() || caret == 0) return;
  // Right after an opening quote the value goes in alone, else it brings its quotes.
  bool quoted = document_.TextRange(caret - 1, caret) == "\"";
  InsertText(quoted ? hex : "\"" + hex + "\"");
}
