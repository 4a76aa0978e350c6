// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// A profile file: "[section]" lines, then "key=value" lines, written with CR LF.
// Sections and keys are found ignoring letter case; lines the reader does not
// understand (comments, stray text) are kept as they were when the file is written.
class IniFile {
 public:
  static IniFile Parse(const std::string& text);
  std::string Serialize() const;

  // The value with surrounding blanks and one pair of enclosing quotes removed.
  std::optional<std::string> Get(const std::string& section, const std::string& key) const;
  void Set(const std::string& section, const std::string& key, const std::string& value);
  void Remove(const std::string& section, const std::string& key);
  void RemoveSection(const std::string& section);

  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(const std::string& section) const;
  // Every key and value of a section in file order (one pass, for large record files).
  std::vector<std::pair<std::string, std::string>> Entries(const std::string& section) const;

 private:
  struct Line {
    std::string raw;   // the line as read, for lines that are not key lines
    std::string key;   // empty for other lines
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Line> lines;
    // Lower-case key to the line of its first occurrence, for sections of many lines
    // (a few keys are found quicker by looking); made at the first look-up, so that a
    // file that is only read through (Entries) never pays for it, and rebuilt when
    // lines move.
    mutable std::unordered_map<std::string, size_t> keys;
    mutable bool indexed = false;
    // Keeps an index up to date after a line was put in at `line`.
    void Added(size_t line);
    void Reindex() const;
    const Line* FindKey(const std::string& key) const;
    Line* FindKey(const std::string& key);
  };
  Section* Find(const std::string& section);
  const Section* Find(const std::string& section) const;
  Section& Add(std::string name);
  void Reindex();

  // Lookups go through indexes so that a file of many thousand sections (custom tags)
  // or keys (the upload record) is read and written in time linear in its size.
  std::vector<Section> sections_;  // the first one, named "", holds lines before any header
  std::unordered_map<std::string, size_t> index_;  // lower-case name to its first section
};

// `text` as a value to write so that the reader gives it back as it is: the reader trims
// blanks around a value and drops one pair of enclosing quotes, so a text starting or
// ending with a blank, or enclosed in quotes itself, is written inside one more pair.
std::string IniQuoted(const std::string& text);

// The value of `key` in `section` of the profile file, at most 255 characters; empty
// when the file, the section or the key is absent.
std::string IniRead(const std::string& section, const std::string& key, const std::string& path);

// Sets `key` in `section` to `value`; without a value the key is removed, without a
// key the whole section. The file is created when missing and replaced atomically.
// False when the file could not be written, or could not be read whole beforehand.
bool IniWrite(const std::string& section, const std::optional<std::string>& key,
              const std::optional<std::string>& value, const std::string& path);

// The whole profile file as read now (through the same cache as IniRead). `readable` is
// false when something stands at `path` that could not be read whole (a damaged disk, no
// permission, not a regular file): a writer must not replace what it could not read.
IniFile IniLoad(const std::string& path, bool* readable = nullptr);
