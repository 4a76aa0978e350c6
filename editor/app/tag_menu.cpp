// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/tag_menu.h"

#include "editor/app/builder_commands.h"
#include "editor/app/edit_commands.h"
#include "editor/app/menu_entries.h"
#include "editor/app/pane_widgets.h"
#include "editor/app/window_host.h"
#include "editor/builders/color_picker.h"
#include "editor/colour/editor_colouring.h"
#include "editor/tags/open_tags.h"
#include "editor/tags/tag_commands.h"
#include "editor/view/rich_edit.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

TagMenu::TagMenu(WindowHost& host, MenuEntries& menus, RichEdit& view, EditorColouring& colouring, EditCommands& edits,
                 BuilderCommands& builders, ToolbarFrame& toolbar)
    : host_(host), menus_(menus), view_(view), colouring_(colouring), edits_(edits), builders_(builders),
      toolbar_(toolbar) {
  for (const TagCommand& command : TagCommands()) {
    QAction* action = menus_.Action(command.name);
    if (!action) continue;
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, [this, &command] { WrapSelection(edits_.Target(), command.begin, command.end); });
  }
  for (const FixedText& entity : EntityCommands()) {
    QAction* action = menus_.Action(entity.name);
    if (!action) continue;
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, [this, &entity] { view_.SetSelText(entity.text); });
  }
  const std::pair<const char*, ListKind> lists[] = {
      {"mnuOrderedList", ListKind::Ordered}, {"mnuBulletedList", ListKind::Bulleted},
      {"mnuDefinitionList", ListKind::Definition}};
  for (const auto& [name, kind] : lists) {
    QAction* action = menus_.Action(name);
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, [this, kind = kind] {
      std::string selected = view_.SelText();
      if (!ListsPossible(selected)) return;
      edits_.InsertText(ListText(selected, kind));
    });
  }
  connect(menus_.Menu("mnuHTML"), &QMenu::aboutToShow, this, [this] {
    bool possible = ListsPossible(view_.SelText());
    for (const char* name : {"mnuOrderedList", "mnuBulletedList", "mnuDefinitionList"})
      menus_.Action(name)->setEnabled(possible);
  });

  QAction* picker = menus_.Action("mnuColorPicker");
  picker->setEnabled(true);
  connect(picker, &QAction::triggered, this, [this] { InsertPickedColor(); });

  for (int i = 0; i <= 10; ++i) toolbar_.button(i)->setEnabled(true);
  toolbar_.clicked = [this](int index) {
    if (host_.Busy()) return;
    colouring_.RecolorLine();
    RunTagButton(index);
  };
}

void TagMenu::RunTagButton(int index) {
  static const char* const toggles[4][2] = {{"<B>", "</B>"}, {"<i>", "</i>"}, {"<U>", "</U>"}, {"<CENTER>", "</CENTER>"}};
  TagTarget target = edits_.Target();
  switch (index) {
    case 0: WrapSelection(target, "<!--\r\n", "\r\n-->"); break;
    case 1: WrapSelection(target, "<BR>", ""); break;
    case 2: WrapSelection(target, "<HR>", ""); break;
    case 3: builders_.FontBuilder(); break;
    case 4: InsertPickedColor(); break;
    case 5: builders_.ImageBuilder(); break;
    case 6: builders_.OpenPageBuilder(""); break;
    case 7:
    case 8:
    case 9:
    case 10: {
      OpenTags open = edits_.UpdateFormatPanel();  // the flags as they are at the caret now
      const bool flags[4] = {open.bold, open.italic, open.underline, open.center};
      int which = index - 7;
      ToggleTag(target, toggles[which][0], toggles[which][1], flags[which]);
      break;
    }
    default: break;
  }
}

void TagMenu::BuildColorsMenu() {
  QMenu* menu = menus_.Menu("mnuColors");
  QAction* placeholder = menus_.Action("mnuColor");
  for (const FixedText& color : ColorCommands()) {
    QAction* action = menu->addAction(QString::fromUtf8(color.caption));
    action->setObjectName(color.name);
    menus_.Add(color.name, action);
    connect(action, &QAction::triggered, this, [this, &color] { view_.SetSelText(color.text); });
  }
  if (placeholder) {
    menu->removeAction(placeholder);
    menus_.Remove("mnuColor");
    placeholder->deleteLater();
  }
}

void TagMenu::InsertPickedColor() {
  std::string hex = PickColor(-1, host_.Prompts(), host_.Owner());
  int64_t caret = view_.SelStart();
  if (hex.empty() || caret == 0) return;
  // Right after an opening quote the value goes in alone, else it brings its quotes.
  bool quoted = view_.document().TextRange(caret - 1, caret) == "\"";
  edits_.InsertText(quoted ? hex : "\"" + hex + "\"");
}
