// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "shared/event_pump.h"

#include <QApplication>

#include <chrono>

// Helpers of the project view's long loops.

// Raises a flag for a scope and lowers it when the scope ends, however it ends.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

// The hourglass for a scope.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Lets pending events run now and then during a long loop rather than after every step:
// the window stays responsive and a large folder does not pay for thousands of event passes.
class EventPacer {
 public:
  // `beforeEvents` runs first when the events get their turn (to show what is done so far).
  template <class Before = void (*)()>
  void Tick(Before beforeEvents = [] {}) {
    auto now = std::chrono::steady_clock::now();
    if (now - last_ < std::chrono::milliseconds(40)) return;
    beforeEvents();
    LetEventsRun();
    last_ = std::chrono::steady_clock::now();
  }

 private:
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};
