// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/connection_pool.h"

#include <algorithm>
#include <thread>

ConnectionPool::ConnectionPool(FtpConnection& first, SiteLogin login, int size)
    : first_(first), login_(std::move(login)) {
  allowed_ = std::max(1, size);
  for (int i = 0; i < std::max(1, size); ++i) {
    auto worker = std::make_unique<Worker>();
    worker->index = i;
    if (i == 0) {
      worker->connection = &first;
      worker->state = Worker::Open;
    } else {
      worker->own = std::make_unique<FtpConnection>();
      worker->connection = worker->own.get();
    }
    worker->companion = std::make_unique<Companion>([this](FtpConnection& c) { return LogIn(c); });
    workers_.push_back(std::move(worker));
  }
}

ConnectionPool::~ConnectionPool() { CloseFurther(); }

bool ConnectionPool::LogIn(FtpConnection& c) {
  c.SetOptions(login_.options);
  if (!c.Open(login_.address, login_.user, login_.password)) return false;
  if (!login_.homeDir.empty() && c.CurrentDir() != login_.homeDir && !c.ChangeDir(login_.homeDir)) {
    c.Close();
    return false;
  }
  return true;
}

namespace {
// How far past the next job in number order a connection looks for one of its kind, per
// connection of the pool: far enough for each to find its own among a site's mix, near
// enough that what the caller waits for next is never long in coming.
constexpr size_t kLookAhead = 4;
}  // namespace

bool ConnectionPool::TakeJob(Worker& worker, size_t count, size_t& index) {
  std::lock_guard lock(mutex_);
  const size_t limit = std::min(count, stopFrom_);
  // One connection keeps the queue's order: what it sends is what the window shows.
  const bool kinds = kinds_.size() == count && workers_.size() > 1;
  bool found = false;
  // A job handed back after the one that ended the run is not needed any more.
  while (!found && !handedBack_.empty()) {
    index = handedBack_.back();
    handedBack_.pop_back();
    found = index < limit;
  }
  if (!found) {
    while (lowest_ < limit && taken_[lowest_]) ++lowest_;
    if (lowest_ >= limit) return false;
    index = lowest_;
    if (kinds && worker.lastKind >= 0 && kinds_[index] != worker.lastKind) {
      size_t end = std::min(limit, lowest_ + kLookAhead * workers_.size());
      for (size_t j = lowest_ + 1; j < end; ++j)
        if (!taken_[j] && kinds_[j] == worker.lastKind) {
          index = j;
          break;
        }
    }
    taken_[index] = 1;
  }
  if (kinds) worker.lastKind = kinds_[index];
  return true;
}

bool ConnectionPool::JobsLeft() {
  std::lock_guard lock(mutex_);
  const size_t limit = std::min(count_, stopFrom_);
  while (lowest_ < limit && taken_[lowest_]) ++lowest_;
  return lowest_ < limit;
}

void ConnectionPool::StopFrom(size_t index) {
  {
    std::lock_guard lock(mutex_);
    stopFrom_ = std::min(stopFrom_, index);
  }
  jobsChanged_.notify_all();
}

void ConnectionPool::PreferAlike(std::vector<int> kinds) {
  std::lock_guard lock(mutex_);
  kinds_ = std::move(kinds);
}

ConnectionPool::Worker* ConnectionPool::WorkerOf(const FtpConnection& connection) {
  for (auto& w : workers_)
    if (w->connection == &connection) return w.get();
  return nullptr;
}

