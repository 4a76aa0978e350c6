// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The desktop's list of recently used files (an XBEL file, "recently-used.xbel"), which
// file dialogs and launchers of every program show. The editor adds the pages it opens
// and saves to it as the other programs of the desktop do; everything else in the file is
// left exactly as it was. Plain C++.

// One use of a file by the editor.
struct RecentUse {
  std::string path;      // absolute
  std::string mimeType;  // "text/html"
  std::string time;      // ISO 8601 in UTC, "2027-01-02T15:40:00.000000Z"
};

// The name and command the list records for the editor.
inline constexpr const char* kRecentApplication = "larkpad";
inline constexpr const char* kRecentExec = "'larkpad %u'";
// Beyond so many entries the ones used longest ago leave the list, so that it does not
// grow without end.
inline constexpr size_t kRecentlyUsedMax = 1000;
// A larger file is not read (it is not a list of recent files).
inline constexpr size_t kRecentlyUsedMaxBytes = 16u << 20;

// The list's text with `use` recorded: the file's entry gets the time and one more use by
// the editor (a new entry is added when it has none); every other entry stays byte for byte
// unless the list is over `max`. An empty text is an empty list. Nothing when `existing`
// is not a list this can read (damaged, cut off, another format): such a file is left alone.
std::optional<std::string> RecordRecentUse(std::string_view existing, const RecentUse& use,
                                           size_t max = kRecentlyUsedMax);

// The same on the file at `xbelPath` (a missing file is an empty list, its folder made),
// written safely: a crash leaves the old list or the new one. False when nothing was written
// (a damaged list, a failed write); never more than that.
bool RecordRecentUseIn(const std::string& xbelPath, const RecentUse& use);

// The hrefs of the list's entries, decoded ("file:///home/u/a%20b.htm"); nothing for a
// list it cannot read.
std::optional<std::vector<std::string>> RecentHrefs(std::string_view xbel);

// A path as a file URI, every byte but the unreserved ones and "/" percent-encoded; and
// back (nothing for another scheme or a host other than none or "localhost").
std::string FileUri(const std::string& path);
std::optional<std::string> PathOfFileUri(std::string_view uri);

// The time now as RecentUse wants it.
std::string RecentUseTimeNow();
