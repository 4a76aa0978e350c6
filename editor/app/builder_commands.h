// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>

#include <functional>
#include <string>
#include <vector>

class DocumentCommands;
class EditCommands;
class MenuEntries;
class QAction;
class QKeyEvent;
class RichEdit;
class WindowHost;

// The Builders menu's dialogs (Page, Image and Font Builder) and the custom tags: the Custom
// menu made from them, its editor, and their shortcut keys in the editor.
class BuilderCommands : public QObject {
 public:
  BuilderCommands(WindowHost& host, MenuEntries& menus, RichEdit& view, DocumentCommands& documents, EditCommands& edits);

  // Each opens its dialog once the menu has closed. The Page Builder may be given its file
  // already ("Page Builder Here"); empty for none.
  void OpenPageBuilder(const std::string& target);
  void ImageBuilder();
  void FontBuilder();
  void CustomTagEditor();

  // The Custom menu made again from the custom tags.
  void BuildCustomMenu();
  // The Custom menu's entries after the first, when BuildCustomMenu left them for later.
  void AddCustomEntries();
  // The custom tag at `index` around the selection (its menu entry).
  void RunCustomTag(int index);
  // A key typed in the editor that a custom tag has as its shortcut: true when it took it.
  bool CustomTagKey(QKeyEvent* event);

  // Told of a file a builder wrote (the project view shows it).
  std::function<void(const std::string& path)> fileCreated;

 private:
  // Runs a builder's dialog; the keyboard goes back to the page after it.
  void RunDialog(const std::function<void()>& dialog);

  WindowHost& host_;
  MenuEntries& menus_;
  RichEdit& view_;
  DocumentCommands& documents_;
  EditCommands& edits_;
  std::vector<QAction*> customEntries_;  // the Custom menu's entries after the first
  bool customEntriesPending_ = false;
};
