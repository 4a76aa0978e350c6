// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>

class BuilderCommands;
class EditCommands;
class EditorColouring;
class MenuEntries;
class RichEdit;
class ToolbarFrame;
class WindowHost;

// The HTML menu and the tag toolbar: tags around the selection, lists, entities, the colour
// entries and the Color Picker, and the toolbar's toggles of the elements open at the caret.
class TagMenu : public QObject {
 public:
  TagMenu(WindowHost& host, MenuEntries& menus, RichEdit& view, EditorColouring& colouring, EditCommands& edits,
          BuilderCommands& builders, ToolbarFrame& toolbar);

  // The tag toolbar's button `index` (0 to 10), as its click runs it.
  void RunTagButton(int index);
  // The Colors menu's entries, made at the first activation.
  void BuildColorsMenu();
  // The Color Picker's colour at the caret (F2, the toolbar's colour button).
  void InsertPickedColor();

 private:
  WindowHost& host_;
  MenuEntries& menus_;
  RichEdit& view_;
  EditorColouring& colouring_;
  EditCommands& edits_;
  BuilderCommands& builders_;
  ToolbarFrame& toolbar_;
};
