// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>

// Every file the programs read is opened here. An ordinary open of a named pipe waits
// for a writer, for good, and a device may never answer; so the type is looked at first,
// the open itself never waits, and the opened file is looked at once more (it may have
// been swapped in between). Anything that is not a regular file counts as unreadable.

// A descriptor for reading `path`, or -1 (errno set) when it is not a regular file or
// cannot be opened.
int OpenRegularFile(const std::string& path);

enum class ReadResult {
  Whole,    // every byte of the file
  Partial,  // a read error ended the reading: the bytes before it
  Failed,   // nothing: missing, not a regular file, no permission, too big for memory
};
// `step` runs between the reads of a large file (the editor lets its window paint there).
ReadResult ReadRegularFile(const std::string& path, std::string& out, const std::function<void()>& step = {});

// True when `path` names a regular file (links followed). For readers outside our control
// (image decoders, icon loaders) that would otherwise open a pipe and wait.
bool IsRegularFile(const std::string& path);
// True when anything at all stands at `path` (a dangling link included).
bool PathTaken(const std::string& path);
