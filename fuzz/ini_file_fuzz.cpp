// SPDX-License-Identifier: GPL-3.0-or-later
// The profile (INI) reader and writer on any text:
//   - what the writer makes of a parsed file reads back as the same file, and the writer
//     is then stable: Serialize(Parse(Serialize(Parse(x)))) == Serialize(Parse(x));
//   - every section, key and value found reads the same after that round trip;
//   - a value set under a plain key comes back as it was set, and a removed key is gone.
#include "fuzz/fuzz_support.h"
#include "shared/ini_file.h"
#include "shared/string_ops.h"

namespace {

void SameContent(const IniFile& a, const IniFile& b, const std::string& shown) {
  FUZZ_CHECK(a.Sections() == b.Sections(), shown);
  std::vector<std::string> sections = a.Sections();
  sections.push_back("");
  for (const std::string& section : sections) {
    FUZZ_CHECK(a.Entries(section) == b.Entries(section), shown);
    for (const std::string& key : a.Keys(section)) FUZZ_CHECK(a.Get(section, key) == b.Get(section, key), shown);
  }
}

// A name the writer can put on a line of its own and the reader finds again.
bool PlainName(const std::string& name, bool section) {
  if (name.empty() || name != Trim(name, " \t")) return false;
  if (name.find_first_of(section ? "]\r\n" : "=\r\n") != std::string::npos) return false;
  return section || (name[0] != ';' && name[0] != '[');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> fields = FuzzFields(std::string_view(reinterpret_cast<const char*>(data), size), 4, true);
  const std::string& text = fields[3];
  IniFile ini = IniFile::Parse(text);
  std::string written = ini.Serialize();
  IniFile again = IniFile::Parse(written);
  SameContent(ini, again, text);
  FUZZ_CHECK(again.Serialize() == written, text);

  // The first three fields are a section, a key and a value to set.
  const std::string &section = fields[0], &key = fields[1], &value = fields[2];
  if (PlainName(section, true) && PlainName(key, false) && value.find_first_of("\r\n") == std::string::npos &&
      value == Trim(value, " \t")) {
    again.Set(section, key, value);
    IniFile set = IniFile::Parse(again.Serialize());
    std::string expected = value;
    if (expected.size() >= 2 && ((expected.front() == '"' && expected.back() == '"') ||
                                 (expected.front() == '\'' && expected.back() == '\'')))
      expected = expected.substr(1, expected.size() - 2);
    FUZZ_CHECK(set.Get(section, key) == expected, text);
    set.Remove(section, key);
    FUZZ_CHECK(!IniFile::Parse(set.Serialize()).Get(section, key), text);
  }
  return 0;
}
