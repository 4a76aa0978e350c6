// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/view_commands.h"

#include "editor/app/menu_entries.h"
#include "editor/app/pane_widgets.h"
#include "editor/app/settings.h"
#include "platform/window_helpers.h"
#include "shared/event_pump.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTreeWidget>

namespace {

// Keeps the panes of the main window in their places and carries out the View menu. The toolbar,
// status bar and project view toggles take the new state from the menu entry's check mark, store
// it in the settings, show or hide the widgets and end in LayoutMainWindow. That method measures
// the widgets into a LayoutInput, has a free function work out the boxes, and ApplyLayout moves
// the panes there. The drag methods skip this calculation and set the geometry directly. The tag
// toolbar's place is shared through settings_.t2pos, with x 0 meaning it is parked at the left
// edge.
void Place(QWidget* w, const Box& b) { w->setGeometry(b.left, b.top, std::max(b.width, 0), std::max(b.height, 0)); }

}  // namespace

ViewCommands::ViewCommands(QMainWindow& window, Settings& settings, MenuEntries& menus, const Panes& panes)
    : window_(window), settings_(settings), menus_(menus), panes_(panes) {}

Box ViewCommands::PaneBox(const QWidget* pane) const { return {pane->x(), pane->y(), pane->width(), pane->height()}; }

// Uses isHidden() rather than isVisible(), because isVisible() is also false for a pane whose
// window is not on screen yet, and such a pane must still get its space.
LayoutInput ViewCommands::CurrentLayoutInput() const {
  LayoutInput in;
  in.innerWidth = panes_.form->width();
  in.innerHeight = panes_.form->height();
  in.toolbarTop = 0;
  in.toolbarHeight = panes_.toolHold[0]->sizeHint().height();
  in.fileToolbarShown = !panes_.toolHold[0]->isHidden();
  in.tagToolbarShown = !panes_.toolHold[1]->isHidden();
  in.statusShown = !panes_.status->isHidden();
  in.statusHeight = panes_.status->sizeHint().height();
  in.projectShown = !panes_.project->isHidden();
  // The placement comes from the menu entry, not from settings_.PVertical, so the entry must be
  // checked before any layout is asked for.
  in.vertical = menus_.Action("mnuVertical")->isChecked();
  in.tree = PaneBox(panes_.project);
  in.tagToolbarLeft = panes_.toolHold[1]->x();
  return in;
}

// Without panesPlaced the tree, the list and both sizers keep their geometry; the editor is placed
// in either case.
void ViewCommands::ApplyLayout(const LayoutResult& r) {
  if (r.panesPlaced) {
    Place(panes_.project, r.tree);
    Place(panes_.plist, r.list);
    Place(panes_.sizer, r.sizer);
    Place(panes_.sizer2, r.sizer2);
  }
  Place(panes_.editor, r.editor);
  panes_.toolHold[1]->move(r.tagToolbarLeft, panes_.toolHold[1]->y());
  if (r.tagToolbarMoved) settings_.t2pos = r.tagToolbarLeft;
}

void ViewCommands::LayoutMainWindow() {
  // May be called before the form is complete. The panes not tested here are used below unchecked,
  // so they must exist once these four do.
  if (!panes_.form || !panes_.editor || !panes_.status || !panes_.toolHold[1]) return;
  if (window_.isMinimized()) return;  // minimising is handled by StateChanged
  // Both toolbar frames are as wide as the screen, so the row never ends inside the window.
  QScreen* screen = window_.screen();
  int rowWidth = screen ? screen->geometry().width() + 2 : panes_.form->width() + 2;
  int rowHeight = panes_.toolHold[0]->sizeHint().height();
  panes_.toolHold[0]->setGeometry(0, 0, rowWidth, rowHeight);
  panes_.toolHold[1]->setGeometry(panes_.toolHold[1]->x(), 0, rowWidth, rowHeight);
  int statusHeight = panes_.status->sizeHint().height();
  panes_.status->setGeometry(0, panes_.form->height() - statusHeight, panes_.form->width(), statusHeight);
  // The leading :: picks the free function that computes the boxes; without it the method would be
  // looked up instead.
  ApplyLayout(::LayoutMainWindow(CurrentLayoutInput()));
  // The width stays between 60 and 200 pixels: with a form of 800, a panel of 500 gives 200, one
  // of 700 gives 90 and one of 780 gives 60.
  panes_.progBar->setGeometry(panes_.statusPanel->width() + 3, panes_.status->y() + 2,
                        std::max(60, std::min(200, panes_.form->width() - panes_.statusPanel->width() - 10)), statusHeight - 4);
  // The two toolbar frames overlap, so the tag toolbar has to lie above the file toolbar to be
  // seen.
  panes_.toolHold[1]->raise();
  panes_.progBar->raise();
}

