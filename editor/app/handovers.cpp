// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/handovers.h"

#include "editor/app/document_commands.h"
#include "editor/app/edit_commands.h"
#include "editor/app/event_hook.h"
#include "editor/app/window_host.h"
#include "platform/startup_notification.h"
#include "shared/prompter.h"
#include "shared/text_file.h"
#include "shared/translation.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

Handovers::Handovers(QMainWindow& window, WindowHost& host, DocumentCommands& documents, EditCommands& edits)
    : window_(window), host_(host), documents_(documents), edits_(edits) {}

std::string Handovers::Receive(const HandoverRequest& request) {
  // The second copy's start is over whatever becomes of its request: it ends now.
  CompleteStartupNotification(&window_, request.startupId);
  // A file handed to an editor that is closing would never open.
  if (host_.Gone() || host_.Closing()) return kHandoverClosing;
  BringToFront();
  if (request.command == "activate") return kHandoverShown;
  bool exists = FileExists(request.command);
  queue_.Push(request.command, exists ? HandoverQueue::Kind::Open : HandoverQueue::Kind::Missing, request.place);
  Schedule();
  return exists ? kHandoverQueued : kHandoverMissing;
}

void Handovers::Schedule() {
  if (scheduled_ || queue_.Empty()) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    scheduled_ = false;
    Run();
  });
}

void Handovers::Run() {
  // Whatever holds the queue back asks for it again once it is over: the start-up, a close
  // that was cancelled, the hand-over before (its question), a dialog open now.
  if (queue_.Empty() || running_ || host_.Gone() || host_.Closing() || host_.Busy() || !host_.Started()) return;
  if (QWidget* modal = QApplication::activeModalWidget()) {
    ResumeAfter(modal);
    return;
  }
  std::optional<HandoverQueue::Item> next = queue_.Take();
  running_ = true;
  HandleExecute(next->path, next->place);
  running_ = false;
  Schedule();
}

void Handovers::ResumeAfter(QWidget* modal) {
  if (modalWatched_ == modal) return;
  if (!modalHook_)
    modalHook_ = new EventHook(
        [this](QObject* watched, QEvent* event) {
          if (watched == modalWatched_ && event->type() == QEvent::Hide) {
            modalWatched_->removeEventFilter(modalHook_);
            modalWatched_ = nullptr;
            Schedule();
          }
          return false;
        },
        this);
  if (modalWatched_) modalWatched_->removeEventFilter(modalHook_);
  modalWatched_ = modal;
  modal->installEventFilter(modalHook_);
  // A dialog deleted while still shown sends no hide event.
  connect(modal, &QObject::destroyed, this, [this] { Schedule(); });
}

void Handovers::BringToFront() {
  // Back in the state it had before it was minimised: a maximised window stays maximised.
  if (window_.isMinimized()) window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
  window_.show();
  window_.raise();
  // A dialog open on the window stays above it and keeps the keyboard: the window raised
  // over its own modal dialog would look frozen. Nested ones end with the innermost on top.
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || modal == &window_) {
    window_.activateWindow();
    return;
  }
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != modal && top != &window_ && top->isVisible() && top->isModal()) top->raise();
  modal->raise();
  modal->activateWindow();
}

bool Handovers::HandleExecute(const std::string& command, TextPlace place) {
  BringToFront();
  if (command == "activate") return true;
  if (!FileExists(command)) {
    host_.Prompts().Ask({Fill(Tr("Handover", "Could not open %1, the file does not exist."), {command}), "Tamberly", Buttons::Ok,
                         Icon::Critical, 0});
    return true;
  }
  if (documents_.DocumentDirty() && !documents_.QuerySaveChanges()) return false;
  if (documents_.OpenDocument(command)) edits_.GoToPlace(place);
  return true;
}
