// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The folder that holds the channels on which the programs of one user talk to each other.
// Whoever may create a socket in it receives what the user's programs send there, and can
// keep them from starting; so only a folder that belongs to the user alone will do, the
// way the runtime folder of the desktop is checked before use.

// True when `path` itself (not what a link points to) is a folder owned by this user that
// nobody else may enter: mode exactly 0700.
bool IsPrivateFolder(const std::string& path);

// The first private folder of:
//   TAMBERLY_HOME (tests, portable set-ups), when set;
//   XDG_RUNTIME_DIR, when set;
//   TMPDIR/tamberly-UID (TMPDIR is /tmp unless set), made with mode 0700 when missing, its
//   mode put right when it is the user's own real folder;
//   TMPDIR/tamberly-UID-XXXXXX, the first such folder of the user's own, else a new one
//   made with mkdtemp. A folder that another user made under the fixed name above is left
//   alone, and every copy of the programs finds this one the same way.
// Empty when none can be had.
std::string InstanceFolder();
