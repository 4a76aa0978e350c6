// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/ftp_client.h"
#include "platform/responsive_wait.h"
#include "publisher/companion.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// How the further connections of a run log in.
struct SiteLogin {
  std::string address, user, password;
  FtpOptions options;
  std::string homeDir;  // where each connection works from, as the first one does
};

// Up to `size` connections to one site that work through numbered jobs side by side,
// each connection on a thread of its own: the run's own connection (already open) and
// further ones that log in when first needed. A server that refuses a further
// connection (many allow only a few per user) leaves the run with fewer; the first one
// always works. The caller hears of each job in number order, on its own thread, so
// that records and messages come in the queue's order whatever finished first.
class ConnectionPool {
 public:
  ConnectionPool(FtpConnection& first, SiteLogin login, int size);
  ~ConnectionPool();
  ConnectionPool(const ConnectionPool&) = delete;
  ConnectionPool& operator=(const ConnectionPool&) = delete;

  // Returns false to start no further job (a failure that ends the run): then no
  // connection takes another one after it in number order, not even before the caller
  // has heard of it; those before it are all done.
  using Job = std::function<bool(size_t index, FtpConnection& connection)>;
  // Called in number order on the caller's thread: before the wait for job `index`, and
  // once it has ended. `Ended` returns false to start no further job.
  using Awaiting = std::function<void(size_t index)>;
  using Ended = std::function<bool(size_t index)>;

  // Runs job(0) ... job(count - 1), each on the next free connection, and returns once
  // every job that was started has ended; `ended` hears of each of them, also of those
  // still under way when a job asked to stop. On the window's thread the events run
  // meanwhile; `tick` is called every 100 ms. A Cancel of the first connection (the
  // window's Cancel button) cancels all of them.
  void Run(size_t count, const Job& job, const Awaiting& awaiting, const Ended& ended,
           const std::function<void()>& tick = {});
  // For the next Run of a pool of more than one connection: a connection whose last job
  // was of the kind of `kinds[i]` (a send's transfer type: over FTP each change of it on
  // a connection costs a reply) takes the next job of that kind among the next few,
  // rather than the next one in number order; the caller still hears of them in number
  // order. One connection takes them in number order.
  void PreferAlike(std::vector<int> kinds);
  // Stops what every connection does at once and starts no further job.
  void Cancel();
  bool Cancelled() const { return cancelled_; }
  // The bytes sent so far of job `index` and its size, while it is under way.
  bool Progress(size_t index, int64_t& sent, int64_t& total) const;
  // Says goodbye to the server on every further connection at once.
  void CloseFurther();

  // From a job, when the server could not cope (no passive port left, a busy reply, a
  // dropped connection): one connection fewer works from now on, down to one.
  void Ease();
  // From a job: logs `connection` in again, as it first was, in the folder the run works
  // from. False when the server would not have it back.
  bool Reconnect(FtpConnection& connection);
  // From a job whose connection is lost for good: the job goes to another connection and
  // this one stops. False, and nothing changes, when it is the last one working.
  bool HandBack(FtpConnection& connection);
  const SiteLogin& login() const { return login_; }
  // The connections that may still work.
  int Working() const { return allowed_; }

  // From a job: the rest of job `index`, `rest`, runs on the companion beside
  // `connection` (a connection of its own that only finishes what this one began, see
  // Companion) while `connection` takes its next job. The job has ended once `rest` has
  // run; when `rest` returns false it runs again from its beginning, on the next free
  // connection, and that companion is not asked again in this run. False, and nothing is
  // taken, when the companion is not logged in: the job then does the rest itself.
  using Rest = std::function<bool(FtpConnection& companion)>;
  bool Defer(FtpConnection& connection, size_t index, Rest rest);
  // Whether a job of `connection` may count on Defer now. Companions log in only once
  // every connection of the pool has, so that a server allowing few connections gives
  // them to the sending ones, and only for a connection that has more jobs to come.
  bool CanDefer(FtpConnection& connection);

 private:
  struct Worker {
    enum State { Idle, Opening, Open, Refused };
    int index = 0;
    std::unique_ptr<FtpConnection> own;  // null for the first connection
    FtpConnection* connection = nullptr;
    std::atomic<State> state{Idle};
    std::atomic<int64_t> job{-1};
    std::atomic<bool> handingBack{false};
    std::unique_ptr<Companion> companion;
    bool deferred = false;  // the job under way left its rest to the companion
    int lastKind = -1;      // of the last job it took in this Run
  };
  void Work(Worker& worker, size_t count, const Job& job);
  // The next job for a connection: one handed back first, then the next in number order
  // (or one of its last job's kind among the next few).
  bool TakeJob(Worker& worker, size_t count, size_t& index);
  // Whether a job of the Run under way is still to be taken.
  bool JobsLeft();
  // Job `index` ended the run: no job from it on is taken any more.
  void StopFrom(size_t index);
  Worker* WorkerOf(const FtpConnection& connection);
  // Logs a further connection (or a companion) in as the first one is, in its folder.
  bool LogIn(FtpConnection& connection);
  void CancelOpening();
  // Deferred job `index` is done, or is to run again.
  void RestDone(size_t index, bool done);

  FtpConnection& first_;
  SiteLogin login_;
  std::vector<std::unique_ptr<Worker>> workers_;
  Waiter waiter_;
  std::mutex mutex_;
  std::vector<char> finished_;  // per job of the Run under way
  std::vector<char> taken_;     // per job: a connection took it
  size_t lowest_ = 0;           // no job below it is still to be taken
  size_t stopFrom_ = 0;         // jobs from this one on are not taken (a job ended the run)
  std::vector<int> kinds_;      // per job, see PreferAlike; empty for number order
  std::vector<size_t> handedBack_;  // jobs whose connection was lost, to be taken again
  std::condition_variable jobsChanged_;  // a job was handed back or a deferred one ended
  size_t deferred_ = 0;  // jobs whose rest has not run yet
  size_t count_ = 0;     // jobs of the Run under way
  std::atomic<int> allowed_{1};     // connections below this number may work
  std::atomic<bool> stop_{false};
  std::atomic<bool> cancelled_{false};
  int working_ = 0;  // threads of the Run under way that have not yet left
};
