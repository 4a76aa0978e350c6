// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/app/command_line.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

// What a second copy of the editor hands to the one running: "activate" or a file path,
// and the startup notification the desktop started the second copy with, which the
// running editor completes once it has come to the front.
struct HandoverRequest {
  std::string command;
  std::string startupId;
  TextPlace place;  // where the file opens ("+N FILE", "FILE:LINE"); none by default
  bool operator==(const HandoverRequest&) const = default;
};

// On the channel: the command, then for each further field a NUL and "name=value". A path
// holds no NUL, so the command is always whole; fields a reader does not know are skipped,
// and a message of an earlier version (the command alone) reads as before.
std::string FormatHandover(const HandoverRequest& request);
HandoverRequest ParseHandover(std::string_view message);

// The running editor's answer, sent as soon as the request has arrived: long before a save
// question it may have to ask first is answered.
inline constexpr const char* kHandoverShown = "shown";      // "activate": the window came to the front
inline constexpr const char* kHandoverQueued = "queued";    // the file opens next, after any question
inline constexpr const char* kHandoverMissing = "missing";  // no such file: the editor says so too
inline constexpr const char* kHandoverClosing = "closing";  // the editor is closing: nothing opens

// How the second copy ends, from that answer (nullopt: none came in time).
struct HandoverVerdict {
  int exitCode;         // 0 taken; kHandoverNotTaken otherwise
  std::string message;  // for standard error; empty when taken
};
inline constexpr int kHandoverNotTaken = 3;
HandoverVerdict JudgeHandoverAnswer(const std::optional<std::string>& answer, const std::string& command,
                                    int waitedSeconds);

// The hand-overs waiting for the editor, which takes one at a time, after any question the
// one before it asked. The editor holds one document, so of several files asked for, the
// newest is the one opened; a file that does not exist costs a message of its own.
class HandoverQueue {
 public:
  enum class Kind { Open, Missing };
  struct Item {
    std::string path;
    Kind kind;
    TextPlace place;
  };
  // Enough for every message a person could want to read; beyond that the oldest messages go.
  static constexpr size_t kMaxPending = 16;

  // A request for a path already waiting replaces it (the newer one goes last); a file to
  // open replaces every other file waiting to be opened.
  void Push(const std::string& path, Kind kind, TextPlace place = {});
  std::optional<Item> Take();
  bool Empty() const { return pending_.empty(); }
  size_t Size() const { return pending_.size(); }
  void Clear() { pending_.clear(); }

 private:
  std::deque<Item> pending_;
};
