// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>

class QEventLoop;

// True on the thread of a running application with windows, where a wait must keep the
// window's events going.
bool OnWindowThread();

// Waits for work that other threads do. On the window's thread the events run meanwhile
// (the window repaints, Cancel can be pressed); elsewhere the caller sleeps until woken.
class Waiter {
 public:
  // From any thread: something `done` looks at may have changed.
  void Wake();
  // Returns true once `done()` holds; it is checked after each Wake, and `tick` runs
  // every `tickMs` meanwhile. False when the application's event loop was left first
  // (the program is ending) and the wait with it.
  bool Until(const std::function<bool()>& done, const std::function<void()>& tick = {}, int tickMs = 100);

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  bool pending_ = false;
  // The event loop of a wait on the window's thread, and what it waits for.
  QEventLoop* loop_ = nullptr;
  const std::function<bool()>* done_ = nullptr;
};
