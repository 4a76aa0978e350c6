// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What a server says a remote folder holds.
struct RemoteEntry {
  enum Kind { File, Folder, Link, Other };
  std::string name;
  Kind kind = Other;
  int64_t size = -1;  // bytes; -1 when the listing did not say
};

// How deep a walk of the remote tree goes below the site's folder. No site needs more;
// a server that shows a folder inside itself (a link it lists as a folder) would
// otherwise be walked until it breaks.
inline constexpr size_t kDeepestRemoteFolder = 100;
// The message of a walk that stopped there, at `folder`.
std::string TooDeepMessage(const std::string& host, const std::string& folder);

// The entries of an MLSD listing ("type=file;size=12;modify=...; name"). The folder
// itself and its parent are left out, as is every name that could not name an entry of
// this folder (one holding "/", a line break or NUL, "." and "..").
std::vector<RemoteEntry> ParseMlsd(const std::string& listing);
// The same for a LIST listing in either of the forms servers write: Unix ("-rw-r--r-- 1
// owner group 1234 Dec 20 11:42 name", also what SFTP servers send) or DOS ("12-20-26
// 11:42AM <DIR> name"). Lines of other forms are passed over.
std::vector<RemoteEntry> ParseList(const std::string& listing);
