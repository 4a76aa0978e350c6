// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The pages Find in Site looks through: the text files of a site, found below a folder.

// True for the names of the site's text files: pages, style sheets, scripts, data.
bool IsSitePageName(std::string_view name);

struct SitePages {
  std::vector<std::string> paths;  // in name order, a folder's files before its folders
  size_t unreadableFolders = 0;
  bool cancelled = false;
};

// Every page below `folder`. Version-control folders (.git, .svn, .hg, .bzr, CVS, _darcs)
// are left out, and links are not followed, so that the walk never leaves the folder nor
// meets a page twice. Only regular files count: a named pipe or a device is never opened.
// The editor's own temporary files are left out as well.
SitePages ListSitePages(const std::string& folder, const std::atomic<bool>* cancel = nullptr);
