// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/ini_file.h"

#include "shared/atomic_write.h"
#include "shared/file_read.h"
#include "shared/string_ops.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace {

// Parses profile text into sections of lines, looks up and edits keys in them, and writes the
// result back. IniRead, IniWrite and, for files that are not large, IniLoad take one mutex and get
// the parsed file from LoadLocked, which keeps it while the file's stat data stay the same.
// Look-ups go through lower-case indexes holding positions, one for sections and one inside each
// long section, so an edit that moves lines or sections must bring the index up to date. IniWrite
// edits a copy, drops the cached entry and replaces the file.
constexpr const char* kBlanks = " \t";

}  // namespace

namespace {

// Fewer lines than this are searched line by line.
constexpr size_t kIndexFrom = 16;

std::string_view TrimmedView(std::string_view s) {
  size_t b = s.find_first_not_of(kBlanks);
  // A text of blanks only ends here; otherwise the result is a view into the caller's text and
  // lives no longer than that.
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(kBlanks) - b + 1);
}

}  // namespace

void IniFile::Section::Added(size_t line) {
  // Without an index there is nothing to maintain; FindKey builds one when it needs it. Set puts a
  // line in only before trailing blank ones, so its calls need one new entry and no rebuild.
  if (!indexed) return;
  // Lines after it that hold no key have no place in the index to move.
  bool keysAfter = false;
  for (size_t i = line + 1; i < lines.size() && !keysAfter; ++i) keysAfter = !lines[i].key.empty();
  if (keysAfter) Reindex();
  else if (!lines[line].key.empty()) keys.try_emplace(LowerCase(lines[line].key), line);
}

void IniFile::Section::Reindex() const {
  keys.clear();
  indexed = true;
  keys.reserve(lines.size());
  // Positions are stored, not pointers, since lines may be reallocated. try_emplace keeps the
  // first of several equal keys, the same one the line-by-line search finds.
  for (size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].key.empty()) keys.try_emplace(LowerCase(lines[i].key), i);
}

const IniFile::Line* IniFile::Section::FindKey(const std::string& key) const {
  // A section of 16 lines is still searched directly, one of 17 gets an index. This changes the
  // object in a const call, so threads sharing an IniFile need a lock even for reading; IniRead
  // holds the cache lock.
  if (!indexed && lines.size() > kIndexFrom) Reindex();
  if (!indexed) {
    for (const Line& line : lines)
      if (!line.key.empty() && EqualsIgnoreCase(line.key, key)) return &line;
    return nullptr;
  }
  auto it = keys.find(LowerCase(key));
  return it == keys.end() ? nullptr : &lines[it->second];
}

IniFile::Line* IniFile::Section::FindKey(const std::string& key) {
  return const_cast<Line*>(static_cast<const Section*>(this)->FindKey(key));
}

IniFile::Section& IniFile::Add(std::string name) {
  // Slot 0 is reserved for lines before any header, and a default-made IniFile does not have it
  // yet. Without it the first named section would land there and be written without its header.
  if (sections_.empty()) sections_.push_back({});
  // The size before the push is the new section's position. A repeated header gets its own
  // section, but the index keeps pointing to the first.
  index_.try_emplace(LowerCase(name), sections_.size());
  sections_.push_back({std::move(name), {}, {}, false});
  return sections_.back();
}

void IniFile::Reindex() {
  index_.clear();
  // Starts at 1 so that the nameless head section cannot be found, changed or removed by name.
  for (size_t i = 1; i < sections_.size(); ++i) index_.try_emplace(LowerCase(sections_[i].name), i);
}

IniFile IniFile::Parse(const std::string& text) {
  IniFile ini;
  ini.sections_.push_back({});
  std::string_view all(text);
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    std::string_view raw = all.substr(start, end - start);
    start = end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string_view trimmed = TrimmedView(raw);
    // "[ Main ]" gives the name "Main". A line with "[" but no "]" falls through and is treated
    // like any other line.
    if (trimmed.size() >= 2 && trimmed.front() == '[') {
      size_t close = trimmed.find(']');
      if (close != std::string_view::npos) {
        ini.Add(std::string(TrimmedView(trimmed.substr(1, close - 1))));
        continue;
      }
    }
    Line line;
    size_t eq = trimmed.find('=');
    // The text is already trimmed, so an "=" beyond position 0 guarantees a key that is not empty.
    // The other methods rely on this: an empty key marks a line that is not a key line. "a = b =
    // c" splits at the first "=" into "a" and "b = c".
    if (!trimmed.empty() && trimmed[0] != ';' && eq != std::string_view::npos && eq > 0) {
      line.key = TrimmedView(trimmed.substr(0, eq));
      line.value = TrimmedView(trimmed.substr(eq + 1));
    } else {
      line.raw = raw;
    }
    ini.sections_.back().lines.push_back(std::move(line));
  }
  return ini;
}