// With the file toolbar gone the tag toolbar slides to x 0. When it returns, x 0 shows that the
// tag toolbar was parked, and it goes back to t2pos.
void ViewCommands::ToggleFileToolbar() {
  QAction* a = menus_.Action("mnuFileToolbar");
  settings_.tVisible = a->isChecked();
  panes_.toolHold[0]->setVisible(settings_.tVisible);
  bool tagShown = !panes_.toolHold[1]->isHidden();
  if (!settings_.tVisible && tagShown) panes_.toolHold[1]->move(0, panes_.toolHold[1]->y());
  if (settings_.tVisible && tagShown && panes_.toolHold[1]->x() == 0) panes_.toolHold[1]->move(settings_.t2pos, panes_.toolHold[1]->y());
  LayoutMainWindow();
}

void ViewCommands::ToggleTagToolbar() {
  settings_.t2Visible = menus_.Action("mnuTagToolbar")->isChecked();
  if (settings_.t2Visible && panes_.toolHold[1]->x() == 0 && !panes_.toolHold[0]->isHidden())
    panes_.toolHold[1]->move(settings_.t2pos, panes_.toolHold[1]->y());
  panes_.toolHold[1]->setVisible(settings_.t2Visible);
  LayoutMainWindow();
}

void ViewCommands::ToggleStatusBar() {
  settings_.sVisible = menus_.Action("mnuStatusBar")->isChecked();
  panes_.status->setVisible(settings_.sVisible);
  LayoutMainWindow();
}

void ViewCommands::ToggleProjectView(bool fromButton) {
  QAction* a = menus_.Action("mnuProjectView");
  if (fromButton) a->setChecked(!a->isChecked());  // the toolbar button flips the entry too
  settings_.pVisible = a->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(panes_.project), static_cast<QWidget*>(panes_.plist), static_cast<QWidget*>(panes_.sizer),
                     static_cast<QWidget*>(panes_.sizer2)})
    w->setVisible(settings_.pVisible);
  LayoutMainWindow();
}

// Unlike the toggles above, this stores nothing in the settings and needs no new layout.
void ViewCommands::ToggleKeepOnTop() { SetTopmost(&window_, menus_.Action("mnuKeepOnTop")->isChecked()); }

void ViewCommands::PlaceVertical() {
  menus_.Action("mnuVertical")->setChecked(true);
  if (settings_.PVertical) return;
  settings_.PVertical = true;
  LayoutMainWindow();
}

// Lays out around the tree's present top and moves only what ApplyLayout covers, so the status bar
// and the progress bar stay put.
void ViewCommands::PlaceHorizontal() {
  menus_.Action("mnuHorizontal")->setChecked(true);
  if (!settings_.PVertical) return;
  settings_.PVertical = false;
  ApplyLayout(LayoutHorizontalAt(CurrentLayoutInput(), panes_.project->y()));
}

// Takes `left` unclamped, so it must lie inside the form. With 200 in a form 800 wide, the tree is
// 200 wide and its neighbour starts at 202 with a width of 598: the list when horizontal, the
// editor when vertical.
void ViewCommands::DragSizerTo(int left) {
  int P = left;
  int inner = panes_.form->width();
  panes_.project->resize(P, panes_.project->height());
  if (!settings_.PVertical) {
    panes_.plist->setGeometry(panes_.project->width() + 2, panes_.plist->y(), inner - (P + 2), panes_.plist->height());
  } else {
    panes_.plist->resize(P + 2, panes_.plist->height());
    panes_.editor->setGeometry(P + 2, panes_.editor->y(), inner - (P + 2), panes_.editor->height());
    panes_.sizer2->resize(panes_.project->width(), panes_.sizer2->height());
  }
  panes_.sizer->move(P, panes_.sizer->y());
}

void ViewCommands::DragSizer2To(int top) {
  int Y = top;
  int S = panes_.status->isHidden() ? 0 : panes_.status->height();
  int inner = panes_.form->height();
  // The tree is resized first because the heights below are taken from it. With Y 300 and a tree
  // top of 30 it becomes 270 high.
  panes_.project->resize(panes_.project->width(), Y - panes_.project->y());
  if (!settings_.PVertical) {
    panes_.plist->resize(panes_.plist->width(), panes_.project->height() + 2);
    panes_.sizer->resize(panes_.sizer->width(), panes_.project->height());
    panes_.editor->setGeometry(panes_.editor->x(), Y + 1, panes_.editor->width(), inner - (Y + S));
  } else {
    panes_.plist->setGeometry(panes_.plist->x(), Y + 2, panes_.plist->width(), inner - (panes_.project->y() + panes_.project->height() + S + 1));
  }
  panes_.sizer2->move(panes_.sizer2->x(), Y);
}

void ViewCommands::DragTagToolbarTo(int left) {
  // Places near either edge are refused: in a form 800 wide only 6 to 789 count. So a drag never
  // stores 0, which the toggles read as parked.
  if (panes_.toolHold[0]->isHidden() || left <= 5 || left >= panes_.form->width() - 10) return;
  panes_.toolHold[1]->move(left, panes_.toolHold[1]->y());
  settings_.t2pos = left;
}

void ViewCommands::StateChanged(bool minimisedNow) {
  if (!minimisedNow) {
    LayoutMainWindow();  // the panes stay where they were while minimised (a start minimised, too)
    return;
  }
  // Pending events are handled before the callback runs; the callback may be unset, hence the
  // test.
  LetEventsRun();
  if (settings_.ClearOnMin && minimised) minimised();
}
