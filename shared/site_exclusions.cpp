// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/site_exclusions.h"

#include "shared/file_read.h"
#include "shared/opened_for_sending.h"
#include "shared/translation.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

namespace {

// Never meant for visitors: the history and settings of version control (a checkout's
// ".git" may hold a token), environment files with their keys, what editors leave
// beside a file while it is edited or as its backup, the desktop's folder notes and
// thumbnails, and the site's own rules.
constexpr const char* kBuiltIn[] = {
    ".git", ".svn", ".hg", ".bzr", "CVS/", ".env", ".env.*", "*~", ".*.swp", ".*.swo", "\\#*#", ".#*",
    ".DS_Store", "[Tt]humbs.db", ".publishignore",
};

}  // namespace

// Kept untranslated in the rules: ExclusionReason recognises a built-in rule by comparing its
// origin with this text, and translates it only then. A translated origin would not match.
constexpr const char* kBuiltInOrigin = TR_MARK("SiteExclusions", "the built-in list");

// These patterns take the lowest places in rules_, so Excluding, which searches from the end,
// comes to them last. ForSite relies on this when it appends to a default-made object.
SiteExclusions::SiteExclusions() {
  for (const char* line : kBuiltIn) Add(line, kBuiltInOrigin);
}

// A line that Parse turns down adds no rule and reports nothing. A `number` of 0 makes
// ExclusionReason name the origin instead of a line of the site's file.
void SiteExclusions::Add(std::string_view line, const std::string& origin, int number) {
  if (auto pattern = IgnorePattern::Parse(line)) rules_.push_back({std::move(*pattern), origin, number});
}

std::optional<SiteExclusions> SiteExclusions::ForSite(const std::string& baseDir, const std::vector<std::string>& extra,
                                                      std::string& problem) {
  SiteExclusions rules;
  // An empty baseDir stands for the root folder and gives "/.publishignore".
  std::string file = (baseDir.empty() ? std::string() : baseDir) + "/" + kPublishIgnoreFile;
  if (PathTaken(file)) {
    std::string text;
    // Anything short of a whole read ends here, so a list read only in part is not used.
    if (ReadRegularFile(file, text) != ReadResult::Whole) {
      problem = Fill(Tr("SiteExclusions", "The site's exclusion rules in %1 cannot be read, so nothing is published "
                                          "until they can."),
                     {file});
      return std::nullopt;
    }
    size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      rules.Add(std::string_view(text).substr(start, end - start),
                std::string(kPublishIgnoreFile) + " line " + std::to_string(number), number);
      start = end + 1;
    }
  }
  for (const auto& pattern : extra) rules.Add(pattern, "--exclude");
  return rules;
}

const ExclusionRule* SiteExclusions::Excluding(std::string_view relative, bool isFolder) const {
  // The first hit from the end settles it. With ".env" built in and "!.env" in the site's file,
  // the negated rule is met first and gives nullptr. The pointer returned leads into rules_ and is
  // good only while this object lives unchanged.
  for (size_t i = rules_.size(); i-- > 0;)
    if (rules_[i].pattern.Matches(relative, isFolder)) return rules_[i].pattern.negated() ? nullptr : &rules_[i];
  return nullptr;
}

const ExclusionRule* SiteExclusions::ExcludingWithFolders(std::string_view relative, bool isFolder) const {
  // For "a/b/c.txt" this asks about "a", then "a/b", both as folders. The first one left out ends
  // the search, so a later "!" pattern for the file itself is not reached.
  for (size_t slash = relative.find('/'); slash != std::string_view::npos; slash = relative.find('/', slash + 1))
    if (const ExclusionRule* rule = Excluding(relative.substr(0, slash), true)) return rule;
  return Excluding(relative, isFolder);
}

const ExclusionRule* SiteExclusions::ExcludingPath(const std::string& baseDir, const std::string& path,
                                                  bool isFolder) const {
  // Compares text only, so baseDir must come without a trailing slash, the root as an empty
  // string. The test for "/" after the prefix keeps "/srv/site2/x" from counting as part of
  // "/srv/site".
  if (path.size() <= baseDir.size() + 1 || path.compare(0, baseDir.size(), baseDir) != 0 || path[baseDir.size()] != '/')
    return nullptr;
  return ExcludingWithFolders(std::string_view(path).substr(baseDir.size() + 1), isFolder);
}

std::string ExclusionReason(const ExclusionRule& rule) {
  // A line number is worded afresh because the stored origin is English; "--exclude" is shown as
  // it is.
  std::string origin = rule.line > 0 ? Fill(Tr("SiteExclusions", "%1 line %2"), {kPublishIgnoreFile, std::to_string(rule.line)})
                       : rule.origin == kBuiltInOrigin ? Tr("SiteExclusions", kBuiltInOrigin)
                                                       : rule.origin;
  return Fill(Tr("SiteExclusions", "left out by %1 (%2)"), {origin, rule.pattern.text()});
}

std::string FtpNameProblem(const std::string& name) {
  if (name.find_first_of("\r\n") != std::string::npos)
    return Tr("SiteExclusions", "its name holds a line break, which an FTP command cannot carry (SFTP can)");
  if (name.find('\\') != std::string::npos)
    return Tr("SiteExclusions", "its name holds a backslash, which FTP servers may take for a folder separator (SFTP "
                                "sends it)");
  return {};
}

std::string ReasonNotPublished(const std::string& baseDir, const std::string& path, const SiteExclusions* exclusions,
                               bool ftpNames) {
  if (path.size() <= baseDir.size() + 1 || path.compare(0, baseDir.size(), baseDir) != 0 || path[baseDir.size()] != '/')
    return Tr("SiteExclusions", "it lies outside the site's folder");
  std::string relative = path.substr(baseDir.size() + 1);
  char root[PATH_MAX], target[PATH_MAX];
  // realpath fails on an empty name, so the root is passed as "/". The buffers have the PATH_MAX
  // size it requires.
  if (!::realpath(baseDir.empty() ? "/" : baseDir.c_str(), root) || !::realpath(path.c_str(), target)) return {};
  // Both sides are resolved, so a site folder that is itself reached through a link still contains
  // its own files.
  if (!PathInsideFolder(target, root)) return Tr("SiteExclusions", "a link that leads out of the site's folder");
  struct stat st {};
  // stat follows links, so a link to a folder is matched as a folder.
  bool folder = ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  if (const ExclusionRule* rule = exclusions ? exclusions->ExcludingWithFolders(relative, folder) : nullptr)
    return ExclusionReason(*rule);
  // What a link leads to counts by its own name too: ".git" reached by another name.
  std::string rootText = root, targetText = target;
  // A target no longer than the root is the site's folder itself and has no relative name to test.
  if (exclusions && targetText.size() > rootText.size()) {
    // The root "/" already ends in the separator; any other root needs one more character skipped,
    // so "/srv/site/.git/config" under "/srv/site" gives ".git/config".
    std::string targetRelative = targetText.substr(rootText == "/" ? 1 : rootText.size() + 1);
    if (targetRelative != relative)
      if (const ExclusionRule* rule = exclusions->ExcludingWithFolders(targetRelative, folder))
        return Fill(Tr("SiteExclusions", "a link to %1, %2"), {targetRelative, ExclusionReason(*rule)});
  }
  return ftpNames ? FtpNameProblem(relative) : std::string();
}
