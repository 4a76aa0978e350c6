// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>

class BuilderCommands;
class EditCommands;
class EditorColouring;
class FindCommands;
class QKeyEvent;
class QTimer;
class RichEdit;
struct Settings;
class SiteCommands;
class TagHelpTips;
class WindowHost;

// What the keyboard and the mouse do in the editor beyond plain typing: the clipboard keys,
// undo and redo, tabs and indentation, auto-indent, Alt+Space and Ctrl+Enter, the custom
// tags' keys, the line being edited shown plain until the caret leaves it, zooming (Ctrl with
// +, - and 0, and Ctrl with the wheel), the tag help's tip, the context menu, and the file
// list's drags. Installed on the editor as its event filter; nothing happens while the window
// is busy.
class EditorEvents : public QObject {
 public:
  EditorEvents(WindowHost& host, Settings& settings, RichEdit& view, EditorColouring& colouring, EditCommands& edits,
               BuilderCommands& builders, TagHelpTips& tips, SiteCommands& site, FindCommands& find);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Key down: true when the key is taken here and the editor must not see it.
  bool KeyDown(QKeyEvent* event);
  // A typed character: true when it is taken here.
  bool Character(QKeyEvent* event);
  void KeyUp(QKeyEvent* event);
  void FocusLost();
  // The editor's font a point larger (1) or smaller (-1), or back at the size of the
  // settings (0); for this session only: the settings keep their size.
  void Zoom(int step);
  void RecolourLeftLine();

  WindowHost& host_;
  Settings& settings_;
  RichEdit& view_;
  EditorColouring& colouring_;
  EditCommands& edits_;
  BuilderCommands& builders_;
  TagHelpTips& tips_;
  SiteCommands& site_;
  FindCommands& find_;
  QTimer* caretTimer_ = nullptr;  // Timer2
};
