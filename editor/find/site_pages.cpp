// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find/site_pages.h"

#include "shared/atomic_write.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <cctype>
#include <deque>

namespace {

// The extensions of a site's text files. Pictures, archives and other binary files are
// not listed; a listed file that holds binary data is skipped when it is read.
constexpr std::string_view kPageExtensions[] = {
    "htm",  "html", "shtml", "shtm", "xhtml", "xht",  "stm",  "php",  "php3", "php4",   "php5",
    "phtml", "inc", "asp",   "aspx", "ascx",  "jsp",  "cfm",  "css",  "scss", "sass",   "less",
    "js",   "mjs",  "cjs",   "ts",   "json",  "txt",  "text", "xml",  "xsl",  "xslt",   "rss",
    "atom", "svg",  "md",    "markdown", "tpl", "tmpl", "vbs", "csv",  "htaccess"};

constexpr std::string_view kVersionControlFolders[] = {".git", ".svn", ".hg", ".bzr", "CVS", "_darcs"};

// Temporary names of uploads in progress (".index.htm.tamberly-upload").
bool IsUploadTemporary(std::string_view name) {
  constexpr std::string_view suffix = ".tamberly-upload";
  return name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

}  // namespace

// Only what follows the last dot counts, in any letter case: "index.HTML" passes, "page." and
// "README" do not, and ".htaccess" passes because its dot comes first.
bool IsSitePageName(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot + 1 == name.size()) return false;
  std::string ext(name.substr(dot + 1));
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes of UTF-8 names can be.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::find(std::begin(kPageExtensions), std::end(kPageExtensions), ext) != std::end(kPageExtensions);
}

// Walks the tree with a queue instead of recursion, so deep nesting does not use up the stack.
SitePages ListSitePages(const std::string& folder, const std::atomic<bool>* cancel) {
  SitePages out;
  std::deque<std::string> pending{folder};
  while (!pending.empty()) {
    // Checked once per folder; the pages found before the stop stay in the result.
    if (cancel && cancel->load(std::memory_order_relaxed)) {
      out.cancelled = true;
      break;
    }
    std::string dir = pending.front();
    pending.pop_front();
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) {
      // The starting folder is counted here too, so a missing one gives no paths and a count of 1.
      ++out.unreadableFolders;
      continue;
    }
    std::string prefix = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    std::vector<std::string> files, folders;
    while (dirent* entry = ::readdir(listing)) {
      std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      unsigned char type = entry->d_type;
      // Some file systems do not report a type, so it is asked for. lstat looks at a link itself,
      // not its target, and whatever is neither folder nor regular file becomes DT_LNK, which both
      // branches below pass over.
      if (type == DT_UNKNOWN) {
        struct stat info {};
        if (::lstat((prefix + entry->d_name).c_str(), &info) != 0) continue;
        type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_LNK;
      }
      if (type == DT_DIR) {
        if (std::find(std::begin(kVersionControlFolders), std::end(kVersionControlFolders), name) ==
            std::end(kVersionControlFolders))
          folders.emplace_back(name);
      } else if (type == DT_REG && IsSitePageName(name) && !IsOwnTemporaryFile(name) && !IsUploadTemporary(name)) {
        files.emplace_back(name);
      }
    }
    ::closedir(listing);
    // readdir promises no order; sorting makes the list the same on every run.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    for (const auto& name : files) out.paths.push_back(prefix + name);
    // Depth first: a folder's sub-folders come right after it, in name order.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) pending.push_front(prefix + *it);
  }
  return out;
}
