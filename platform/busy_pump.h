// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>

// Keeps the windows painting and the desktop answered while a long piece of work runs on the
// user-interface thread, without letting anything act on the document meanwhile: keys, mouse
// and socket notifiers (another copy of the program handing over a file) wait in the queue,
// timers fire once the work is done (a timer goes on firing until it is taken), and a
// request to close a window is held and made again once the work is done.
class BusyPump {
 public:
  BusyPump();
  ~BusyPump();
  BusyPump(const BusyPump&) = delete;
  BusyPump& operator=(const BusyPump&) = delete;

  // Lets the pending events run, at most every few tens of milliseconds.
  void Pump();

 private:
  class Holder;
  std::unique_ptr<Holder> holder_;  // only the outermost pump holds the close requests
};
