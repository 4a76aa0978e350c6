// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <unistd.h>

// Ends the whole test program (SIGALRM) when the scope lasts longer than `seconds`: a read
// that waits for good, as an open of a named pipe does, fails the test instead of
// stalling the suite.
class HangGuard {
 public:
  explicit HangGuard(unsigned seconds = 30) { ::alarm(seconds); }
  ~HangGuard() { ::alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};
