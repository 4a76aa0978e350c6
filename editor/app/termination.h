// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>

#include <functional>

class QTimer;
class QWidget;

// A request from outside to end the editor: SIGTERM or SIGHUP, as a session that logs out
// or `kill` sends them. Open menus and modal dialogs close first, each as its Cancel would
// (a message box gives its Cancel or No answer, a dialog drops what was not confirmed);
// once their event loops have returned, the main window closes as its close button does,
// so unsaved work is asked about through the Prompter and the settings are kept. A request
// while that close is asking its questions changes nothing.
class TerminationRequests : public QObject {
 public:
  // `closing` tells whether the window is closing now (asking its questions).
  TerminationRequests(QWidget* window, std::function<bool()> closing);
  // From now on SIGTERM and SIGHUP make requests here (one object per program).
  void CatchSignals();
  // What a caught signal does.
  void Request();

 private:
  void Step();

  QWidget* window_;
  std::function<bool()> closing_;
  QTimer* step_;
  int rounds_ = 0;
};
