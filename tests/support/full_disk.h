// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <sys/resource.h>

#include <csignal>
#include <cstddef>

// Runs `work` with writes failing beyond `bytes` per file, the way a full disk makes them
// fail, for root as well (a file-size limit, its signal ignored); gives what `work` gives.
template <class Work>
auto AsIfTheDiskWereFull(size_t bytes, Work work) {
  struct rlimit old {};
  ::getrlimit(RLIMIT_FSIZE, &old);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &small);
  auto result = work();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  return result;
}
