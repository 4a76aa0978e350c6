// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/main_window.h"

#include "editor/app/pane_widgets.h"
#include "editor/view/rich_edit.h"
#include "platform/window_helpers.h"
#include "shared/event_pump.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QProgressBar>
#include <QStatusBar>
#include <QTreeWidget>
#include <QWindowStateChangeEvent>

namespace {

void Place(QWidget* w, const Box& b) { w->setGeometry(b.left, b.top, std::max(b.width, 0), std::max(b.height, 0)); }

}  // namespace

LayoutInput MainWindow::CurrentLayoutInput() const {
  LayoutInput in;
  in.innerWidth = centralWidget()->width();
  in.innerHeight = centralWidget()->height();
  in.toolbarTop = 0;
  in.toolbarHeight = toolHold_[0]->sizeHint().height();
  in.fileToolbarShown = !toolHold_[0]->isHidden();
  in.tagToolbarShown = !toolHold_[1]->isHidden();
  in.statusShown = !status_->isHidden();
  in.statusHeight = status_->sizeHint().height();
  in.projectShown = !project_->isHidden();
  in.vertical = Action("mnuVertical")->isChecked();
  in.tree = PaneBox(project_);
  in.tagToolbarLeft = toolHold_[1]->x();
  return in;
}

void MainWindow::ApplyLayout(const LayoutResult& r) {
  if (r.panesPlaced) {
    Place(project_, r.tree);
    Place(plist_, r.list);
    Place(sizer_, r.sizer);
    Place(sizer2_, r.sizer2);
  }
  Place(rich_, r.editor);
  toolHold_[1]->move(r.tagToolbarLeft, toolHold_[1]->y());
  if (r.tagToolbarMoved) settings.t2pos = r.tagToolbarLeft;
}

void MainWindow::LayoutMainWindow() {
  if (!form_ || !rich_ || !status_ || !toolHold_[1]) return;
  if (isMinimized()) return;  // minimising is handled by changeEvent
  // Both toolbar frames are as wide as the screen, so the row never ends inside the window.
  int rowWidth = screen() ? screen()->geometry().width() + 2 : form_->width() + 2;
  int rowHeight = toolHold_[0]->sizeHint().height();
  toolHold_[0]->setGeometry(0, 0, rowWidth, rowHeight);
  toolHold_[1]->setGeometry(toolHold_[1]->x(), 0, rowWidth, rowHeight);
  int statusHeight = status_->sizeHint().height();
  status_->setGeometry(0, form_->height() - statusHeight, form_->width(), statusHeight);
  ApplyLayout(::LayoutMainWindow(CurrentLayoutInput()));
  progBar_->setGeometry(panels_[0]->width() + 3, status_->y() + 2,
                        std::max(60, std::min(200, form_->width() - panels_[0]->width() - 10)), statusHeight - 4);
  toolHold_[1]->raise();
  progBar_->raise();
}

void MainWindow::ToggleFileToolbar() {
  QAction* a = Action("mnuFileToolbar");
  settings.tVisible = a->isChecked();
  toolHold_[0]->setVisible(settings.tVisible);
  bool tagShown = !toolHold_[1]->isHidden();
  if (!settings.tVisible && tagShown) toolHold_[1]->move(0, toolHold_[1]->y());
  if (settings.tVisible && tagShown && toolHold_[1]->x() == 0) toolHold_[1]->move(settings.t2pos, toolHold_[1]->y());
  LayoutMainWindow();
}

void MainWindow::ToggleTagToolbar() {
  settings.t2Visible = Action("mnuTagToolbar")->isChecked();
  if (settings.t2Visible && toolHold_[1]->x() == 0 && !toolHold_[0]->isHidden())
    toolHold_[1]->move(settings.t2pos, toolHold_[1]->y());
  toolHold_[1]->setVisible(settings.t2Visible);
  LayoutMainWindow();
}

void MainWindow::ToggleStatusBar() {
  settings.sVisible = Action("mnuStatusBar")->isChecked();
  status_->setVisible(settings.sVisible);
  LayoutMainWindow();
}

void MainWindow::ToggleProjectView() {
  QAction* a = Action("mnuProjectView");
  if (sender() != a) a->setChecked(!a->isChecked());  // the toolbar button flips the entry too
  settings.pVisible = a->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(project_), static_cast<QWidget*>(plist_), static_cast<QWidget*>(sizer_),
                     static_cast<QWidget*>(sizer2_)})
    w->setVisible(settings.pVisible);
  LayoutMainWindow();
}

void MainWindow::ToggleKeepOnTop() { SetTopmost(this, Action("mnuKeepOnTop")->isChecked()); }

void MainWindow::PlaceVertical() {
  Action("mnuVertical")->setChecked(true);
  if (settings.PVertical) return;
  settings.PVertical = true;
  LayoutMainWindow();
}

void MainWindow::PlaceHorizontal() {
  Action("mnuHorizontal")->setChecked(true);
  if (!settings.PVertical) return;
  settings.PVertical = false;
  ApplyLayout(LayoutHorizontalAt(CurrentLayoutInput(), project_->y()));
}

void MainWindow::DragSizerTo(int left) {
  int P = left;
  int inner = form_->width();
  project_->resize(P, project_->height());
  if (!settings.PVertical) {
    plist_->setGeometry(project_->width() + 2, plist_->y(), inner - (P + 2), plist_->height());
  } else {
    plist_->resize(P + 2, plist_->height());
    rich_->setGeometry(P + 2, rich_->y(), inner - (P + 2), rich_->height());
    sizer2_->resize(project_->width(), sizer2_->height());
  }
  sizer_->move(P, sizer_->y());
}

void MainWindow::DragSizer2To(int top) {
  int Y = top;
  int S = status_->isHidden() ? 0 : status_->height();
  int inner = form_->height();
  project_->resize(project_->width(), Y - project_->y());
  if (!settings.PVertical) {
    plist_->resize(plist_->width(), project_->height() + 2);
    sizer_->resize(sizer_->width(), project_->height());
    rich_->setGeometry(rich_->x(), Y + 1, rich_->width(), inner - (Y + S));
  } else {
    plist_->setGeometry(plist_->x(), Y + 2, plist_->width(), inner - (project_->y() + project_->height() + S + 1));
  }
  sizer2_->move(sizer2_->x(), Y);
}

void MainWindow::DragTagToolbarTo(int left) {
  if (toolHold_[0]->isHidden() || left <= 5 || left >= form_->width() - 10) return;
  toolHold_[1]->move(left, toolHold_[1]->y());
  settings.t2pos = left;
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  if (!isMinimized()) {
    LayoutMainWindow();  // the panes stay where they were while minimised (a start minimised, too)
    return;
  }
  LetEventsRun();
  if (settings.ClearOnMin) ClearIconCacheOnMinimise();
}
