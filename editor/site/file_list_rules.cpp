// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/file_list_rules.h"

#include "shared/atomic_write.h"
#include "shared/file_system.h"
#include "shared/paths.h"
#include "shared/registry.h"
#include "shared/string_ops.h"
#include "shared/upload_record.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// "*" any run of characters, "?" exactly one; both texts already in lower case.
bool WildcardMatch(const std::string& name, const std::string& pattern) {
  // Greedy matching that goes back only to the latest star: starP is its place in the pattern,
  // starN the place in the name where the text after it is being tried.
  size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string::npos) {
      // Lets the star take one more character and tries again. For "a.b.htm" and "*.htm", the
      // first dot matches but "b" is not "h", so the star grows until it covers "a.b".
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up here, so the pattern must be too: "index.htm" does not match "index.htm?".
  return p == pattern.size();
}

}  // namespace

// " *.HTM ;; *.txt" gives "*.htm" and "*.txt": blanks around parts and empty parts are dropped.
// One part with a slash or control character rejects the whole filter, as does a filter with no
// parts at all.
std::optional<std::vector<std::string>> ParseFilePatterns(const std::string& filter) {
  std::vector<std::string> patterns;
  std::string rest = filter;
  while (!rest.empty()) {
    size_t semi = rest.find(';');
    std::string part = Trim(rest.substr(0, semi), " \t");
    rest = semi == std::string::npos ? std::string() : rest.substr(semi + 1);
    if (part.empty()) continue;
    for (unsigned char c : part)
      if (c == '/' || c < 0x20 || c == 0x7f) return std::nullopt;
    // Lower case is what WildcardMatch expects; MatchesPatterns lowers the name to suit.
    patterns.push_back(LowerCase(part));
  }
  if (patterns.empty()) return std::nullopt;
  return patterns;
}

bool MatchesPatterns(const std::string& name, const std::vector<std::string>& patterns) {
  std::string lower = LowerCase(name);
  for (const auto& pattern : patterns) {
    if (WildcardMatch(lower, pattern)) return true;
    // A pattern ending in ".*" also takes names without a dot. For "Makefile", "*.*" is tried
    // again as "*" and matches, so "*.*" really means all files.
    bool anyExtension = pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0;
    if (anyExtension && lower.find('.') == std::string::npos &&
        WildcardMatch(lower, pattern.substr(0, pattern.size() - 2)))
      return true;
  }
  return false;
}

std::optional<std::vector<std::string>> ListFolderFiles(const std::string& folder,
                                                        const std::vector<std::string>& patterns) {
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? "/" : folder, ec);
  // Only a folder that cannot be opened gives no result. An error later on ends the loop and
  // returns the names read so far.
  if (ec) return std::nullopt;
  std::vector<std::string> names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    // The entry's type comes with the listing; only links need a look at their target.
    std::error_code statError;
    fs::file_status status = it->symlink_status(statError);
    // A link is judged by its target: one to a file is listed, one to a folder is left out below.
    if (!statError && fs::is_symlink(status)) status = it->status(statError);
    // A link whose target is gone stays in the listing: it counts among the hidden files.
    bool broken = statError || !fs::exists(status);
    if (!broken && !fs::is_regular_file(status)) continue;
    std::string name = it->path().filename().string();
    if (IsOwnTemporaryFile(name)) continue;  // a save in progress, or the left-over of one
    if (!name.empty() && MatchesPatterns(name, patterns)) names.push_back(std::move(name));
  }
  // Directory order is arbitrary. The exact text breaks ties, so "A.txt" and "a.txt" always come
  // in the same order.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string la = LowerCase(a), lb = LowerCase(b);
    return la != lb ? la < lb : a < b;
  });
  return names;
}

std::string ItemDisplayName(const std::string& path) {
  std::string ext = ExtensionOfPath(path);
  std::string name = FileNameOfPath(path);
  if (!ext.empty() && ext[0] == '{') {
    // Cuts a braced extension off, so "Panel.{id}" is shown as "Panel".
    size_t brace = name.rfind(".{");
    if (brace != std::string::npos) name = name.substr(0, brace);
  } else if (ext == "lnk" || ext == "url") {
    name = name.substr(0, name.rfind('.'));
  }
  return DisplayName(name);
}

