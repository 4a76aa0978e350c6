// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/app/handover_queue.h"

#include <QObject>
#include <QPointer>

#include <string>

class DocumentCommands;
class EditCommands;
class EventHook;
class QMainWindow;
class WindowHost;

// The single-instance hand-over in the running editor: a second copy's request is answered
// at once and queued; the queue is worked off from the event loop, one request at a time,
// once nothing else is asking the user anything (the start-up, a close that was cancelled,
// the hand-over before and its question, a dialog open now).
class Handovers : public QObject {
 public:
  Handovers(QMainWindow& window, WindowHost& host, DocumentCommands& documents, EditCommands& edits);

  // A second copy's request, answered at once (one of the kHandover answers): the window
  // comes to the front and a file waits in the queue.
  std::string Receive(const HandoverRequest& request);
  // Carries out one hand-over now: "activate" or a path, after the save question when the
  // document has changes. False when the user cancelled.
  bool HandleExecute(const std::string& command, TextPlace place = {});
  // Works off the queue from the event loop (what held it back asks for it again).
  void Schedule();
  // The window, and any dialog open on it above it, to the front with the keyboard.
  void BringToFront();

 private:
  void Run();
  void ResumeAfter(QWidget* modal);

  QMainWindow& window_;
  WindowHost& host_;
  DocumentCommands& documents_;
  EditCommands& edits_;
  HandoverQueue queue_;
  bool scheduled_ = false;
  bool running_ = false;
  QPointer<QWidget> modalWatched_;  // the dialog the queue waits for
  EventHook* modalHook_ = nullptr;
};
