// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/upload_record.h"

#include "shared/app_paths.h"
#include "shared/atomic_write.h"
#include "shared/opened_for_sending.h"
#include "shared/string_ops.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string_view>
#include <vector>

namespace {

// Keys and values as views into the text they were read from.
using Entries = std::vector<std::pair<std::string_view, std::string_view>>;

constexpr std::string_view kTimes = "*";
constexpr std::string_view kStamps = "stamps";
constexpr std::string_view kJournalStamp = ";stamp ";
constexpr int kRecordMode = 0600;

// How often a long run folds its journal, so that the editor's list shows the dates of
// files sent so far.
constexpr std::chrono::seconds kFoldInterval{2};

// Time zones lie between 12 hours behind and 14 hours ahead of UTC.
constexpr std::time_t kWidestZoneDistance = 26 * 3600;

std::string_view Trimmed(std::string_view s, std::string_view chars = " \t\r") {
  size_t b = s.find_first_not_of(chars);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(chars) - b + 1);
}

bool SectionHeader(std::string_view line, std::string_view& name) {
  std::string_view t = Trimmed(line);
  size_t close = t.find(']');
  if (t.size() < 2 || t[0] != '[' || close == std::string_view::npos) return false;
  name = Trimmed(t.substr(1, close - 1), " \t");
  return true;
}

// A record line split at its last "=" (see the header); false for other lines.
bool RecordLine(std::string_view line, std::string_view& key, std::string_view& value) {
  std::string_view t = Trimmed(line);
  if (t.empty() || t[0] == ';' || t[0] == '[') return false;
  size_t eq = line.rfind('=');
  if (eq == std::string_view::npos || eq == 0) return false;
  key = line.substr(0, eq);
  value = Trimmed(line.substr(eq + 1));
  return true;
}

// Calls `line` for each line of the text without its LF (a CR before it stays with the
// line); an incomplete last line is passed over when `completeOnly`.
template <typename F>
void ForEachLine(std::string_view text, bool completeOnly, F&& line) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      if (!completeOnly) line(text.substr(start));
      return;
    }
    line(text.substr(start, end - start));
    start = end + 1;
  }
}

template <typename T>
bool Number(std::string_view& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc()) return false;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return true;
}

bool ParseStamp(std::string_view text, FileStamp& stamp, int64_t& sent) {
  std::string_view rest = text;
  if (!Number(rest, stamp.seconds) || rest.empty() || rest[0] != '.') return false;
  rest.remove_prefix(1);
  if (rest.size() < 9 || !Number(rest, stamp.nanoseconds) || stamp.nanoseconds < 0 || stamp.nanoseconds > 999999999)
    return false;
  if (rest.empty() || rest[0] != ' ') return false;
  rest.remove_prefix(1);
  if (!Number(rest, stamp.size) || stamp.size < 0 || rest.empty() || rest[0] != ' ') return false;
  rest.remove_prefix(1);
  return Number(rest, sent) && rest.empty();
}

std::string StampText(const FileStamp& stamp, int64_t sent) {
  char text[96];
  std::snprintf(text, sizeof text, "%lld.%09d %lld %lld", static_cast<long long>(stamp.seconds), stamp.nanoseconds,
                static_cast<long long>(stamp.size), static_cast<long long>(sent));
  return text;
}

void TakeStamp(SentRecords& records, std::string_view key, std::string_view value, bool newer) {
  FileStamp stamp;
  int64_t sent = 0;
  if (!ParseStamp(value, stamp, sent)) return;
  SentRecord& r = records[key];
  if (r.stamp && !newer) return;
  r.stamp = stamp;
  r.sentUtc = sent;
}

struct Journal {
  Entries times, stamps;
};

Journal JournalEntries(std::string_view text) {
  Journal journal;
  std::string_view key, value;
  ForEachLine(text, true, [&](std::string_view line) {
    if (line.substr(0, kJournalStamp.size()) == kJournalStamp) {
      if (RecordLine(line.substr(kJournalStamp.size()), key, value)) journal.stamps.emplace_back(key, value);
    } else if (RecordLine(line, key, value)) {
      journal.times.emplace_back(key, value);
    }
  });
  return journal;
}

