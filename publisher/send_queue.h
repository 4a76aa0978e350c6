// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "publisher/publish_profile.h"
#include "publisher/upload_run.h"

#include <string>
#include <vector>

class ConnectionPool;
class Prompter;
class UploadRecord;

// Sends the entries over the pool's connections, several at once, each in its transfer
// type under a temporary name (noted in the run's SendJournal) and renamed over its own;
// a refused file is retried once after its remote folders were made (each folder by one
// connection only, once). A transient failure is tried again after a pause on a fresh
// login, over fewer connections when the server ran out of room, a large file going on
// where it broke off. Where the server cannot make active data connections every
// connection goes passive; where it will not rename, every connection sends directly; the
// status line says so once. What the view shows, what is recorded and what is told comes
// in the entries' order. A local file that cannot be read, or a name FTP cannot carry, is
// told and passed over; so is, when the view is Unattended, a file the server refused
// twice; else that ends the run with its message after the entries under way beside it
// have ended (those that went are recorded). `homeDir` is the folder the remote names
// begin in. Sent, Skipped (the files not sent were named), Rejected, ConnectFailed (every
// connection was lost) or Cancelled.
UploadOutcome SendEntries(const std::vector<QueueEntry>& entries, ConnectionPool& pool, const std::string& homeDir,
                          Prompter& prompter, UploadView& view, UploadRecord& record);
