// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

struct stat;

// Bytes handed over a piece at a time: the function calls `each` with every piece in order,
// stops as soon as `each` returns false, and returns whether it got through. A write may ask
// for them more than once (a write in place does), so that a large text is written from
// where it lies, never copied whole.
using BytePieces = std::function<bool(const std::function<bool(std::string_view piece)>& each)>;

// Replaces the file at `path` with `bytes` so that a reader, a crash or a full disk sees
// either the whole old file or the whole new one: the bytes go to a temporary file in the
// same folder, are flushed to the disk, and the temporary file is renamed over the target.
// On failure the target is untouched and the temporary file removed; the result is false.
//
// The new file keeps what the old one had: group, permission bits, POSIX ACL and extended
// attributes are given to the temporary file before the rename.
//
// Some files must stay the file they are, so they are written in place instead: a file
// with several hard links, another user's file that we may write, a writable file in a
// folder where no temporary file can be made (a read-only folder, another user's sticky
// folder), and a file whose group or attributes a new file could not be given. Such a
// write first puts a complete copy of the new bytes into the recovery folder (see
// rescue_copy.h), flushed to the disk, takes the room for the bytes, writes them over
// the old content, flushes, and removes the copy: at any moment of a crash the file holds
// the old bytes or the new ones, or the copy holds the new ones whole. A write that fails
// half way puts the old bytes back. A file the user may not write (mode 0444; for root,
// one that nobody may write) is refused, as are folders, pipes and devices.
//
// `mode` of -1 keeps the permissions of an existing target; a new file is then made as
// 0666 less the umask (or as the folder's default ACL says). Another `mode` is given
// exactly (0600 for files that hold secrets).
//
// On failure errno (and `*error`, when given) tells why: ENOSPC, EACCES, EROFS ...
bool AtomicWriteFile(const std::string& path, std::string_view bytes, int mode = -1, int* error = nullptr);
bool AtomicWriteFile(const std::string& path, const BytePieces& bytes, int mode = -1, int* error = nullptr);

// Only the temporary file and the rename, never a write in place (for the program's own
// private files, e.g. the copies of the recovery folder). False with `*error` set.
bool ReplaceByRename(const std::string& path, std::string_view bytes, int mode, int* error);
bool ReplaceByRename(const std::string& path, const BytePieces& bytes, int mode, int* error);

// The same for the program's own files, which are saved at every exit whether they changed
// or not: a file that holds exactly `bytes` already (with the permissions `mode` asks for)
// is left alone, and nothing waits for the disk. True then too.
bool AtomicWriteFileIfChanged(const std::string& path, std::string_view bytes, int mode = -1, int* error = nullptr);

// How a write replaces an existing file, decided from the file's state and whether the
// user may write it.
enum class WriteMethod { Replace, InPlace, Refuse };
WriteMethod ChooseWriteMethod(const struct stat& target, uid_t user, bool userMayWrite);

// The temporary files of these writes are named "." + the file's name + "." + six random
// letters or digits + ".tamberly-tmp", so that listings, the publisher and sync skip them.
// Left-overs of an interrupted write (not held by a live writer, or older than a few
// minutes) are removed the next time a write goes into their folder.
bool IsOwnTemporaryFile(std::string_view name);