// The record's text with the entries set in `section` (added at the section's end, or
// in a new section at the end of the file), every other line as it was.
std::string MergedSection(const std::string& text, std::string_view section, const Entries& entries) {
  if (entries.empty()) return text;
  std::vector<std::string_view> lines;
  ForEachLine(text, false, [&](std::string_view line) { lines.push_back(line); });
  size_t begin = lines.size(), end = lines.size();
  std::string_view name, key, value;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!SectionHeader(lines[i], name)) continue;
    if (begin == lines.size() && name == section) begin = i;
    else if (begin < lines.size()) {
      end = i;
      break;
    }
  }
  std::unordered_map<std::string_view, size_t> lineOf;
  if (begin < lines.size())
    for (size_t i = begin + 1; i < end; ++i)
      if (RecordLine(lines[i], key, value)) lineOf.emplace(key, i);
  std::vector<std::string> replaced(lines.size());  // new text of a line, where it changes
  std::vector<char> isReplaced(lines.size(), 0);
  std::vector<std::string> added;
  std::unordered_map<std::string_view, size_t> addedAt;
  for (const auto& [path, v] : entries) {
    std::string line = std::string(path) + "=" + std::string(v) + "\r";
    if (auto it = lineOf.find(path); it != lineOf.end()) {
      replaced[it->second] = std::move(line);
      isReplaced[it->second] = 1;
    } else if (auto at = addedAt.find(path); at != addedAt.end()) {
      added[at->second] = std::move(line);
    } else {
      addedAt.emplace(path, added.size());
      added.push_back(std::move(line));
    }
  }
  // After the section's last line that holds something, before blank lines that part it
  // from the next one; a missing section goes at the end.
  size_t at = lines.size();
  if (begin < lines.size()) {
    at = end;
    while (at > begin + 1 && Trimmed(lines[at - 1]).empty()) --at;
  }
  std::string out;
  out.reserve(text.size() + added.size() * 64 + 16);
  auto put = [&](std::string_view line) {
    out.append(line);
    out += '\n';
  };
  for (size_t i = 0; i <= lines.size(); ++i) {
    if (i == at) {
      if (begin == lines.size()) put("[" + std::string(section) + "]\r");
      for (const auto& line : added) put(line);
    }
    if (i < lines.size()) put(isReplaced[i] ? std::string_view(replaced[i]) : lines[i]);
  }
  return out;
}

std::string ReadAll(int fd) {
  std::string text;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) text.reserve(static_cast<size_t>(st.st_size));
  char buffer[1 << 16];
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

// Section "*" and section "stamps" of the record, then the journal over them. Of a key
// that the file holds twice the first line counts, as for every reader of profile
// files; the journal's lines are newer than the file's, and its later ones than its
// earlier ones.
template <typename Time, typename Stamp, typename Expect>
void ReadRecord(const std::string& recordFile, bool withStamps, Time&& time, Stamp&& stamp, Expect&& expect) {
  auto text = std::make_shared<const std::string>(ReadFile(recordFile));
  // A line of the record is some 60 bytes: room made at once saves growing the map
  // step by step, which costs more than the reading.
  expect(text->size() / 60, text);
  enum { kOther, kTimesSection, kStampsSection } in = kOther;
  std::string_view name, key, value;
  ForEachLine(*text, false, [&](std::string_view line) {
    // The same test of a section's line as the fold's, blanks before the bracket and all.
    if (SectionHeader(line, name)) {
      in = name == kTimes ? kTimesSection : withStamps && name == kStamps ? kStampsSection : kOther;
    } else if (in != kOther && RecordLine(line, key, value)) {
      if (in == kTimesSection) time(key, value, false);
      else stamp(key, value, false);
    }
  });
  auto journalText = std::make_shared<const std::string>(ReadFile(UploadJournalPath(recordFile)));
  if (journalText->empty()) return;
  expect(0, journalText);
  Journal journal = JournalEntries(*journalText);
  for (const auto& [k, v] : journal.times) time(k, v, true);
  if (withStamps)
    for (const auto& [k, v] : journal.stamps) stamp(k, v, true);
}

}  // namespace

FileStamp StampOf(const struct stat& st) {
  return {static_cast<int64_t>(st.st_mtim.tv_sec), static_cast<int32_t>(st.st_mtim.tv_nsec),
          static_cast<int64_t>(st.st_size)};
}

