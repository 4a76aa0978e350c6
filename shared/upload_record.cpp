// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/upload_record.h"

#include "shared/app_paths.h"
#include "shared/atomic_write.h"
#include "shared/string_ops.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// How often a long run folds its journal, so that the editor's list shows the dates of
// files sent so far.
constexpr std::chrono::seconds kFoldInterval{2};

bool SectionHeader(const std::string& line, std::string& name) {
  std::string t = Trim(line, " \t\r");
  size_t close = t.find(']');
  if (t.size() < 2 || t[0] != '[' || close == std::string::npos) return false;
  name = Trim(t.substr(1, close - 1), " \t");
  return true;
}

// A record line split at its last "=" (see the header); false for other lines.
bool RecordLine(const std::string& line, std::string& key, std::string& value) {
  std::string t = Trim(line, " \t\r");
  size_t eq = line.rfind('=');
  if (t.empty() || t[0] == ';' || t[0] == '[' || eq == std::string::npos || eq == 0) return false;
  key = line.substr(0, eq);
  value = Trim(line.substr(eq + 1), " \t\r");
  return true;
}

// The lines of a text without their LF (a CR before it stays with the line); an
// incomplete last line is dropped when `completeOnly`.
std::vector<std::string> Lines(const std::string& text, bool completeOnly) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      if (!completeOnly) lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

Entries JournalEntries(const std::string& text) {
  Entries entries;
  std::string key, value;
  for (const auto& line : Lines(text, true))
    if (RecordLine(line, key, value)) entries.emplace_back(key, value);
  return entries;
}

// The record's text with the entries set in its section "*" (added at the section's
// end, or in a new section), every other line as it was.
std::string MergedRecord(const std::string& text, const Entries& entries) {
  std::vector<std::string> lines = Lines(text, false);
  size_t begin = lines.size(), end = lines.size();
  std::string name;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!SectionHeader(lines[i], name)) continue;
    if (begin == lines.size() && name == "*") begin = i;
    else if (begin < lines.size()) {
      end = i;
      break;
    }
  }
  std::unordered_map<std::string, size_t> lineOf;
  std::string key, value;
  if (begin < lines.size())
    for (size_t i = begin + 1; i < end; ++i)
      if (RecordLine(lines[i], key, value)) lineOf.emplace(key, i);
  std::vector<std::string> added;
  std::unordered_map<std::string, size_t> addedAt;
  for (const auto& [path, time] : entries) {
    std::string line = path + "=" + time + "\r";
    if (auto it = lineOf.find(path); it != lineOf.end()) {
      lines[it->second] = line;
    } else if (auto at = addedAt.find(path); at != addedAt.end()) {
      added[at->second] = line;
    } else {
      addedAt.emplace(path, added.size());
      added.push_back(line);
    }
  }
  if (begin == lines.size()) {
    lines.push_back("[*]\r");
    lines.insert(lines.end(), added.begin(), added.end());
  } else {
    // After the section's last line that holds something, before blank lines that part it
    // from the next one.
    size_t at = end;
    while (at > begin + 1 && Trim(lines[at - 1], " \t\r").empty()) --at;
    lines.insert(lines.begin() + static_cast<long>(at), added.begin(), added.end());
  }
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[65536];
  ssize_t n;
  while ((n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0)
    text.append(buffer, static_cast<size_t>(n));
  return text;
}

// The whole file, empty when it is missing or no regular file.
std::string ReadFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  struct stat st {};
  std::string text = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ReadAll(fd) : std::string();
  ::close(fd);
  return text;
}

}  // namespace

std::string UploadTimeText(std::chrono::system_clock::time_point when) {
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

std::optional<std::time_t> ParseUploadTime(const std::string& text) {
  std::tm t{};
  char separator = 0;
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &t.tm_year, &t.tm_mon, &t.tm_mday, &separator, &t.tm_hour,
                  &t.tm_min, &t.tm_sec, &consumed) != 7)
    return std::nullopt;
  if ((separator != 'T' && separator != ' ') || static_cast<size_t>(consumed) != Trim(text, " ").size())
    return std::nullopt;
  if (t.tm_mon < 1 || t.tm_mon > 12 || t.tm_mday < 1 || t.tm_mday > 31 || t.tm_hour > 23 || t.tm_min > 59 ||
      t.tm_sec > 60)
    return std::nullopt;
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  t.tm_isdst = -1;
  std::time_t when = std::mktime(&t);
  if (when == static_cast<std::time_t>(-1)) return std::nullopt;
  return when;
}

bool ChangedSinceUpload(std::time_t modified, const std::string& recorded) {
  auto uploaded = ParseUploadTime(recorded);
  return uploaded && modified > *uploaded;
}

std::string UploadRecordPath() { return DataFile("files.dat"); }

std::string UploadJournalPath(const std::string& recordFile) { return recordFile + ".journal"; }

std::unordered_map<std::string, std::string> ReadUploadRecord(const std::string& recordFile) {
  std::unordered_map<std::string, std::string> times;
  bool inRecord = false;
  std::string name, key, value;
  for (const auto& line : Lines(ReadFile(recordFile), false)) {
    if (SectionHeader(line, name)) inRecord = name == "*";
    else if (inRecord && RecordLine(line, key, value)) times.emplace(key, value);
  }
  for (auto& [path, time] : JournalEntries(ReadFile(UploadJournalPath(recordFile)))) times[path] = time;
  return times;
}

bool FoldUploadJournal(const std::string& recordFile) {
  int fd = ::open(UploadJournalPath(recordFile).c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT;
  // Appends of other publishers wait while the journal is read and emptied.
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  std::string journal = ReadAll(fd);
  Entries entries = JournalEntries(journal);
  bool ok = entries.empty() || AtomicWriteFile(recordFile, MergedRecord(ReadFile(recordFile), entries));
  // Once the record holds them the entries go; a torn last line of a killed writer too.
  if (ok && !journal.empty()) ok = ::ftruncate(fd, 0) == 0;
  ::flock(fd, LOCK_UN);
  ::close(fd);
  return ok;
}

UploadRecord::UploadRecord(std::string recordFile)
    : file_(std::move(recordFile)), lastFold_(std::chrono::steady_clock::now()) {
  FoldUploadJournal(file_);
}

UploadRecord::~UploadRecord() {
  if (journal_ >= 0) ::close(journal_);
  FoldUploadJournal(file_);
}

void UploadRecord::Add(const std::string& localPath) {
  // A line break would split the line; such names are never sent.
  if (localPath.find_first_of("\r\n") != std::string::npos) return;
  if (journal_ < 0) journal_ = ::open(UploadJournalPath(file_).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (journal_ < 0) return;
  std::string line = localPath + "=" + UploadTimeText(std::chrono::system_clock::now()) + "\r\n";
  // One write of the whole line: a fold that empties the journal waits for it.
  while (::flock(journal_, LOCK_SH) != 0 && errno == EINTR) {
  }
  const char* p = line.data();
  size_t left = line.size();
  while (left > 0) {
    ssize_t n = ::write(journal_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
    left -= static_cast<size_t>(n);
  }
  ::flock(journal_, LOCK_UN);
  if (std::chrono::steady_clock::now() - lastFold_ >= kFoldInterval) {
    FoldUploadJournal(file_);
    lastFold_ = std::chrono::steady_clock::now();
  }
}
