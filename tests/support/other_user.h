// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <sys/types.h>

#include <functional>
#include <vector>

// Users the tests act as where permissions matter. The tests run as root here, and root
// may write where a user may not; so `work` runs in a child process that has become
// `uid` (with `gid`), and its result comes back as the child's exit code.
inline constexpr uid_t kNobody = 65534;
inline constexpr uid_t kOtherUser = 65533;

// True when this process may become another user (it is root).
bool CanBecomeOtherUsers();
// The exit code of `work` run as that user (a member of `groups` besides `gid`); -1 when
// the child could not become the user or ended by a signal.
int RunAsUser(uid_t uid, gid_t gid, const std::function<int()>& work, const std::vector<gid_t>& groups = {});