PublishState StateSinceSent(const FileStamp& now, const SentRecord* sent) {
  if (!sent || (sent->published.empty() && !sent->stamp)) return PublishState::NeverSent;
  if (sent->stamp) return *sent->stamp == now ? PublishState::Unchanged : PublishState::Changed;
  auto uploaded = ParseUploadTime(sent->published);
  if (!uploaded) return PublishState::Changed;
  return now.seconds > *uploaded - kWidestZoneDistance ? PublishState::Changed : PublishState::Unchanged;
}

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

std::string UploadRecordPath() { return DataFile("files.dat"); }

std::string UploadJournalPath(const std::string& recordFile) { return recordFile + ".journal"; }

SentRecords ReadSentRecords(const std::string& recordFile) {
  SentRecords records;
  ReadRecord(
      recordFile, true,
      [&](std::string_view key, std::string_view value, bool newer) {
        SentRecord& r = records[key];
        if (newer || r.published.empty()) r.published = value;
      },
      [&](std::string_view key, std::string_view value, bool newer) { TakeStamp(records, key, value, newer); },
      [&](size_t lines, const std::shared_ptr<const std::string>& text) {
        if (lines > 0) records.reserve(lines);
        records.texts.push_back(text);  // the keys are views into it
      });
  return records;
}

std::unordered_map<std::string, std::string> ReadUploadRecord(const std::string& recordFile) {
  std::unordered_map<std::string, std::string> times;
  ReadRecord(
      recordFile, false,
      [&](std::string_view key, std::string_view value, bool newer) {
        auto [it, fresh] = times.try_emplace(std::string(key), value);
        if (newer && !fresh) it->second = value;
      },
      [](std::string_view, std::string_view, bool) {},
      [&](size_t lines, const std::shared_ptr<const std::string>&) {
        if (lines > 0) times.reserve(lines);
      });
  return times;
}

bool FoldUploadJournal(const std::string& recordFile) {
  int fd = ::open(UploadJournalPath(recordFile).c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT;
  // Appends of other publishers wait while the journal is read and emptied.
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  std::string journal = ReadAll(fd);
  Journal entries = JournalEntries(journal);
  bool ok = true;
  if (!entries.times.empty() || !entries.stamps.empty()) {
    std::string text = MergedSection(MergedSection(ReadFile(recordFile), kTimes, entries.times), kStamps, entries.stamps);
    ok = AtomicWriteFile(recordFile, text, kRecordMode);
  }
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

void UploadRecord::Add(const std::string& localPath) { Add(localPath, TakeOpenedStamp(localPath)); }

void UploadRecord::Add(const std::string& localPath, const std::optional<FileStamp>& stamp) {
  // A line break would split the line; such names get no record (a sync over SFTP,
  // which can send them, sends them each time).
  if (localPath.find_first_of("\r\n") != std::string::npos) return;
  if (journal_ < 0) {
    journal_ = ::open(UploadJournalPath(file_).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, kRecordMode);
    // A journal an earlier version made keeps no wider permissions.
    if (journal_ >= 0) ::fchmod(journal_, kRecordMode);
  }
  if (journal_ < 0) return;
  auto sentAt = std::chrono::system_clock::now();
  std::string lines;
  if (stamp)
    lines = std::string(kJournalStamp) + localPath + "=" +
            StampText(*stamp, std::chrono::duration_cast<std::chrono::seconds>(sentAt.time_since_epoch()).count()) +
            "\r\n";
  lines += localPath + "=" + UploadTimeText(sentAt) + "\r\n";
  // One write of both lines: a fold that empties the journal waits for it, and a torn
  // write loses the time line first, never leaves a time without its stamp.
  while (::flock(journal_, LOCK_SH) != 0 && errno == EINTR) {
  }
  const char* p = lines.data();
  size_t left = lines.size();
  while (left > 0) {
    ssize_t n = ::write(journal_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
    left -= static_cast<size_t>(n);
  }
  ::flock(journal_, LOCK_UN);
  // A large record takes a while to fold: the run folds at most a tenth of its time.
  auto now = std::chrono::steady_clock::now();
  if (now - lastFold_ >= std::max<std::chrono::steady_clock::duration>(kFoldInterval, foldTook_ * 10)) {
    FoldUploadJournal(file_);
    lastFold_ = std::chrono::steady_clock::now();
    foldTook_ = lastFold_ - now;
  }
}
