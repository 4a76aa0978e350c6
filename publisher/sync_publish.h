// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <iosfwd>

struct PublishCommandLine;

// "publish --sync FOLDER [--dry-run] [--delete] [--create-dirs] [--parallel N]": sends
// what changed in a base folder (SiteSync), without a window. The connection is found as
// for /u, by the folder. A dry run prints one line per file it would send ("send NAME")
// or delete ("delete NAME"), then the counts, and changes nothing on either side.
// Progress goes to `out`, messages to standard error; the exit code is BatchExitCode's.
int SyncPublish(const PublishCommandLine& commandLine, std::ostream& out);
