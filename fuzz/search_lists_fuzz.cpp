// SPDX-License-Identifier: GPL-3.0-or-later
// The search lists find.mru and replace.mru, any bytes:
//   - every entry is valid UTF-8 (the file may be Windows-1252), trimmed, not empty and
//     at most kMaxListEntry characters;
//   - a list saved and read again is the same list;
//   - a file that could not be read to its end (a NUL byte ends the reading) is never
//     written over: what lies behind the NUL stays.
#include "editor/find/search_lists.h"
#include "fuzz/fuzz_support.h"
#include "shared/string_ops.h"
#include "shared/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes = FuzzText(data, size);
  const std::string file = ScratchPath("find.mru");
  WriteScratchFile(file, bytes);
  std::vector<std::string> list = LoadTextList(file);
  for (const std::string& entry : list) {
    FUZZ_CHECK(IsValidUtf8(entry), entry);
    FUZZ_CHECK(!entry.empty() && entry == Trim(entry, " \t\r"), entry);
    FUZZ_CHECK(FirstCharacters(entry, kMaxListEntry) == entry, entry);
  }
  if (bytes.find('\0') != std::string::npos) {
    FUZZ_CHECK(!SaveTextList(file, list) && ReadScratchFile(file) == bytes, bytes);
    return 0;
  }
  FUZZ_CHECK(SaveTextList(file, list), bytes);
  FUZZ_CHECK(LoadTextList(file) == list, bytes);
  return 0;
}
