// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/app/command_line.h"
#include "editor/tags/open_tags.h"
#include "editor/tags/tag_commands.h"

#include <QObject>

#include <functional>
#include <string>

class Document;
class EditorColouring;
class MenuEntries;
class QMenu;
class QTimer;
class RichEdit;
struct Settings;
class WindowHost;

// The Edit menu's plain commands on the editor, the caret's status panels (its line, the
// elements open at it) with the clipboard buttons that follow the selection, Goto Line, and
// the editor's context menu.
class EditCommands : public QObject {
 public:
  EditCommands(WindowHost& host, Settings& settings, Document& document, RichEdit& view, EditorColouring& colouring,
               MenuEntries& menus);

  void Undo();
  void Redo();
  void Cut();
  void Copy();
  void Paste();
  void Delete();
  void SelectAll();
  void UpperCase();
  void LowerCase();
  void TimeDate();
  void ToggleWordWrap();
  void SyntaxReColor();
  // Goto Line's dialog, deferred until the menu has closed; its OK selects the whole of the
  // 1-based line.
  void GotoLine();
  void GotoLineNumber(int line);
  // Puts the caret at a line and column of the document (the last line or the end of the
  // line when they are shorter) and shows it; nothing for no place.
  void GoToPlace(TextPlace place);
  // Inserts text through the one insertion routine, coloured or pending as it should be.
  void InsertText(const std::string& text);
  // Tab and Shift+Tab on a selection of several lines.
  void IndentLines();
  void OutdentLines();

  // What the tag commands work on: the editor's selection, through InsertText.
  TagTarget Target();
  // The elements open at the caret, shown in status panel 3 as they are now.
  OpenTags UpdateFormatPanel();
  // The Edit menu's entries enabled as the selection, the undo history and the clipboard
  // say; `canFindAgain` tells whether the last search found something (Find Next).
  void UpdateEditMenu(bool canFindAgain);

  // The editor's context menu: the main menu's Edit, HTML and Custom submenus (the same ones),
  // built at the first activation and torn down at unload.
  void BuildContextMenu(QWidget* owner);
  void TearDownContextMenu();
  QMenu* ContextMenu() const { return contextMenu_; }

 private:
  void OnSelChange();

  WindowHost& host_;
  Settings& settings_;
  Document& document_;
  RichEdit& view_;
  EditorColouring& colouring_;
  MenuEntries& menus_;
  QTimer* formatTimer_ = nullptr;  // the format panel follows the caret once typing pauses
  QMenu* contextMenu_ = nullptr;
};
