// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Entries longer than this many characters are cut when a list is read.
inline constexpr size_t kMaxListEntry = 1000;

// The remembered texts of a drop-down list: one per line, trimmed, blank lines skipped,
// each cut to kMaxListEntry characters. A missing or unreadable file gives no entries; a
// NUL byte or a read error ends the reading, keeping the lines before it.
std::vector<std::string> LoadTextList(const std::string& path);
// Writes the entries one per line (CR LF); an empty list leaves an empty file, so that a
// cleared list stays cleared. False when the file could not be written, and when the file
// there could not be read to its end (it is then left as it is).
bool SaveTextList(const std::string& path, const std::vector<std::string>& list);
// Appends `text` unless the list holds it already (letter case ignored) or it is empty.
void AddToTextList(std::vector<std::string>& list, const std::string& text);
