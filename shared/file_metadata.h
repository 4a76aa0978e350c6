// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

struct stat;

// A file replaced by a new one (a temporary renamed over it) must keep what the old one
// had besides its bytes: its group (a co-worker of the page's group may write it), its
// permission bits, its POSIX ACL and its extended attributes (the ACL is one of them).

// Gives the open file `fd` the group and mode of `old` (as stat gave them for `path`) and
// every extended attribute `path` holds. False with errno when one cannot be given (a
// group the user is not in, an attribute the file system or the user may not set): the
// caller then keeps the old file and writes into it instead.
bool CopyFileMetadata(const std::string& path, const struct stat& old, int fd);
