// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/file_system.h"

#include "shared/atomic_write.h"
#include "shared/ini_file.h"
#include "shared/paths.h"
#include "shared/prompter.h"
#include "shared/string_ops.h"
#include "shared/text_file.h"
#include "shared/translation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numeric>

namespace fs = std::filesystem;

// Looks up, creates and names files and folders, and turns paths, names and sizes into text for
// lists and links. DirectoryExists wants search permission as well as a folder, and NewFileName
// asks it before looking for a free name. ListSubfolders passes what it finds to SortTexts,
// DisplayName leaves the recasing to TitleCaseWords, and FormatSize leaves the digit groups to
// Grouped. The only state kept between calls is the file name remembered in ProfileRead and,
// separately, in ProfileWrite.
bool DirectoryExists(const std::string& path) {
  if (path.empty()) return false;
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool ListSubfolders(const std::string& path, std::vector<std::string>& list, Prompter& prompter) {
  list.clear();
  std::error_code ec;
  // The error_code form reports an unreadable folder through ec, which leads to the message
  // instead of an exception. An empty path lists the root.
  fs::directory_iterator it(path.empty() ? "/" : path, ec);
  if (ec) {
    prompter.Ask({Tr("FileSystem", "Disk Not Ready!"), Tr("FileSystem", "Error"), Buttons::Ok, Icon::Critical, 0});
    return false;
  }
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::string name = it->path().filename().string();
    // Dot-folders are this desktop's hidden folders (.git, .cache), never part of a site.
    if (name.empty() || name[0] == '.') continue;
    std::error_code dirError;
    // Links to folders count as folders here, since is_directory follows them; an entry that
    // cannot be examined is left out.
    if (it->is_directory(dirError)) list.push_back(name);
  }
  if (list.empty()) return false;
  SortTexts(list);
  return true;
}

void SortTexts(std::vector<std::string>& list) {
  // Positions are sorted rather than the texts, so that the comparison can break ties by order of
  // arrival and each lower-case key is made once. {"b", "", "A", "a"} becomes {"a", "A", "b", ""}.
  std::vector<size_t> order(list.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<std::string> keys;
  keys.reserve(list.size());
  for (const auto& t : list) keys.push_back(LowerCase(t));
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    bool ea = list[a].empty(), eb = list[b].empty();
    if (ea != eb) return eb;
    if (keys[a] != keys[b]) return keys[a] < keys[b];
    return a > b;
  });
  std::vector<std::string> sorted;
  sorted.reserve(list.size());
  // The texts may be moved out only now, because the comparison above still reads list.
  for (size_t i : order) sorted.push_back(std::move(list[i]));
  list = std::move(sorted);
}

std::string TitleCaseWords(const std::string& text) {
  std::string lower = LowerCase(text);
  std::string out;
  size_t i = 0;
  while (i < lower.size()) {
    while (i < lower.size() && lower[i] == ' ') ++i;
    if (i >= lower.size()) break;
    size_t end = lower.find(' ', i);
    if (end == std::string::npos) end = lower.size();
    std::string word = lower.substr(i, end - i);
    // Only a first letter from a to z is raised; a word starting with a digit or another byte
    // stays in lower case.
    if (word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 'a' + 'A');
    if (!out.empty()) out += ' ';
    out += word;
    i = end;
  }
  return out;
}

std::string DisplayName(const std::string& name) {
  // "README.TXT" becomes "Readme.txt", while "ReadMe.txt" differs from its upper-case form and is
  // returned untouched.
  return name == UpperCase(name) ? TitleCaseWords(name) : name;
}

std::string MakeNewFolder(const std::string& path) {
  std::string folder = path.empty() || path.back() == '/' ? path : path + "/";
  for (int n = 0; n < 100000; ++n) {
    std::string name = n == 0 ? "New Folder" : "New Folder " + std::to_string(n);
    // mkdir is itself the test for a free name, so nothing can take the name between a check and
    // the creation. Only EEXIST leads on to the next number.
    if (::mkdir((folder + name).c_str(), 0755) == 0) return name;
    if (errno != EEXIST) return {};  // a read-only medium, a vanished folder: stop trying
  }
  return {};
}

std::string NewFileName(const std::string& path, const std::string& base, const std::string& ext) {
  // "htm" and ".htm" both give ".htm".
  std::string dotExt = !ext.empty() && ext[0] == '.' ? ext : "." + ext;
  std::string folder = path.empty() || path.back() == '/' ? path : path + "/";
  if (!DirectoryExists(folder)) return {};
  if (!fs::exists(folder + base + dotExt)) return base + dotExt;
  for (int n = 1; n < 100000; ++n) {
    std::string name = base + " " + std::to_string(n) + dotExt;
    if (fs::exists(folder + name)) continue;
    if (!AtomicWriteFile(folder + name, "\r\n")) return {};
    return name;
  }
  return {};
}

