// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The recovery journal of a modified document: what the user changed since the text last
// matched the page's file, appended as they type, so that a crash, a kill or a power loss
// loses at most the last few seconds. Plain C++.
//
// The file is a header line, then records, each a line "KIND LENGTH HASH" (the payload's
// length in bytes and the 64-bit FNV-1a hash of it in hex) followed by the payload and a
// line end. Kinds:
//   H  the head, first and once: the page's path, its file's identity (device, inode,
//      size, modification time) when the text last matched it, and that text's length;
//   E  an edit, "AT REMOVED " then the inserted bytes: [AT, AT + REMOVED) became them;
//   T  a whole text, which the edits after it start from.
// Offsets count bytes of the editor's store text (one LF per line end). A record cut off or
// damaged ends the journal: everything before it is replayed.

// How the page's file stood when the text last matched it.
struct JournalIdentity {
  bool exists = false;
  uint64_t device = 0, inode = 0;
  int64_t size = 0, seconds = 0, nanos = 0;
  bool operator==(const JournalIdentity&) const = default;
};

struct JournalHead {
  std::string page;  // empty for an untitled document, whose edits start from an empty text
  JournalIdentity identity;
  uint64_t baseLength = 0;  // the store bytes of the page's text the edits start from
  bool operator==(const JournalHead&) const = default;
};

struct JournalRecord {
  enum class Kind { Edit, Text } kind = Kind::Edit;
  uint64_t at = 0, removed = 0;
  std::string text;  // the inserted bytes, or the whole text
};

struct JournalContent {
  JournalHead head;
  std::vector<JournalRecord> records;
  bool cut = false;  // it ended inside a record (or a damaged one), which was left out
};

// The journal's header line and records, as the writer appends them.
std::string JournalStart(const JournalHead& head);
std::string JournalEditRecord(uint64_t at, uint64_t removed, std::string_view inserted);
std::string JournalTextRecord(std::string_view text);

// The journal read back; none when its header or head is missing or damaged.
std::optional<JournalContent> ReadJournal(std::string_view bytes);

// The text the records make of `base` (the page's text as read now, or empty for an
// untitled document); none when an edit does not fit the text (the journal belongs to
// another text) or the head's length differs from the base's. A journal that starts with a
// whole text needs no base.
std::optional<std::string> ReplayJournal(const JournalContent& journal, std::string_view base);
