// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "publisher/upload_run.h"

#include <cstdint>
#include <iosfwd>

struct PublishCommandLine;

// "publish /u PROFILE.ppl": sends a profile's queue without a window, over the stored
// number of connections (or --parallel's). The connection comes from the editor's base
// folder whose directory is the profile's base folder, else from the hand-off file
// (which is removed in either case, as it holds a password). Progress goes to `out`,
// every message to standard error; questions take their safe answer (a missing remote
// folder is made only with --create-dirs) and are printed with it. The exit code is
// BatchExitCode's.
int BatchPublish(const PublishCommandLine& commandLine, std::ostream& out);

// How a window-less run ended, as far as its exit code goes.
struct BatchResult {
  bool requestValid = false;  // the profile (or folder) exists, is one, and has a server
  UploadOutcome outcome = UploadOutcome::Cancelled;
  int64_t listed = 0;  // the files the profile lists (a path listed twice is one file)
  int64_t queued = 0;  // those that went into the queue (and so were sent, when outcome is Sent)
};
// The one place the exit code is decided (command_line.h lists them): 0 only when
// everything listed was done, 2 for a request that cannot be carried out, 3 when the
// server could not be reached or refused the login, 1 otherwise.
int BatchExitCode(const BatchResult& result);