void ConnectionPool::Work(Worker& worker, size_t count, const Job& job) {
  while (!stop_) {
    // A connection beyond what the server copes with takes no further job.
    if (worker.index >= allowed_ && worker.state != Worker::Refused) {
      if (worker.own) worker.connection->Close();
      worker.state = Worker::Refused;
    }
    if (worker.state == Worker::Idle) {
      worker.state = Worker::Opening;
      bool open = LogIn(*worker.connection);
      // Called off because the Run had nothing left for it (not refused, not the user's
      // Cancel): it logs in again when the next Run needs it. Left open, it would stay
      // cancelled and fail whatever it took next.
      if (worker.connection->Cancelled() && !cancelled_) {
        if (open) worker.connection->Close();
        worker.state = Worker::Idle;
        break;
      }
      worker.state = open ? Worker::Open : Worker::Refused;
      continue;
    }
    if (worker.state != Worker::Open) break;
    size_t i = 0;
    if (!TakeJob(worker, count, i)) {
      // The rest of a deferred job may yet have to run again.
      std::unique_lock lock(mutex_);
      if (deferred_ == 0 || stop_) break;
      jobsChanged_.wait(lock, [this] { return deferred_ == 0 || !handedBack_.empty() || stop_; });
      continue;
    }
    worker.job = static_cast<int64_t>(i);
    // Those before it, which a connection may have passed over for a job of its kind, still go.
    if (!job(i, *worker.connection)) StopFrom(i);
    worker.job = -1;
    if (worker.deferred) {
      worker.deferred = false;  // it ends when its rest has run
      continue;
    }
    if (worker.handingBack) {
      // Its job goes to the next free connection; this one is done for the run.
      {
        std::lock_guard lock(mutex_);
        handedBack_.push_back(i);
      }
      worker.state = Worker::Refused;
      waiter_.Wake();
      break;
    }
    {
      std::lock_guard lock(mutex_);
      finished_[i] = 1;
    }
    waiter_.Wake();
  }
  {
    std::lock_guard lock(mutex_);
    --working_;
  }
  waiter_.Wake();
}

void ConnectionPool::Run(size_t count, const Job& job, const Awaiting& awaiting, const Ended& ended,
                         const std::function<void()>& tick) {
  if (count == 0 || cancelled_ || first_.Cancelled()) {
    PreferAlike({});
    return;
  }
  {
    std::lock_guard lock(mutex_);
    finished_.assign(count, 0);
    taken_.assign(count, 0);
    lowest_ = 0;
    stopFrom_ = count;
    count_ = count;
    working_ = static_cast<int>(workers_.size());
    for (auto& w : workers_) w->lastKind = -1;
  }
  handedBack_.clear();
  stop_ = false;
  std::vector<std::thread> threads;
  for (auto& w : workers_) threads.emplace_back([this, w = w.get(), count, &job] { Work(*w, count, job); });

  auto finished = [this](size_t i) {
    std::lock_guard lock(mutex_);
    return finished_[i] != 0;
  };
  auto allLeft = [this] {
    std::lock_guard lock(mutex_);
    return working_ == 0 && deferred_ == 0;
  };
  auto watch = [&] {
    if (!cancelled_ && first_.Cancelled()) Cancel();
    if (tick) tick();
  };
  auto wait = [&](const std::function<bool()>& done, const std::function<void()>& each) {
    // Should the program end meanwhile, the connections stop and the wait goes on briefly.
    while (!waiter_.Until(done, each)) Cancel();
  };
  size_t i = 0;
  for (; i < count; ++i) {
    if (awaiting) awaiting(i);
    wait([&] { return finished(i) || allLeft(); }, watch);
    if (!finished(i)) break;  // never started: every connection has stopped
    if (!ended(i)) {
      stop_ = true;
      ++i;
      break;
    }
  }
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  jobsChanged_.notify_all();
  // A further connection that is still logging in has nothing left to do.
  wait(allLeft, [&] {
    CancelOpening();
    watch();
  });
  for (auto& t : threads) t.join();
  PreferAlike({});  // for this Run only
  for (; i < count; ++i)
    if (finished(i)) ended(i);
}

void ConnectionPool::CancelOpening() {
  // Again at every tick: a Cancel that comes just before the login begins is undone by it.
  for (auto& w : workers_)
    if (w->state == Worker::Opening) w->connection->Cancel();
}

