// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "shared/atomic_write.h"

#include <optional>
#include <string>
#include <string_view>

// A file that must stay the file it is (hard links, another user's file) is written in
// place, and a crash in the middle of that would leave part new, part old. So a complete
// copy of the new bytes is made first, in the recovery folder, flushed to the disk, and
// removed once the file holds them whole. A copy found later means the write was cut
// short: the editor offers to put it back when it opens that page.

// Writes the copy for `target` (complete or not at all); false with errno on failure. The
// bytes are walked twice: once for their size and check, once to be written.
bool WriteRescueCopy(const std::string& target, const BytePieces& bytes);
bool WriteRescueCopy(const std::string& target, std::string_view bytes);
void RemoveRescueCopy(const std::string& target);

struct RescueCopy {
  std::string file;   // where the copy lies
  std::string bytes;  // what was being written
};
// The complete copy left for `target`, if any; a damaged one is never given.
std::optional<RescueCopy> FindRescueCopy(const std::string& target);
// Moves a copy the user did not want out of the way, so that it is not offered again but
// stays at hand (".rescue" becomes ".rescue.declined").
void SetRescueCopyAside(const RescueCopy& copy);

// The copy's file format, for tests and the reader: a header line, then "PATHLENGTH SIZE
// HASH", the path, a line end and the bytes.
std::string RescueCopyText(const std::string& target, std::string_view bytes);
std::optional<std::string> ParseRescueCopy(const std::string& text, const std::string& target);
