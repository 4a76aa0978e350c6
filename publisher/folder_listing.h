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
// but not the editor's temporary files, each group sorted ignoring case. False, with
// "Disk Not Ready!", when it cannot be read.
bool ListFolderRows(const std::string& folder, const std::string& baseDir, std::vector<BrowserRow>& rows,
                    Prompter& prompter);

// True for the name of a file the editor writes while it saves a page atomically,
// "." + name + "." + 6 characters + ".tamberly-tmp": a half-made copy, never to be sent.
bool IsEditorTemporaryFile(const std::string& fileName);

// The name a file row shows: a name ending in ".{…}" (a shell folder) loses that ending.
std::string BrowserDisplayName(const std::string& path);
