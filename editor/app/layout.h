// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The arrangement of the main window's panes in pixels, computed without widgets so that
// the placement rules can be checked on their own.

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Box&) const = default;
};

struct LayoutInput {
  int innerWidth = 0, innerHeight = 0;
  int toolbarTop = 0, toolbarHeight = 0;  // the file toolbar's frame
  bool fileToolbarShown = true, tagToolbarShown = true;
  bool statusShown = true;
  int statusHeight = 0;
  bool projectShown = true;
  bool vertical = false;
  Box tree;      // the folder tree as it is now
  int tagToolbarLeft = 0;
};

struct LayoutResult {
  Box tree, list, sizer, sizer2, editor;
  bool panesPlaced = false;  // false when the project view is hidden (its panes keep their places)
  int tagToolbarLeft = 0;
  bool tagToolbarMoved = false;  // the toolbar was pulled in; its remembered place follows
};

LayoutResult LayoutMainWindow(const LayoutInput& in);

// "Horizontal" chosen from the menu: the panes below the tree's current top `treeTop`.
LayoutResult LayoutHorizontalAt(const LayoutInput& in, int treeTop);
