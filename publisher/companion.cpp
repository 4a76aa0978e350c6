// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/companion.h"

Companion::Companion(std::function<bool(FtpConnection&)> logIn) : logIn_(std::move(logIn)) {}

Companion::~Companion() {
  // A login that waits for a silent server would hold up the end of the run.
  if (state_ == State::Opening) connection_.Cancel();
  Retire();
  if (thread_.joinable()) thread_.join();
}

void Companion::Start() {
  std::lock_guard lock(mutex_);
  if (state_ != State::Idle) return;
  state_ = State::Opening;
  thread_ = std::thread([this] { Serve(); });
}

void Companion::Serve() {
  bool open = logIn_(connection_);
  {
    std::lock_guard lock(mutex_);
    // Retired or cancelled while it logged in: it is not needed any more.
    if (state_ == State::Opening) state_ = open && !connection_.Cancelled() ? State::Open : State::Gone;
  }
  changed_.notify_all();
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !tasks_.empty() || state_ == State::Gone; });
    if (tasks_.empty()) break;
    Task task = std::move(tasks_.front());
    tasks_.pop_front();
    lock.unlock();
    changed_.notify_all();  // room for the next one
    task(connection_);
    lock.lock();
  }
  lock.unlock();
  connection_.Close();
}

bool Companion::Take(Task task) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return state_ != State::Open || tasks_.size() < kRoom; });
  if (state_ != State::Open) return false;
  tasks_.push_back(std::move(task));
  lock.unlock();
  changed_.notify_all();
  return true;
}

void Companion::Cancel() {
  connection_.Cancel();
  Retire();
}

void Companion::Retire() {
  {
    std::lock_guard lock(mutex_);
    state_ = State::Gone;
  }
  changed_.notify_all();
}
