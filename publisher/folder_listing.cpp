// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/folder_listing.h"

#include "shared/atomic_write.h"
#include "shared/file_system.h"
#include "shared/opened_for_sending.h"
#include "shared/paths.h"
#include "shared/prompter.h"
#include "shared/site_exclusions.h"
#include "shared/translation.h"

#include <filesystem>

namespace fs = std::filesystem;

// Turns one local folder into the rows of the publisher's browser. ListFolderRows loads the site's
// exclusion rules, reads the folder, drops what must not be shown, sorts folders and files apart
// and only then replaces the caller's rows. Either failure is reported through the prompter and
// leaves those rows as they were. A row's key keeps the full path, while the text of a file row
// comes from BrowserDisplayName and may be shorter.
std::string BrowserDisplayName(const std::string& path) {
  std::string name = FileNameOfPath(path);
  std::string ext = ExtensionOfPath(path);
  if (!ext.empty() && ext[0] == '{') {
    size_t brace = name.rfind('{');
    // Cuts the dot along with the brace: "Tools.{12}" becomes "Tools". The test for zero keeps
    // brace - 1 from wrapping around when the name begins with the brace.
    name = name.substr(0, brace > 0 ? brace - 1 : 0);
  }
  return name;
}

bool ListFolderRows(const std::string& folder, const std::string& baseDir, std::vector<BrowserRow>& rows,
                    Prompter& prompter) {
  std::string f = StripTrailingBackslash(folder);
  std::vector<std::string> folders, files;
  std::string problem;
  auto exclusions = SiteExclusions::ForSite(baseDir, {}, problem);
  if (!exclusions) {
    prompter.Ask({problem, Tr("FolderListing", "Publisher"), Buttons::Ok, Icon::Critical, 0});
    return false;
  }
  std::error_code ec;
  // Link targets are resolved with canonical below, so the base folder must be resolved too.
  // Otherwise a base folder that is itself reached by a link would seem not to contain its own
  // files.
  std::string root = fs::canonical(baseDir.empty() ? "/" : baseDir, ec).string();
  // Stripping may leave an empty string for the root folder, which the iterator needs as "/".
  fs::directory_iterator it(f.empty() ? "/" : f, ec);
  if (ec) {
    prompter.Ask(
        {Tr("FolderListing", "Disk Not Ready!"), Tr("FolderListing", "Disk Error"), Buttons::Ok, Icon::Critical, 0});
    return false;
  }
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::string name = it->path().filename().string();
    // Kept apart from ec, so that one entry whose type cannot be read does not end the listing.
    std::error_code typeError;
    // A link is what it leads to, and one that leads out of the site is not shown: the
    // browser never leaves the base folder, and nothing outside it is published.
    if (it->is_symlink(typeError)) {
      std::string target = fs::canonical(it->path(), typeError).string();
      // A link whose target does not exist cannot be resolved and is left out as well.
      if (typeError || !PathInsideFolder(target, root)) continue;
    }
    // Follows links, so a link to a folder inside the site is listed among the folders.
    bool isFolder = it->is_directory(typeError);
    if (!isFolder && IsOwnTemporaryFile(name)) continue;
    if (exclusions->ExcludingPath(baseDir, f + "/" + name, isFolder)) continue;
    (isFolder ? folders : files).push_back(name);
  }
  SortTexts(folders);
  SortTexts(files);
  rows.clear();
  // Compared as text, and f has lost its trailing separator: baseDir must come without one, or the
  // base folder would get a parent row. For "/site/img" under "/site" the row reads ".. [site]".
  if (f != baseDir) {
    std::string parent = StripTrailingBackslash(FolderOfPath(f));
    rows.push_back({BrowserRow::Parent, parent, ".. [" + FileNameOfPath(parent) + "]"});
  }
  for (const auto& name : folders) rows.push_back({BrowserRow::Folder, f + "/" + name, name});
  for (const auto& name : files) {
    std::string path = f + "/" + name;
    rows.push_back({BrowserRow::File, path, BrowserDisplayName(path)});
  }
  return true;
}
