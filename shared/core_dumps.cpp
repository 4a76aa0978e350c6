// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/core_dumps.h"

#include <sys/prctl.h>
#include <sys/resource.h>

void KeepOutOfCoreDumps() {
  // Not dumpable: no core, no ptrace by the same user, /proc/PID/mem closed to others.
  ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
  // And no core file even where the system's setting would make one of such a process.
  struct rlimit none {0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
}
