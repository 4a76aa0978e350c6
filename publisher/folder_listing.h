// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

class Prompter;

// One row of the local browser.
struct BrowserRow {
  enum Kind { Folder, Parent, File } kind = File;
  std::string key;   // full path
  std::string text;  // what the row shows
};

// The rows of `folder`: its parent first unless it is the base folder (the user cannot
// leave the base folder), then its sub-folders, then its files, hidden ones included
// but not the temporary files of the editor's saves (IsOwnTemporaryFile), nor what the
// site's exclusion rules leave out, nor links that lead out of the base folder; each
// group sorted ignoring case. False, with "Disk Not Ready!", when it cannot be read (or
// with the reason when the site's exclusion rules cannot be).
bool ListFolderRows(const std::string& folder, const std::string& baseDir, std::vector<BrowserRow>& rows,
                    Prompter& prompter);

// The name a file row shows: a name ending in ".{…}" (a shell folder) loses that ending.
std::string BrowserDisplayName(const std::string& path);
