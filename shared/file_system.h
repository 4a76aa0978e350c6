// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Prompter;

// True when `path` is a folder that can be entered; false for an empty path.
bool DirectoryExists(const std::string& path);

// The subfolders of `path` (not "." and "..", nor hidden dot-folders), sorted with
// SortTexts; false when there are none. An unreadable folder gives the "Disk Not Ready!"
// message and false.
bool ListSubfolders(const std::string& path, std::vector<std::string>& list, Prompter& prompter);

// Ascending by the lower-case form, equal texts in reverse order of arrival, empty
// texts last.
void SortTexts(std::vector<std::string>& list);

// Names written wholly in capitals (from old file systems) in title case; others as they are.
std::string DisplayName(const std::string& name);
// Lower case with the first letter of each blank-separated word in capitals, one blank
// between words.
std::string TitleCaseWords(const std::string& text);

// Creates "New Folder" in `path`, or "New Folder 1", "New Folder 2" ... when taken, and
// returns the name; empty when a folder cannot be made for another reason.
std::string MakeNewFolder(const std::string& path);
// A free file name in `path`: base + ext when that is free (nothing is created), else the
// first free base + " " + n + ext, which is created holding one empty line. Empty when
// `path` is not a folder.
std::string NewFileName(const std::string& path, const std::string& base, const std::string& ext);
// Creates or empties the file and writes one line holding a single blank.
void CreateBlankFile(const std::string& path);

// Size in bytes (files over 2 GB included); 0 when the file cannot be opened.
int64_t FileLength(const std::string& path);

// Units of FormatSize.
enum SizeUnit { kSizeBytes = 1, kSizeKilobytes = 2, kSizeMegabytes = 4, kSizeAutomatic = 8 };
struct NumberSeparators {
  std::string thousands = ",";
  std::string decimal = ".";
};
// "1,234 bytes", "12 KB", "1.50 MB" (a kilobyte is 1000 bytes); empty for another unit.
std::string FormatSize(int64_t count, int unit, const NumberSeparators& separators);

// The path with its last part as the file system stores it.
std::string LongPathOf(const std::string& path);

// IniRead/IniWrite that remember the file of the last call that named one; reading and
// writing remember separately.
std::string ProfileRead(const std::string& section, const std::string& key, const std::string& file = {});
void ProfileWrite(const std::string& section, const std::string& key, const std::string& value,
                  const std::string& file = {});

// The link to write inside `from` so that it reaches `target` ("../img/a.gif").
std::string RelativeLink(const std::string& target, const std::string& from);

// The folder for temporary files, without a final separator.
std::string TempFolder();
