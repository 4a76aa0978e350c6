// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>

class MenuEntries;
class ProjectView;
class QMainWindow;
class QTreeWidget;
class RichEdit;
struct Settings;
class WindowHost;

// The keys beyond the menus' own: the desktop's shortcuts when the user wants them, F6
// between the editor and the project view's panes, F10 to the menu bar, and the context-menu
// keys in the editor.
class DesktopKeyRouter : public QObject {
 public:
  DesktopKeyRouter(QMainWindow& window, WindowHost& host, Settings& settings, MenuEntries& menus, RichEdit& view,
                   ProjectView& projectView);

  // The menu entries take the desktop's shortcuts or their own, as the setting says.
  void ApplyShortcuts();
  // F6 and Shift+F6: the focus to the next (previous) shown pane of the editor, the folder
  // tree and the file list.
  void CycleFocus(bool forward);

 private:
  WindowHost& host_;
  Settings& settings_;
  MenuEntries& menus_;
  RichEdit& view_;
  ProjectView& projectView_;
};