void ConnectionPool::Cancel() {
  cancelled_ = true;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  jobsChanged_.notify_all();
  for (auto& w : workers_) {
    w->connection->Cancel();
    w->companion->Cancel();
  }
}

bool ConnectionPool::CanDefer(FtpConnection& connection) {
  Worker* worker = WorkerOf(connection);
  if (!worker || cancelled_) return false;
  Companion& companion = *worker->companion;
  if (companion.Ready()) return true;
  if (companion.Started()) return false;
  // Only where the connection has more to send, and once no connection of the pool is
  // still to log in.
  if (!JobsLeft()) return false;
  for (const auto& w : workers_)
    if (w->index < allowed_ && (w->state == Worker::Idle || w->state == Worker::Opening)) return false;
  companion.Start();
  return false;
}

bool ConnectionPool::Defer(FtpConnection& connection, size_t index, Rest rest) {
  Worker* worker = WorkerOf(connection);
  if (!worker || cancelled_) return false;
  {
    std::lock_guard lock(mutex_);
    ++deferred_;
  }
  Companion* own = worker->companion.get();
  bool taken = own->Take([this, own, index, rest = std::move(rest)](FtpConnection& companion) {
    bool done = rest(companion);
    // A companion that could not finish a job is not asked again in this run: the
    // connections that send do it themselves.
    if (!done) own->Retire();
    RestDone(index, done);
  });
  if (!taken) {
    {
      std::lock_guard lock(mutex_);
      --deferred_;
    }
    jobsChanged_.notify_all();
    return false;
  }
  worker->deferred = true;
  return true;
}

void ConnectionPool::RestDone(size_t index, bool done) {
  {
    std::lock_guard lock(mutex_);
    --deferred_;
    if (done) finished_[index] = 1;
    else handedBack_.push_back(index);
  }
  jobsChanged_.notify_all();
  waiter_.Wake();
}

bool ConnectionPool::Progress(size_t index, int64_t& sent, int64_t& total) const {
  for (const auto& w : workers_) {
    if (w->job != static_cast<int64_t>(index)) continue;
    sent = w->connection->BytesSent();
    total = w->connection->BytesTotal();
    return true;
  }
  return false;
}

void ConnectionPool::Ease() {
  int n = allowed_;
  while (n > 1 && !allowed_.compare_exchange_weak(n, n - 1)) {
  }
  // A server short of room keeps the connections that send.
  for (auto& w : workers_) w->companion->Retire();
}

bool ConnectionPool::Reconnect(FtpConnection& connection) {
  if (cancelled_ || connection.Cancelled()) return false;
  connection.Close();
  bool open = connection.Open(login_.address, login_.user, login_.password) &&
              (login_.homeDir.empty() || connection.CurrentDir() == login_.homeDir || connection.ChangeDir(login_.homeDir));
  // A Cancel while the login was under way is not undone by it.
  if (cancelled_) connection.Cancel();
  return open && !cancelled_;
}

bool ConnectionPool::HandBack(FtpConnection& connection) {
  Worker* worker = WorkerOf(connection);
  if (!worker) return false;
  std::lock_guard lock(mutex_);
  int working = 0;
  for (auto& w : workers_)
    if (w.get() != worker && w->index < allowed_ && w->state != Worker::Refused && !w->handingBack) ++working;
  if (working == 0) return false;
  worker->handingBack = true;
  return true;
}

void ConnectionPool::CloseFurther() {
  // The companions say goodbye on their own threads meanwhile.
  for (auto& w : workers_) w->companion->Retire();
  std::vector<std::thread> closing;
  for (auto& w : workers_)
    if (w->own && w->state == Worker::Open) closing.emplace_back([c = w->own.get()] { c->Close(); });
  for (auto& t : closing) t.join();
  for (auto& w : workers_)
    if (w->own) w->state = Worker::Refused;
}