void CreateBlankFile(const std::string& path) { AtomicWriteFile(path, " \r\n"); }

int64_t FileLength(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  // stat succeeds without read permission on the file, so that is asked for separately; an
  // unreadable file counts as 0, the same as an empty one.
  if (::access(path.c_str(), R_OK) != 0) return 0;
  return static_cast<int64_t>(st.st_size);
}

namespace {

std::string Grouped(uint64_t whole, const std::string& separator) {
  std::string digits = std::to_string(whole);
  std::string out;
  int count = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    // Digits are put in from the right, and the separator goes in before the fourth, seventh and
    // so on: 1234567 gives "1,234,567". Inserting it as a whole string keeps a separator of
    // several bytes in order.
    if (count > 0 && count % 3 == 0) out.insert(0, separator);
    out.insert(out.begin(), *it);
    ++count;
  }
  return out;
}

}  // namespace

std::string FormatSize(int64_t count, int unit, const NumberSeparators& separators) {
  // Automatic choice looks at the unrounded count: 999 stays in bytes, 1000 gives "1 KB", and
  // 999999 is still kilobytes and rounds to "1,000 KB".
  if (unit == kSizeAutomatic)
    unit = count < 1000 ? kSizeBytes : count < 1000000 ? kSizeKilobytes : kSizeMegabytes;
  uint64_t n = count < 0 ? 0 : static_cast<uint64_t>(count);
  switch (unit) {
    case kSizeBytes:
      return (n == 0 ? std::string() : Grouped(n, separators.thousands)) + " bytes";
    case kSizeKilobytes: {
      float kb = static_cast<float>(n) / 1000.0f;
      return Grouped(static_cast<uint64_t>(std::llround(kb)), separators.thousands) + " KB";
    }
    case kSizeMegabytes: {
      float mb = static_cast<float>(n) / 1000000.0f;
      // Rounding to whole hundredths first lets a carry reach the megabytes. 1050000 gives 105,
      // hence 1 and "5", which needs the padding below to read "1.05 MB".
      auto hundredths = static_cast<uint64_t>(std::llround(static_cast<double>(mb) * 100.0));
      std::string cents = std::to_string(hundredths % 100);
      if (cents.size() < 2) cents.insert(0, "0");
      return Grouped(hundredths / 100, separators.thousands) + separators.decimal + cents + " MB";
    }
    default:
      return {};
  }
}

std::string LongPathOf(const std::string& path) { return path; }

std::string ProfileRead(const std::string& section, const std::string& key, const std::string& file) {
  static std::string remembered;
  if (!file.empty()) remembered = file;
  return IniRead(section, key, remembered);
}

void ProfileWrite(const std::string& section, const std::string& key, const std::string& value,
                  const std::string& file) {
  static std::string remembered;
  if (!file.empty()) remembered = file;
  // Until some call has named a file there is nowhere to write, and the call does nothing. A file
  // named only to ProfileRead does not count.
  if (!remembered.empty()) IniWrite(section, key, value, remembered);
}

namespace {

// The first component of `rest` and the rest after it.
std::string TakeComponent(std::string& rest) {
  size_t slash = rest.find('/');
  std::string part = rest.substr(0, slash);
  rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
  return part;
}

}  // namespace

std::string RelativeLink(const std::string& target, const std::string& from) {
  // Folders are compared exactly: on this file system "Web" and "web" are two folders.
  if (FolderOfPath(target) == FolderOfPath(from)) return FileNameOfPath(target);
  std::string t = !target.empty() && target[0] == '/' ? target.substr(1) : target;
  std::string f = !from.empty() && from[0] == '/' ? from.substr(1) : from;
  std::string keptT = t, keptF = f;
  while (!t.empty() || !f.empty()) {
    // The remainders are saved before TakeComponent eats into them, so after the break they still
    // begin with the first differing part. For "/site/img/a.gif" from "/site/pages/x.html" they
    // are "img/a.gif" and "pages/x.html".
    keptT = t;
    keptF = f;
    if (TakeComponent(t) != TakeComponent(f)) break;
  }
  // Each "/" left in the from part is one folder to climb out of: "pages/x.html" has one, so the
  // link is "../img/a.gif".
  std::string link = RepeatText(CountOccurrences(keptF, "/"), "../") + keptT;
  return link;
}

std::string TempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  // A TMPDIR that is set but empty is treated like one that is not set.
  std::string folder = tmp && *tmp ? tmp : "/tmp";
  return StripTrailingBackslash(folder);
}
