// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/termination.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

// The signal handler only writes a byte; the event loop reads it (whichever loop runs,
// a dialog's included).
int signalPipe[2] = {-1, -1};

void OnSignal(int) {
  char byte = 1;
  [[maybe_unused]] auto written = ::write(signalPipe[1], &byte, 1);
}

// How often the request looks again whether every dialog has returned, and for how long:
// a loop that no Cancel ends (a drag, a dialog that refuses) must not keep the editor
// from closing for good.
constexpr int kStepMs = 10;
constexpr int kMostSteps = 300;

// Closes the topmost menu or modal dialog as Escape or Cancel would; false when there is
// none, or it stays open.
bool CancelTopmost() {
  QWidget* top = QApplication::activePopupWidget();
  if (!top) top = QApplication::activeModalWidget();
  if (!top) return false;
  if (auto* dialog = qobject_cast<QDialog*>(top)) dialog->reject();
  else top->close();
  return QApplication::activePopupWidget() != top && QApplication::activeModalWidget() != top;
}

}  // namespace

TerminationRequests::TerminationRequests(QWidget* window, std::function<bool()> closing)
    : QObject(window), window_(window), closing_(std::move(closing)), step_(new QTimer(this)) {
  step_->setSingleShot(true);
  step_->setInterval(kStepMs);
  connect(step_, &QTimer::timeout, this, [this] { Step(); });
}

void TerminationRequests::CatchSignals() {
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [this] {
    char byte;
    while (::read(signalPipe[0], &byte, 1) > 0) {
    }
    Request();
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
}

void TerminationRequests::Request() {
  if (closing_() || step_->isActive()) return;
  rounds_ = 0;
  Step();
}

void TerminationRequests::Step() {
  if (closing_()) return;
  while (CancelTopmost()) {
  }
  // A cancelled dialog's exec() returns only once this handler is done, and the code after
  // it may open the next dialog: the window closes once the event loop is the main one.
  bool open = QApplication::activePopupWidget() || QApplication::activeModalWidget();
  if ((open || QThread::currentThread()->loopLevel() > 1) && ++rounds_ < kMostSteps) {
    step_->start();
    return;
  }
  window_->close();
}