std::string IniFile::Serialize() const {
  std::string out;
  for (size_t i = 0; i < sections_.size(); ++i) {
    const auto& section = sections_[i];
    // The head section gets no header line. Key lines are put together anew, so "a = 1" is written
    // as "a=1", while other lines go out as read.
    if (i > 0) out += "[" + section.name + "]\r\n";
    for (const auto& line : section.lines)
      out += (line.key.empty() ? line.raw : line.key + "=" + line.value) + "\r\n";
  }
  return out;
}

IniFile::Section* IniFile::Find(const std::string& section) {
  auto it = index_.find(LowerCase(section));
  return it == index_.end() ? nullptr : &sections_[it->second];
}

const IniFile::Section* IniFile::Find(const std::string& section) const {
  return const_cast<IniFile*>(this)->Find(section);
}

namespace {

// A value with one pair of enclosing quotes removed.
std::string Unquoted(const std::string& v) {
  // The length test keeps a lone quote character from counting as both ends of a pair.
  if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
    return v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

std::string IniQuoted(const std::string& text) {
  if (text.empty()) return text;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  // Asking Unquoted itself keeps writer and reader in agreement: "x" with its quotes is wrapped
  // once more, and reading takes off only the outer pair.
  bool quoted = Unquoted(text).size() != text.size();
  if (blank(text.front()) || blank(text.back()) || quoted) return std::string(1, '"').append(text).append(1, '"');
  return text;
}

std::optional<std::string> IniFile::Get(const std::string& section, const std::string& key) const {
  const Section* s = Find(section);
  if (!s) return std::nullopt;
  if (const Line* line = s->FindKey(key)) return Unquoted(line->value);
  // A missing key gives nullopt, whereas a key with nothing after the "=" gives an empty string.
  return std::nullopt;
}

void IniFile::Set(const std::string& section, const std::string& key, const std::string& value) {
  Section* s = Find(section);
  if (!s) s = &Add(section);
  if (Line* line = s->FindKey(key)) {
    // The value is stored as given, without quoting; a text whose outer blanks or quotes matter
    // has to pass through IniQuoted first. The key keeps its place and spelling.
    line->value = value;
    return;
  }
  // A new key goes after the section's last key, before trailing blank lines: it is
  // added at the end and moved before them, which moves only those blank lines.
  size_t at = s->lines.size();
  while (at > 0 && s->lines[at - 1].key.empty() && Trim(s->lines[at - 1].raw, kBlanks).empty()) --at;
  s->lines.push_back(Line{{}, key, value});
  std::rotate(s->lines.begin() + static_cast<long>(at), s->lines.end() - 1, s->lines.end());
  s->Added(at);
}

void IniFile::Remove(const std::string& section, const std::string& key) {
  Section* s = Find(section);
  if (!s) return;
  // Removes each line with this key, not just the first, so that a later duplicate does not come
  // to light as the new value.
  std::erase_if(s->lines, [&](const Line& l) { return !l.key.empty() && EqualsIgnoreCase(l.key, key); });
  if (s->indexed) s->Reindex();
}

void IniFile::RemoveSection(const std::string& section) {
  auto it = index_.find(LowerCase(section));
  if (it == index_.end()) return;
  sections_.erase(sections_.begin() + static_cast<long>(it->second));
  // Erasing shifted the later sections down by one, so their stored positions are stale until this
  // rebuild.
  Reindex();
}

std::vector<std::string> IniFile::Sections() const {
  std::vector<std::string> names;
  for (size_t i = 1; i < sections_.size(); ++i) names.push_back(sections_[i].name);
  return names;
}

std::vector<std::string> IniFile::Keys(const std::string& section) const {
  std::vector<std::string> keys;
  if (const Section* s = Find(section))
    for (const auto& line : s->lines)
      if (!line.key.empty()) keys.push_back(line.key);
  return keys;
}

std::vector<std::pair<std::string, std::string>> IniFile::Entries(const std::string& section) const {
  std::vector<std::pair<std::string, std::string>> entries;
  if (const Section* s = Find(section))
    for (const auto& line : s->lines)
      if (!line.key.empty()) entries.emplace_back(line.key, Unquoted(line.value));
  return entries;
}

namespace {

// Parsed profile files, kept while the file on disk is unchanged, so that callers
// reading many keys one by one (the upload record, custom tags) do not parse each time.
struct CachedIni {
  struct timespec mtime {};
  // No real file has this size, so an entry not yet filled in matches nothing.
  off_t size = -1;
  ino_t inode = 0;
  IniFile ini;
};

std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}

std::map<std::string, CachedIni>& Cache() {
  static std::map<std::string, CachedIni> cache;
  return cache;
}

bool SameFile(const CachedIni& c, const struct stat& st) {
  // Inode and nanoseconds are compared too, which catches a file replaced by another of equal size
  // within the same second.
  return c.size == st.st_size && c.inode == st.st_ino && c.mtime.tv_sec == st.st_mtim.tv_sec &&
         c.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

// Requires the cache lock.
const IniFile& LoadLocked(const std::string& path, bool& readable) {
  static const IniFile empty;
  struct stat st {};
  readable = true;
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    Cache().erase(path);
    // When nothing stands at the path, readable stays true, and IniWrite may go on to create the
    // file from the empty contents.
    readable = !PathTaken(path);
    return empty;
  }
  auto it = Cache().find(path);
  if (it != Cache().end() && SameFile(it->second, st)) return it->second.ini;
  std::string text;
  if (ReadRegularFile(path, text) != ReadResult::Whole) {
    Cache().erase(path);
    readable = false;
    return empty;
  }
  // The stat data were taken before the reading. If the file changes in between, the entry carries
  // the older data and the next call reads again.
  CachedIni entry{st.st_mtim, st.st_size, st.st_ino, IniFile::Parse(text)};
  // Keeps the cache small by dropping everything once more than 32 files are held. References
  // returned earlier die with it, so callers must copy what they need before giving up the lock.
  if (Cache().size() > 32) Cache().clear();
  return (Cache()[path] = std::move(entry)).ini;
}

// Files this large are read whole once by their callers, not key by key: keeping them
// would double their memory, and copying them out of the cache cost more than parsing.
constexpr off_t kCachedUpTo = 4 << 20;

bool Large(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > kCachedUpTo;
}

}  // namespace

IniFile IniLoad(const std::string& path, bool* readable) {
  // Large files take neither the lock nor the cache; each call parses the file afresh.
  if (Large(path)) {
    std::string text;
    bool whole = ReadRegularFile(path, text) == ReadResult::Whole;
    if (readable) *readable = whole;
    return whole ? IniFile::Parse(text) : IniFile::Parse("");
  }
  std::lock_guard lock(CacheMutex());
  bool whole = true;
  // A copy, so the caller can use and change it after the lock is released without touching the
  // cached one.
  IniFile ini = LoadLocked(path, whole);
  if (readable) *readable = whole;
  return ini;
}

std::string IniRead(const std::string& section, const std::string& key, const std::string& path) {
  std::lock_guard lock(CacheMutex());
  bool readable = true;
  // Get runs on the cached object itself, so a key index it builds is still there for the next
  // read.
  auto value = LoadLocked(path, readable).Get(section, key);
  return value ? FirstCharacters(*value, 255) : std::string();
}

bool IniWrite(const std::string& section, const std::optional<std::string>& key,
              const std::optional<std::string>& value, const std::string& path) {
  std::lock_guard lock(CacheMutex());
  bool readable = true;
  // The lock is held from this load to the write at the end, so two writers in this process cannot
  // overwrite each other's change.
  IniFile ini = LoadLocked(path, readable);
  if (!readable) return false;
  if (!key) ini.RemoveSection(section);
  else if (!value) ini.Remove(section, *key);
  else ini.Set(section, *key, *value);
  // Dropped before writing, so that the next read takes what is really on disk, whether or not the
  // write succeeds.
  Cache().erase(path);
  return AtomicWriteFile(path, ini.Serialize());
}
