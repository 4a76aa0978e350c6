#pragma once
#include "publisher/upload_run.h"

#include <cstdint>
#include <iosfwd>
#include <string>

// "publish /u PROFILE.ppl [--create-dirs]": sends a profile's queue without a window.
// The connection comes from the editor's base folder whose directory is the profile's
// base folder, else from the hand-off file (which is removed in either case, as it
// holds a password). Progress goes to `out`, every message to standard error; questions
// take their safe answer (a missing remote folder is made only with --create-dirs).
// The exit code is BatchExitCode's.
int BatchPublish(const std::string& argument, std::ostream& out);

// How a window-less run ended, as far as its exit code goes.
struct BatchResult {
  bool profileRead = false;  // the profile exists and is one
  UploadOutcome outcome = UploadOutcome::Cancelled;
  int64_t listed = 0;  // the files the profile lists (a path listed twice is one file)
  int64_t queued = 0;  // those that went into the queue (and so were sent, when outcome is Sent)
};
// The one place the exit code is decided: 0 only when every listed file was sent, 1
// otherwise.
int BatchExitCode(const BatchResult& result);
