// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

// Which file stood at a path (device and inode) and how it looked (size, time of the last
// change), as far as a look at the disk tells.
struct FileIdentity {
  bool exists = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedSeconds = 0;
  int64_t modifiedNanos = 0;
  bool operator==(const FileIdentity&) const = default;
  bool SameFile(const FileIdentity& other) const {
    return exists && other.exists && device == other.device && inode == other.inode;
  }
};
FileIdentity IdentityOf(const std::string& path);

// What became of the document's file since the document last read or wrote it.
enum class DiskChange { None, Changed, Gone };
