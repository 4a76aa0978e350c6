// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/other_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

bool CanBecomeOtherUsers() { return ::geteuid() == 0; }

int RunAsUser(uid_t uid, gid_t gid, const std::function<int()>& work, const std::vector<gid_t>& groups) {
  pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    // Groups and gid change first, because after setuid the process lacks the privilege to change
    // them.
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(255);
    ::_exit(work());
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  // 255 is reserved for a failed switch, so `work` returning 255 also comes back as -1.
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
  return WEXITSTATUS(status);
}
