#pragma once
#include <optional>
#include <string>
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
  };
  Section* Find(const std::string& section);
  const Section* Find(const std::string& section) const;

  std::vector<Section> sections_;  // the first one, named "", holds lines before any header
};

// The value of `key` in `section` of the profile file, at most 255 characters; empty
// when the file, the section or the key is absent.
std::string IniRead(const std::string& section, const std::string& key, const std::string& path);

// Sets `key` in `section` to `value`; without a value the key is removed, without a
// key the whole section. The file is created when missing and replaced atomically.
// False when the file could not be written.
bool IniWrite(const std::string& section, const std::optional<std::string>& key,
              const std::optional<std::string>& value, const std::string& path);

// The whole profile file as read now (through the same cache as IniRead).
IniFile IniLoad(const std::string& path);
