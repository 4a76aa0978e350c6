// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/builder_commands.h"

#include "editor/app/document_commands.h"
#include "editor/app/edit_commands.h"
#include "editor/app/menu_entries.h"
#include "editor/app/window_host.h"
#include "editor/builders/font_builder.h"
#include "editor/builders/image_builder.h"
#include "editor/builders/page_builder.h"
#include "editor/tags/custom_tag_editor.h"
#include "editor/tags/custom_tags.h"
#include "editor/view/rich_edit.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace {

// The key's code as the keyboard rules count them: letters and digits by their character,
// F1 to F12 as 112 to 123; 0 for other keys.
int VirtualKeyOf(int key) {
  // Qt's codes for these keys equal the ASCII codes of the capital letters and digits, so they
  // pass unchanged.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
  // Qt numbers the function keys consecutively: F2 gives 112 + 1 = 113.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 112 + (key - Qt::Key_F1);
  return 0;
}

}  // namespace

// The menu's fixed entry stands for tag 0 and stays disabled until BuildCustomMenu finds tags;
// further tags get entries of their own. Opening the menu calls AddCustomEntries, which acts only
// while entries are pending. The objects passed in are held by reference and must outlive this
// one.
BuilderCommands::BuilderCommands(WindowHost& host, MenuEntries& menus, RichEdit& view, DocumentCommands& documents,
                                 EditCommands& edits)
    : host_(host), menus_(menus), view_(view), documents_(documents), edits_(edits) {
  QAction* first = menus_.Action("mnuCustomTag");
  first->setEnabled(false);
  connect(first, &QAction::triggered, this, [this] { RunCustomTag(0); });
  connect(menus_.Menu("mnuCustom"), &QMenu::aboutToShow, this, [this] { AddCustomEntries(); });
}

void BuilderCommands::RunDialog(const std::function<void()>& dialog) {
  // The function is captured by value, so it stays valid even if the host runs it after RunDialog
  // has returned.
  host_.Defer([this, dialog] {
    dialog();
    view_.setFocus();
  });
}

void BuilderCommands::OpenPageBuilder(const std::string& target) {
  RunDialog([this, target] {
    PageBuilderHost builderHost;
    builderHost.querySaveChanges = [this] { return documents_.QuerySaveChanges(); };
    builderHost.openDocument = [this](const std::string& path) { return documents_.OpenDocument(path); };
    builderHost.fileWritten = [this](const std::string& path) {
      // Tested at the time a file is written, so the callback may be set late or left unset.
      if (fileCreated) fileCreated(path);
    };
    PageBuilder dialog(target, builderHost, host_.Prompts(), host_.Owner());
    dialog.exec();
  });
}

// Inside this class the method's name hides the dialog class of the same name, hence the leading
// :: on the type.
void BuilderCommands::ImageBuilder() {
  RunDialog([this] {
    // The target is asked for when the dialog inserts its text, not when it opens.
    auto wrap = [this](const std::string& begin, const std::string& end) { WrapSelection(edits_.Target(), begin, end); };
    ::ImageBuilder dialog(documents_.CurrentFile(), wrap, host_.Prompts(), host_.Owner());
    dialog.exec();
  });
}

void BuilderCommands::FontBuilder() {
  RunDialog([this] {
    auto wrap = [this](const std::string& begin, const std::string& end) { WrapSelection(edits_.Target(), begin, end); };
    ::FontBuilder dialog(wrap, host_.Prompts(), host_.Owner());
    dialog.exec();
  });
}

// Hands the dialog the same list that the menu and the key lookup read, with a callback that
// rebuilds the menu.
void BuilderCommands::CustomTagEditor() {
  RunDialog([this] {
    ::CustomTagEditor dialog(CustomTags(), CustomTagsFile(), [this] { BuildCustomMenu(); }, host_.Prompts(),
                             host_.Owner());
    dialog.exec();
  });
}

