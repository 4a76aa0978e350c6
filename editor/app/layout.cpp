// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/layout.h"

namespace {

// Works out where the main window's panes go by arithmetic alone: sizes come in through
// LayoutInput, boxes go out in LayoutResult, and no widget is touched. The toolbars and the status
// bar are taken off the height first, then the tree, list, editor and the two 2-pixel sizers share
// the rest, stacked beside the editor or in a row above it.
int TopOfPanes(const LayoutInput& in) {
  return in.fileToolbarShown || in.tagToolbarShown ? in.toolbarTop + in.toolbarHeight + 2 : 0;
}

int StatusHeight(const LayoutInput& in) { return in.statusShown ? in.statusHeight : 0; }

void PlaceTagToolbar(const LayoutInput& in, LayoutResult& out) {
  out.tagToolbarLeft = in.tagToolbarLeft;
  if (in.fileToolbarShown || !in.tagToolbarShown) {
    // At an inner width of 800 the limit is 790: a toolbar at 795 is pulled back to 790 and
    // flagged as moved, one at 700 stays.
    int limit = in.innerWidth - 10;
    if (in.tagToolbarLeft >= limit) {
      out.tagToolbarLeft = limit;
      out.tagToolbarMoved = true;
    }
  } else {
    out.tagToolbarLeft = 0;
  }
}

}  // namespace

LayoutResult LayoutMainWindow(const LayoutInput& in) {
  LayoutResult out;
  const int T = TopOfPanes(in);
  const int S = StatusHeight(in);
  const int F = in.innerHeight - (S + T);
  out.tree = in.tree;

  if (in.vertical) {
    int L = in.projectShown ? in.tree.width + 2 : 0;
    if (in.projectShown) {
      // The tree keeps its height only if more than 5 pixels remain for the list, otherwise the
      // two split the space. With a tree height of 300, F = 400 leaves 98 and H is 302; F = 300
      // leaves -2 and H is 150.
      int H = F - (in.tree.height + 2) > 5 ? in.tree.height + 2 : F / 2;
      out.tree = {0, T, L - 2, H - 2};
      out.list = {-1, T + out.tree.height + 2, out.tree.width + 2, F - (out.tree.height + 2) + 1};
      out.sizer2 = {0, out.tree.top + out.tree.height, L, 2};
      out.sizer = {out.tree.width, T, 2, F};
      out.panesPlaced = true;
    }
    out.editor = {L, T - 1, in.innerWidth - L, F + 2};
  } else {
    int Ht = 0;
    if (in.projectShown) {
      // A tree taller than the free space gets half of it, so the editor below keeps some room.
      Ht = F < in.tree.height ? F / 2 : in.tree.height;
      int W = in.tree.width > in.innerWidth ? in.innerWidth / 2 : in.tree.width;
      out.tree = {0, T, W, Ht};
      out.list = {W + 2, T - 1, in.innerWidth - (W + 2), Ht + 2};
      out.sizer2 = {0, T + Ht, in.innerWidth, 2};
      out.sizer = {W, T, 2, Ht};
      out.panesPlaced = true;
      out.editor = {-1, T + Ht + 1, in.innerWidth + 2, in.innerHeight - (S + T + Ht)};
    } else {
      out.editor = {-1, T - 1, in.innerWidth + 2, in.innerHeight - (S + T - 2)};
    }
  }
  PlaceTagToolbar(in, out);
  return out;
}

// Takes A as the top of the panes and uses the tree's size as given, without the halving done in
// LayoutMainWindow.
LayoutResult LayoutHorizontalAt(const LayoutInput& in, int A) {
  LayoutResult out;
  const int S = StatusHeight(in);
  const Box& t = in.tree;
  out.tree = {0, A, t.width, t.height};
  out.list = {t.width + 2, A - 1, in.innerWidth - (t.width + 2), t.height + 2};
  out.editor = {-1, A + t.height + 2, in.innerWidth + 2, in.innerHeight - (A + t.height + 2 + S)};
  out.sizer2 = {0, A + t.height, in.innerWidth, 2};
  out.sizer = {t.width, A, 2, t.height};
  out.panesPlaced = true;
  out.tagToolbarLeft = in.tagToolbarLeft;
  return out;
}
