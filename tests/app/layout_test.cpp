// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/layout.h"

#include <gtest/gtest.h>

#include <ostream>

// Checks the pixel boxes the layout code gives the main window's panes, for the tree beside the
// list (horizontal) and above it (vertical). Window builds a common input, the tests change single
// fields of it, and the results are compared with boxes worked out by hand. PrintTo lets a failed
// comparison show a box as its four numbers.
void PrintTo(const Box& b, std::ostream* os) { *os << "{" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << "}"; }

namespace {

// The tree starts at 30, which is the toolbar's 28 plus a gap of 2, and the status bar begins at
// 600 - 22 = 578.
LayoutInput Window(bool vertical, int width = 800, int height = 600) {
  LayoutInput in;
  in.innerWidth = width;
  in.innerHeight = height;
  in.toolbarTop = 0;
  in.toolbarHeight = 28;
  in.statusShown = true;
  in.statusHeight = 22;
  in.vertical = vertical;
  in.tree = {0, 30, 200, 150};
  in.tagToolbarLeft = 300;
  return in;
}

}  // namespace

TEST(Layout, HorizontalPlacesTreeListAndEditor) {
  LayoutResult r = LayoutMainWindow(Window(false));
  // T = 0 + 28 + 2; S = 22; F = 600 - 52 = 548.
  EXPECT_EQ(r.tree, (Box{0, 30, 200, 150}));
  // The list starts after the tree's 200 and the 2 of the sizer, and takes the rest: 800 - 202 =
  // 598. It reaches one pixel past the tree above and below, hence 29 and 152.
  EXPECT_EQ(r.list, (Box{202, 29, 598, 152}));
  EXPECT_EQ(r.sizer2, (Box{0, 180, 800, 2}));
  EXPECT_EQ(r.sizer, (Box{200, 30, 2, 150}));
  // The height is 600 - 202 = 398, so the editor ends at 181 + 398 = 579, one pixel over the
  // status bar's top edge at 578.
  EXPECT_EQ(r.editor, (Box{-1, 181, 802, 600 - (22 + 30 + 150)}));
}

TEST(Layout, VerticalPlacesTreeAboveList) {
  LayoutResult r = LayoutMainWindow(Window(true));
  EXPECT_EQ(r.tree, (Box{0, 30, 200, 150}));
  // 548 - 152 + 1 = 397, which takes the list from 182 to 579, level with the editor's end at 29 +
  // 550.
  EXPECT_EQ(r.list, (Box{-1, 182, 202, 548 - 152 + 1}));
  EXPECT_EQ(r.sizer2, (Box{0, 180, 202, 2}));
  EXPECT_EQ(r.sizer, (Box{200, 30, 2, 548}));
  EXPECT_EQ(r.editor, (Box{202, 29, 598, 550}));
}

TEST(Layout, EdgeCases) {
  struct Case {
    const char* what;
    LayoutInput in;
    Box tree, editor;
  };
  // The height of 206 less 52 for the bars leaves F = 154, and the tree gets 154 / 2 - 2 = 75.
  LayoutInput low = Window(true, 800, 52 + 154);  // F = 154: at most 5 pixels more than the tree's 150 + 2
  LayoutInput wide = Window(false, 300);
  wide.tree.width = 500;
  LayoutInput hidden = Window(false);
  hidden.projectShown = false;
  LayoutInput hiddenVertical = Window(true);
  hiddenVertical.projectShown = false;
  LayoutInput bare = Window(false);
  bare.fileToolbarShown = bare.tagToolbarShown = bare.statusShown = false;
  bare.projectShown = false;
  Case cases[] = {
      {"a low window halves the tree", low, {0, 30, 200, 154 / 2 - 2}, {202, 29, 598, 156}},
      {"a tree wider than the window takes half of it", wide, {0, 30, 150, 150}, {-1, 181, 302, 600 - 202}},
      {"hidden project view: the editor takes the width", hidden, {0, 30, 200, 150}, {-1, 29, 802, 600 - (22 + 30 - 2)}},
      {"hidden project view, vertical", hiddenVertical, {0, 30, 200, 150}, {0, 29, 800, 550}},
      {"no bars at all", bare, {0, 30, 200, 150}, {-1, -1, 802, 602}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LayoutResult r = LayoutMainWindow(c.in);
    EXPECT_EQ(r.tree, c.tree);
    EXPECT_EQ(r.editor, c.editor);
    // With the project view hidden the panes are not placed, and the tree's box comes back as it
    // went in.
    EXPECT_EQ(r.panesPlaced, c.in.projectShown);
  }
}

TEST(Layout, TagToolbarStaysInsideTheWindow) {
  LayoutInput narrow = Window(false, 305);
  LayoutResult r = LayoutMainWindow(narrow);
  // The bar is kept 10 pixels short of the right edge: 305 - 10 = 295, less than the 300 asked
  // for.
  EXPECT_EQ(r.tagToolbarLeft, 295);
  EXPECT_TRUE(r.tagToolbarMoved);

  LayoutInput onlyTags = Window(false);
  onlyTags.fileToolbarShown = false;
  EXPECT_EQ(LayoutMainWindow(onlyTags).tagToolbarLeft, 0);
  EXPECT_FALSE(LayoutMainWindow(onlyTags).tagToolbarMoved) << "its remembered place stays";

  LayoutResult fine = LayoutMainWindow(Window(false));
  EXPECT_EQ(fine.tagToolbarLeft, 300);
  EXPECT_FALSE(fine.tagToolbarMoved);
}

TEST(Layout, HorizontalFromTheMenuKeepsTheTreeTop) {
  LayoutInput in = Window(true);
  LayoutResult r = LayoutHorizontalAt(in, 30);
  EXPECT_EQ(r.tree, (Box{0, 30, 200, 150}));
  EXPECT_EQ(r.list, (Box{202, 29, 598, 152}));
  // Here the editor starts at 182 and is 600 - 204 = 396 high, ending exactly at 578.
  // LayoutMainWindow starts it at 181 for the same tree.
  EXPECT_EQ(r.editor, (Box{-1, 182, 802, 600 - (30 + 150 + 2 + 22)}));
  EXPECT_EQ(r.sizer, (Box{200, 30, 2, 150}));
}
