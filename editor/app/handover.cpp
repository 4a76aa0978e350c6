// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance hand-over: a second copy's request is answered at once and queued;
// the queue is worked off from the event loop, one request at a time, once nothing else is
// asking the user anything.
#include "editor/app/main_window.h"

#include "editor/app/event_hook.h"
#include "platform/startup_notification.h"
#include "shared/prompter.h"
#include "shared/text_file.h"
#include "shared/translation.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

std::string MainWindow::ReceiveHandover(const HandoverRequest& request) {
  // The second copy's start is over whatever becomes of its request: it ends now.
  CompleteStartupNotification(this, request.startupId);
  // A file handed to an editor that is closing would never open.
  if (unloaded_ || closing_) return kHandoverClosing;
  BringToFront();
  if (request.command == "activate") return kHandoverShown;
  bool exists = FileExists(request.command);
  handovers_.Push(request.command, exists ? HandoverQueue::Kind::Open : HandoverQueue::Kind::Missing, request.place);
  ScheduleHandovers();
  return exists ? kHandoverQueued : kHandoverMissing;
}

void MainWindow::ScheduleHandovers() {
  if (handoverScheduled_ || handovers_.Empty()) return;
  handoverScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    handoverScheduled_ = false;
    RunHandovers();
  });
}

void MainWindow::RunHandovers() {
  // Whatever holds the queue back asks for it again once it is over: the start-up, a close
  // that was cancelled, the hand-over before (its question), a dialog open now.
  if (handovers_.Empty() || runningHandover_ || unloaded_ || closing_ || Busy || !firstActivationDone_) return;
  if (QWidget* modal = QApplication::activeModalWidget()) {
    ResumeHandoversAfter(modal);
    return;
  }
  std::optional<HandoverQueue::Item> next = handovers_.Take();
  runningHandover_ = true;
  HandleExecute(next->path, next->place);
  runningHandover_ = false;
  ScheduleHandovers();
}

void MainWindow::ResumeHandoversAfter(QWidget* modal) {
  if (modalWatched_ == modal) return;
  if (!modalHook_)
    modalHook_ = new EventHook(
        [this](QObject* watched, QEvent* event) {
          if (watched == modalWatched_ && event->type() == QEvent::Hide) {
            modalWatched_->removeEventFilter(modalHook_);
            modalWatched_ = nullptr;
            ScheduleHandovers();
          }
          return false;
        },
        this);
  if (modalWatched_) modalWatched_->removeEventFilter(modalHook_);
  modalWatched_ = modal;
  modal->installEventFilter(modalHook_);
  // A dialog deleted while still shown sends no hide event.
  connect(modal, &QObject::destroyed, this, &MainWindow::ScheduleHandovers, Qt::UniqueConnection);
}

void MainWindow::BringToFront() {
  // Back in the state it had before it was minimised: a maximised window stays maximised.
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  // A dialog open on the window stays above it and keeps the keyboard: the window raised
  // over its own modal dialog would look frozen. Nested ones end with the innermost on top.
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || modal == this) {
    activateWindow();
    return;
  }
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != modal && top != this && top->isVisible() && top->isModal()) top->raise();
  modal->raise();
  modal->activateWindow();
}

bool MainWindow::HandleExecute(const std::string& command, TextPlace place) {
  BringToFront();
  if (command == "activate") return true;
  if (!FileExists(command)) {
    prompter_.Ask({Fill(Tr("Handover", "Could not open %1, the file does not exist."), {command}), "Tamberly", Buttons::Ok,
                   Icon::Critical, 0});
    return true;
  }
  if (document_.Dirty() && !QuerySaveChanges()) return false;
  if (OpenDocument(command)) GoToPlace(place);
  return true;
}
