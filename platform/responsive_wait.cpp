// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/responsive_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <chrono>

bool OnWindowThread() {
  // By name: this layer does not link the GUI library that defines the class.
  QCoreApplication* app = QCoreApplication::instance();
  return app && app->inherits("QGuiApplication") && QThread::currentThread() == app->thread();
}

void Waiter::Wake() {
  std::lock_guard lock(mutex_);
  pending_ = true;
  // The loop is taken out under the lock before it ends, so it is alive here. It looks
  // for itself: a wake that arrives late must not end a loop that is not done.
  if (loop_)
    QMetaObject::invokeMethod(
        loop_, [loop = loop_, done = done_] { if ((*done)()) loop->quit(); }, Qt::QueuedConnection);
  woken_.notify_all();
}

bool Waiter::Until(const std::function<bool()>& done, const std::function<void()>& tick, int tickMs) {
  if (!OnWindowThread()) {
    std::unique_lock lock(mutex_);
    while (!done()) {
      if (!woken_.wait_for(lock, std::chrono::milliseconds(tickMs), [this] { return pending_; })) {
        lock.unlock();
        if (tick) tick();
        lock.lock();
      }
      pending_ = false;
    }
    return true;
  }
  QEventLoop loop;
  QTimer timer;
  timer.setInterval(tickMs);
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    if (tick) tick();
    // A wake that came before the loop ran is not lost: the tick looks again.
    if (done()) loop.quit();
  });
  timer.start();
  {
    std::lock_guard lock(mutex_);
    if (done()) return true;
    loop_ = &loop;
    done_ = &done;
  }
  loop.exec();
  std::lock_guard lock(mutex_);
  loop_ = nullptr;
  done_ = nullptr;
  // Not done: the application left its event loops, and the wait ends with them.
  return done();
}
