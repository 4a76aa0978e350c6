// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/ftp_client.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// A connection beside one of a run's sending connections, on a thread of its own, that
// finishes what the sending one began (the rename of a file it sent under its temporary
// name) while the sending one goes on with its next file. Over a distant line every
// command waits for its reply; the two connections then wait side by side instead of one
// after the other.
class Companion {
 public:
  using Task = std::function<void(FtpConnection& connection)>;
  // `logIn` makes the connection as the run's others are made; false when the server
  // would not have it.
  explicit Companion(std::function<bool(FtpConnection&)> logIn);
  // The tasks taken are done first; a login still under way is called off.
  ~Companion();
  Companion(const Companion&) = delete;
  Companion& operator=(const Companion&) = delete;

  // Begins to log in, on its own thread, unless it did before.
  void Start();
  bool Started() const { return state_ != State::Idle; }
  // Whether it is logged in and takes tasks.
  bool Ready() const { return state_ == State::Open; }
  // Runs `task` on its thread after those taken before; waits while kRoom tasks wait
  // already, so that the sending connection is never far ahead. False, and the task is
  // not taken, when the companion is not Ready.
  bool Take(Task task);
  // Stops what its connection does at once: the tasks taken still run, and find it
  // cancelled. It takes no further task.
  void Cancel();
  // Takes no further task, and says goodbye to the server once those taken are done.
  void Retire();

  static constexpr size_t kRoom = 2;

 private:
  enum class State { Idle, Opening, Open, Gone };
  void Serve();

  std::function<bool(FtpConnection&)> logIn_;
  FtpConnection connection_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Task> tasks_;
  std::atomic<State> state_{State::Idle};
};
