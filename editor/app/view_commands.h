// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/app/layout.h"

#include <QObject>

#include <functional>

class MenuEntries;
class QLabel;
class QMainWindow;
class QProgressBar;
class QStatusBar;
class QTreeWidget;
class QWidget;
struct Settings;
class SizerBar;
class ToolbarFrame;

// The panes of the main window's form, as BuildForm makes them.
struct Panes {
  QWidget* form = nullptr;
  QWidget* editor = nullptr;
  QTreeWidget* project = nullptr;
  QWidget* plist = nullptr;
  SizerBar* sizer = nullptr;
  SizerBar* sizer2 = nullptr;
  ToolbarFrame* toolHold[2] = {nullptr, nullptr};
  QStatusBar* status = nullptr;
  QLabel* statusPanel = nullptr;  // panel 1, beside which the progress bar stands
  QProgressBar* progBar = nullptr;
};

// The View menu and the arrangement of the panes: showing and hiding the bars and the
// project view, its two placements, the sizer bars and the tag toolbar's grip, keeping the
// window on top, and the layout they all come back to.
class ViewCommands : public QObject {
 public:
  ViewCommands(QMainWindow& window, Settings& settings, MenuEntries& menus, const Panes& panes);

  void ToggleFileToolbar();
  void ToggleTagToolbar();
  void ToggleStatusBar();
  // `fromButton`: the file toolbar's button, which flips the menu entry too.
  void ToggleProjectView(bool fromButton = false);
  void ToggleKeepOnTop();
  void PlaceVertical();
  void PlaceHorizontal();
  void LayoutMainWindow();
  // Moves the folder tree's sizer bars as a finished drag does (pixels in the form).
  void DragSizerTo(int left);
  void DragSizer2To(int top);
  void DragTagToolbarTo(int left);
  // The window was minimised or came back.
  void StateChanged(bool minimised);
  // What minimising does when the option says so (the icon cache is cleared).
  std::function<void()> minimised;

  const Panes& panes() const { return panes_; }
  // The panes' places as the layout last left them.
  Box PaneBox(const QWidget* pane) const;

 private:
  LayoutInput CurrentLayoutInput() const;
  void ApplyLayout(const LayoutResult& result);

  QMainWindow& window_;
  Settings& settings_;
  MenuEntries& menus_;
  Panes panes_;
};