// Discards the added entries and makes them anew, because each one holds an index into the list.
// The fixed first entry only changes its caption and state.
void BuilderCommands::BuildCustomMenu() {
  QMenu* menu = menus_.Menu("mnuCustom");
  QAction* first = menus_.Action("mnuCustomTag");
  for (QAction* entry : customEntries_) {
    menu->removeAction(entry);
    // removeAction only detaches the entry. Deletion waits for the event loop, so an entry whose
    // signal is still being handled is not destroyed under it.
    entry->deleteLater();
  }
  customEntries_.clear();
  // Cleared before the early return, so that opening an empty menu adds nothing.
  customEntriesPending_ = false;
  const CustomTagList& list = CustomTags();
  if (!CustomMenuHasEntries(list)) {
    first->setText("none");
    first->setEnabled(false);
    return;
  }
  first->setText(QString::fromStdString(CustomMenuCaption(list.tags[0])));
  first->setEnabled(true);
  // A menu takes its entries one by one at a cost that grows with the entries it has, so
  // thousands of tags would hold up the start; such a menu gets them when first opened.
  constexpr size_t kEntriesAtOnce = 1000;
  // Must be set before the size test, since AddCustomEntries returns at once without it. A list of
  // 1,000 tags is added now; one of 1,001 waits for the menu to open.
  customEntriesPending_ = true;
  if (list.tags.size() <= kEntriesAtOnce) AddCustomEntries();
}

void BuilderCommands::AddCustomEntries() {
  if (!customEntriesPending_) return;
  // Keeps the next opening of the menu from adding the same entries again.
  customEntriesPending_ = false;
  QMenu* menu = menus_.Menu("mnuCustom");
  const CustomTagList& list = CustomTags();
  QList<QAction*> entries = menu->actions();
  qsizetype at = entries.indexOf(menus_.Action("mnuCustomTag"));
  // Inserting each entry before this same action keeps them in list order after the fixed one.
  // When nothing follows, the null makes insertAction append.
  QAction* before = at + 1 < entries.size() ? entries[at + 1] : nullptr;  // the separator
  // Starts at 1 because tag 0 belongs to the fixed entry.
  for (size_t i = 1; i < list.tags.size(); ++i) {
    auto* entry = new QAction(QString::fromStdString(CustomMenuCaption(list.tags[i])), menu);
    menu->insertAction(before, entry);
    connect(entry, &QAction::triggered, this, [this, i] { RunCustomTag(static_cast<int>(i)); });
    customEntries_.push_back(entry);
  }
}

void BuilderCommands::RunCustomTag(int index) {
  const CustomTagList& list = CustomTags();
  // The index was captured when the menu was built, so it is checked against the list as it is
  // now.
  if (!list.hasTags || index < 0 || index >= static_cast<int>(list.tags.size())) return;
  // Copied, so the insertion does not depend on the shared list staying unchanged.
  CustomTag tag = list.tags[static_cast<size_t>(index)];
  WrapSelection(edits_.Target(), tag.begin, tag.end);
}

// A key a menu entry holds (F2 for the Color Picker, F3, F4) stays that entry's, as the menu
// shows it; every other Ctrl+Shift letter and F-key combination reaches the custom tags.
bool BuilderCommands::CustomTagKey(QKeyEvent* event) {
  int key = VirtualKeyOf(event->key());
  if (key == 0) return false;
  const Qt::KeyboardModifiers mods = event->modifiers();
  // The modifiers become a bit mask of 1 for Shift, 2 for Ctrl and 4 for Alt: Ctrl+Shift gives 3.
  int shift = (mods & Qt::ShiftModifier ? 1 : 0) | (mods & Qt::ControlModifier ? 2 : 0) | (mods & Qt::AltModifier ? 4 : 0);
  QKeySequence pressed(event->keyCombination());
  for (const auto& [name, action] : menus_.Actions())
    if (!action->shortcut().isEmpty() && action->shortcut() == pressed) return false;
  const CustomTag* tag = CustomTagForKey(CustomTags(), key, shift);
  if (!tag) return false;
  CustomTag chosen = *tag;
  WrapSelection(edits_.Target(), chosen.begin, chosen.end);
  // True is returned only after a tag was inserted; each earlier exit leaves the text untouched.
  return true;
}