bool IconPerFile(const std::string& ext) { return ext == "exe" || ext == "ico" || ext == "lnk"; }

std::string IconCacheKey(const std::string& path) {
  std::string ext = ExtensionOfPath(path);
  // "/www/a.css" and "/www/b.css" share the key "css", while "/www/run.exe" has its own path as
  // key, because its picture may differ from that of other programs.
  return IconPerFile(ext) ? path : ext;
}

std::string FileTypeName(const std::string& ext) {
  // Two steps: the entry for ".ext" names a class, and the default value of that class is the
  // description. If either is missing, "css" becomes "CSS File".
  std::string typeClass = ext.empty() ? std::string() : RegReadString(RegRoot::ClassesRoot, "." + ext, "");
  std::string name = typeClass.empty() ? std::string() : RegReadString(RegRoot::ClassesRoot, typeClass, "");
  if (!name.empty()) return name;
  return ext.empty() ? "File" : UpperCase(ext) + " File";
}

std::string DateTimeText(std::time_t when) {
  std::tm local{};
  if (!localtime_r(&when, &local)) return {};
  char text[32];
  // With the year first and fixed widths, text order is time order. The file list depends on this,
  // since it sorts its date columns as text.
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::optional<std::time_t> ParseDateTimeText(const std::string& text) { return ParseUploadTime(text); }

std::string PublishedText(const SentRecord* record) {
  if (!record || (record->published.empty() && record->sentUtc == 0)) return "Never";
  // The recorded UTC time wins over the text. A text that parses is written in the same form as
  // the other dates; one that does not is shown as it stands, cut to 255 characters.
  if (record->sentUtc > 0) return DateTimeText(static_cast<std::time_t>(record->sentUtc));
  auto when = ParseDateTimeText(record->published);
  return when ? DateTimeText(*when) : FirstCharacters(record->published, 255);
}

bool ChangedSincePublished(const FileStamp& now, const SentRecord* record) {
  // Every state other than Changed counts as not changed, so such a page keeps its plain picture.
  return StateSinceSent(now, record) == PublishState::Changed;
}

UploadTimes::Seen UploadTimes::Look(const std::string& path) {
  struct stat st {};
  // A missing file gives an empty look, so one that is still missing next time counts as
  // unchanged.
  if (::stat(path.c_str(), &st) != 0) return {};
  return {static_cast<int64_t>(st.st_size), static_cast<int64_t>(st.st_mtim.tv_sec),
          static_cast<int64_t>(st.st_mtim.tv_nsec), static_cast<int64_t>(st.st_ino)};
}

bool UploadTimes::Load(const std::string& file) {
  // Both files are looked at before they are read. A write that comes in between then differs from
  // the stored look, and the next Load reads again.
  Seen record = Look(file), journal = Look(UploadJournalPath(file));
  // False means that the records in memory are still current, not that loading failed.
  if (loaded_ && file == file_ && record == record_ && journal == journal_) return false;
  // The publisher's own reader: keys that hold "=", stamps, and the journal of a run not
  // yet folded.
  records_ = ReadSentRecords(file);
  file_ = file;
  record_ = record;
  journal_ = journal;
  loaded_ = true;
  return true;
}

const SentRecord* UploadTimes::Find(const std::string& path) const {
  auto it = records_.find(path);
  // The pointer leads into records_ and must not be kept beyond the next Load that reads the files
  // anew.
  return it == records_.end() ? nullptr : &it->second;
}

std::string LoadedStatusText(const std::string& folder, int count, int hidden) {
  std::string text = StripTrailingBackslash(folder) + "  " + std::to_string(count) + " Object(s)";
  // 10 rows and 2 hidden end in "10 Object(s)   2 Hidden"; with none hidden the second part is
  // left out.
  if (hidden != 0) text += "   " + std::to_string(hidden) + " Hidden";
  return text;
}

bool OpensInEditor(const std::string& ext, const std::string& associations, bool htmlImage) {
  // Files shown with a page picture need no entry in the associations.
  if (htmlImage) return true;
  return associations.find("." + LowerCase(ext)) != std::string::npos;
}
