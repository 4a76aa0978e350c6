// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>

struct stat;

// Replaces the file at `path` with `bytes` so that a reader, a crash or a full disk sees
// either the whole old file or the whole new one: the bytes go to a temporary file in the
// same folder, are flushed to the disk, and the temporary file is renamed over the target.
// On failure the target is untouched and the temporary file removed; the result is false.
//
// Some files must stay the file they are, so they are written in place instead (the bytes
// complete in memory first, the room for them taken on the disk, then written over the old
// content and flushed): a file with several hard links, another user's file that we may
// write, and a writable file in a folder where no temporary file can be made (a read-only
// folder, another user's sticky folder). A file the user may not write (mode 0444; for
// root, one that nobody may write) is refused, as are folders, pipes and devices.
//
// `mode` of -1 keeps the permissions of an existing target (0644 for a new one).
bool AtomicWriteFile(const std::string& path, std::string_view bytes, int mode = -1);

// The same for the program's own files, which are saved at every exit whether they changed
// or not: a file that holds exactly `bytes` already (with the permissions `mode` asks for)
// is left alone, and nothing waits for the disk. True then too.
bool AtomicWriteFileIfChanged(const std::string& path, std::string_view bytes, int mode = -1);

// How a write replaces an existing file, decided from the file's state and whether the
// user may write it.
enum class WriteMethod { Replace, InPlace, Refuse };
WriteMethod ChooseWriteMethod(const struct stat& target, uid_t user, bool userMayWrite);

// The temporary files of these writes are named "." + the file's name + "." + six random
// letters or digits + ".tamberly-tmp", so that listings, the publisher and sync skip them.
// Left-overs of an interrupted write (not held by a live writer, or older than a few
// minutes) are removed the next time a write goes into their folder.
bool IsOwnTemporaryFile(std::string_view name);
