// SPDX-License-Identifier: GPL-3.0-or-later
// The builders and the custom tags in the main window: the Builders and Custom menus, the
// tag toolbar's builder buttons, the custom tags' shortcut keys.
#include "editor/app/main_window.h"

#include "editor/app/small_windows.h"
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
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 112 + (key - Qt::Key_F1);
  return 0;
}

}  // namespace

void MainWindow::WireBuilders() {
  QAction* first = Action("mnuCustomTag");
  first->setEnabled(false);
  connect(first, &QAction::triggered, this, [this] { RunCustomTag(0); });
  connect(Menu("mnuCustom"), &QMenu::aboutToShow, this, &MainWindow::AddCustomEntries);
  connect(tips_->timer(), &QTimer::timeout, this, &MainWindow::TagHelpTick);
}

void MainWindow::OpenPageBuilder(const std::string& target) {
  pageBuilderTarget_ = target;
  ShowDeferredDialog(DeferredDialog::PageBuilder);
}

void MainWindow::RunBuilderDialog(DeferredDialog which) {
  auto wrap = [this](const std::string& begin, const std::string& end) { WrapSelection(MakeTagTarget(), begin, end); };
  switch (which) {
    case DeferredDialog::PageBuilder: {
      PageBuilderHost host;
      host.querySaveChanges = [this] { return QuerySaveChanges(); };
      host.openDocument = [this](const std::string& path) { return OpenDocument(path); };
      host.fileWritten = [this](const std::string& path) { emit FileCreated(QString::fromStdString(path)); };
      std::string target = pageBuilderTarget_;
      pageBuilderTarget_.clear();
      PageBuilder dialog(target, host, prompter_, this);
      dialog.exec();
      break;
    }
    case DeferredDialog::ImageBuilder: {
      ImageBuilder dialog(document_.Path(), wrap, prompter_, this);
      dialog.exec();
      break;
    }
    case DeferredDialog::FontBuilder: {
      FontBuilder dialog(wrap, prompter_, this);
      dialog.exec();
      break;
    }
    case DeferredDialog::CustomTagEditor: {
      CustomTagEditor dialog(CustomTags(), CustomTagsFile(), [this] { BuildCustomMenu(); }, prompter_, this);
      dialog.exec();
      break;
    }
    default:
      return;
  }
  rich_->setFocus();
}

void MainWindow::BuildCustomMenu() {
  QMenu* menu = Menu("mnuCustom");
  QAction* first = Action("mnuCustomTag");
  for (QAction* entry : customEntries_) {
    menu->removeAction(entry);
    entry->deleteLater();
  }
  customEntries_.clear();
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
  customEntriesPending_ = true;
  if (list.tags.size() <= kEntriesAtOnce) AddCustomEntries();
}

void MainWindow::AddCustomEntries() {
  if (!customEntriesPending_) return;
  customEntriesPending_ = false;
  QMenu* menu = Menu("mnuCustom");
  const CustomTagList& list = CustomTags();
  QList<QAction*> entries = menu->actions();
  qsizetype at = entries.indexOf(Action("mnuCustomTag"));
  QAction* before = at + 1 < entries.size() ? entries[at + 1] : nullptr;  // the separator
  for (size_t i = 1; i < list.tags.size(); ++i) {
    auto* entry = new QAction(QString::fromStdString(CustomMenuCaption(list.tags[i])), menu);
    menu->insertAction(before, entry);
    connect(entry, &QAction::triggered, this, [this, i] { RunCustomTag(static_cast<int>(i)); });
    customEntries_.push_back(entry);
  }
}

void MainWindow::RunCustomTag(int index) {
  const CustomTagList& list = CustomTags();
  if (!list.hasTags || index < 0 || index >= static_cast<int>(list.tags.size())) return;
  CustomTag tag = list.tags[static_cast<size_t>(index)];
  WrapSelection(MakeTagTarget(), tag.begin, tag.end);
}

// A key a menu entry holds (F2 for the Color Picker, F3, F4) stays that entry's, as the menu
// shows it; every other Ctrl+Shift letter and F-key combination reaches the custom tags.
bool MainWindow::CustomTagKey(QKeyEvent* event) {
  int key = VirtualKeyOf(event->key());
  if (key == 0) return false;
  const Qt::KeyboardModifiers mods = event->modifiers();
  int shift = (mods & Qt::ShiftModifier ? 1 : 0) | (mods & Qt::ControlModifier ? 2 : 0) | (mods & Qt::AltModifier ? 4 : 0);
  QKeySequence pressed(event->keyCombination());
  for (const auto& [name, action] : actions_)
    if (!action->shortcut().isEmpty() && action->shortcut() == pressed) return false;
  const CustomTag* tag = CustomTagForKey(CustomTags(), key, shift);
  if (!tag) return false;
  CustomTag chosen = *tag;
  WrapSelection(MakeTagTarget(), chosen.begin, chosen.end);
  return true;
}
