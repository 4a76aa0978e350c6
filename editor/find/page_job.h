// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Work on many pages away from the window's thread: first the list of pages is made, then
// each page is worked on by one of `threads` threads. The window asks now and then how far
// it is and takes the results so far, always in the order of the list, so what it shows
// does not depend on which thread was quicker. Cancel stops the work after the pages in
// hand; the destructor cancels and waits.
template <typename Result>
class PageJob {
 public:
  struct Progress {
    bool listing = true;  // the list is still being made
    size_t pages = 0;     // pages in the list
    size_t done = 0;      // pages worked on
  };

  // `list` runs first (it may look at the cancel flag); `work` runs once for each page and
  // may call Stop() to end the job early (nothing after that page is worked on).
  PageJob(std::function<std::vector<std::string>(const std::atomic<bool>& cancel)> list,
          std::function<Result(const std::string& page, PageJob& job)> work, unsigned threads)
      : list_(std::move(list)), work_(std::move(work)), threads_(std::max(1u, threads)) {
    runner_ = std::thread([this] { Run(); });
  }
  ~PageJob() {
    Cancel();
    runner_.join();
  }
  PageJob(const PageJob&) = delete;
  PageJob& operator=(const PageJob&) = delete;

  void Cancel() { cancel_.store(true); }
  void Stop() { cancel_.store(true); }
  bool Cancelled() const { return cancel_.load(); }
  bool Finished() const { return finished_.load(std::memory_order_acquire); }

  Progress progress() const {
    Progress p;
    p.listing = !listed_.load(std::memory_order_acquire);
    if (!p.listing) p.pages = pages_.size();
    p.done = done_.load();
    return p;
  }

  // The results of the pages finished since the last call, in list order.
  std::vector<Result> TakeResults() {
    std::vector<Result> out;
    if (!listed_.load(std::memory_order_acquire)) return out;
    std::lock_guard<std::mutex> lock(take_);
    while (taken_ < pages_.size() && ready_[taken_].load(std::memory_order_acquire))
      out.push_back(std::move(results_[taken_++]));
    return out;
  }

 private:
  void Run() {
    pages_ = list_(cancel_);
    results_.resize(pages_.size());
    ready_ = std::make_unique<std::atomic<bool>[]>(pages_.size());
    listed_.store(true, std::memory_order_release);
    std::vector<std::thread> helpers;
    unsigned extra = static_cast<unsigned>(std::min<size_t>(threads_, std::max<size_t>(pages_.size(), 1)) - 1);
    for (unsigned i = 0; i < extra; ++i) helpers.emplace_back([this] { Work(); });
    Work();
    for (auto& helper : helpers) helper.join();
    finished_.store(true, std::memory_order_release);
  }

  void Work() {
    for (;;) {
      if (cancel_.load()) return;
      size_t i = next_.fetch_add(1);
      if (i >= pages_.size()) return;
      results_[i] = work_(pages_[i], *this);
      ready_[i].store(true, std::memory_order_release);
      done_.fetch_add(1);
    }
  }

  std::function<std::vector<std::string>(const std::atomic<bool>&)> list_;
  std::function<Result(const std::string&, PageJob&)> work_;
  unsigned threads_;
  std::vector<std::string> pages_;
  std::vector<Result> results_;
  std::unique_ptr<std::atomic<bool>[]> ready_;
  std::atomic<bool> cancel_{false}, listed_{false}, finished_{false};
  std::atomic<size_t> next_{0}, done_{0};
  std::mutex take_;
  size_t taken_ = 0;
  std::thread runner_;
};
