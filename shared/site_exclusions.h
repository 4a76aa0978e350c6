// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "shared/ignore_pattern.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What is never published of a site: the built-in list (version-control folders, .env
// files, editors' backups and temporaries, the desktop's thumbnails and folder notes),
// then the patterns of the site's own ".publishignore" in its base folder, then those
// of --exclude, one gitignore pattern each (shared/ignore_pattern.h). The last pattern
// that matches a name decides, so the site's file may take a built-in pattern back with
// "!"; nothing in a folder that is left out comes back, as in git. Every way of
// publishing asks these rules: the editor's Quick Publish, the publisher's browser and
// queue, /u and --sync.

inline constexpr const char* kPublishIgnoreFile = ".publishignore";

struct ExclusionRule {
  IgnorePattern pattern;
  std::string origin;  // "the built-in list", ".publishignore line 3", "--exclude", in English
  int line = 0;        // its line in the site's file; 0 for the others
};

class SiteExclusions {
 public:
  // The built-in list alone.
  SiteExclusions();
  // The rules of the site in `baseDir` with `extra` patterns after them. nullopt, with
  // `problem` for the user, when the site's file is there but cannot be read: publishing
  // without the rules the user wrote could send what they keep private.
  static std::optional<SiteExclusions> ForSite(const std::string& baseDir, const std::vector<std::string>& extra,
                                               std::string& problem);

  // The rule that leaves out `relative` ("/" between folders) by its own name, the
  // folders above it not looked at; nullptr when it is published.
  const ExclusionRule* Excluding(std::string_view relative, bool isFolder) const;
  // The same with the folders above it: a file of a folder left out is left out.
  const ExclusionRule* ExcludingWithFolders(std::string_view relative, bool isFolder) const;
  // The same for a full path below `baseDir`; nullptr for a path outside it.
  const ExclusionRule* ExcludingPath(const std::string& baseDir, const std::string& path, bool isFolder) const;

  const std::vector<ExclusionRule>& rules() const { return rules_; }

 private:
  void Add(std::string_view line, const std::string& origin, int number = 0);
  std::vector<ExclusionRule> rules_;
};

// "left out by .publishignore line 3 (secret/)", for the dry run and messages, in the
// user's language (shared/translation.h) as every text of this file.
std::string ExclusionReason(const ExclusionRule& rule);

// Why a name (or a relative path) cannot travel over FTP, empty when it can: a line
// break cannot be part of an FTP command, and servers may take "\\" for a folder
// separator. SFTP carries any name.
std::string FtpNameProblem(const std::string& name);

// For a file published by name (the editor's Quick Publish, a profile, the hand-off,
// the publisher's browser): why it is not to be published by the rules a sync's walk
// follows (outside the site's folder, a link that leads out of it, left out by the
// exclusion rules, a name FTP cannot carry when `ftpNames`), or empty when it may go.
// A file that is not there is left to the send to report.
std::string ReasonNotPublished(const std::string& baseDir, const std::string& path, const SiteExclusions* exclusions,
                               bool ftpNames);
