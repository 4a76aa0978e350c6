// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find/search_lists.h"

#include "shared/atomic_write.h"
#include "shared/file_read.h"
#include "shared/string_ops.h"
#include "shared/text_file.h"

#include <algorithm>

namespace {

// The bytes of the list file up to its end or to what ended the reading (a NUL byte, a
// read error); false when the reading did not reach the end.
bool ReadListBytes(const std::string& path, std::string& bytes) {
  ReadResult read = ReadRegularFile(path, bytes);
  size_t nul = bytes.find('\0');
  if (nul != std::string::npos) bytes.resize(nul);
  return read == ReadResult::Whole && nul == std::string::npos;
}

}  // namespace

std::vector<std::string> LoadTextList(const std::string& path) {
  std::vector<std::string> list;
  std::string text;
  if (!ReadListBytes(path, text)) {
    // Only the lines finished before the reading stopped count.
    size_t lastBreak = text.find_last_of('\n');
    text.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
  }
  if (!IsValidUtf8(text)) text = Windows1252ToUtf8(text);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line(text.data() + start, end - start);
    // A line longer than anyone types (a pasted page) comes back cut, so that the
    // dialog stays quick and within the screen.
    if (line.size() > kMaxListEntry * 4) line = line.substr(0, kMaxListEntry * 4);
    std::string entry = Trim(FirstCharacters(std::string(line), kMaxListEntry), " \t\r");
    if (!entry.empty()) list.push_back(std::move(entry));
    start = end + 1;
  }
  return list;
}

bool SaveTextList(const std::string& path, const std::vector<std::string>& list) {
  // A file that could not be read to its end keeps what the reading did not reach.
  std::string old;
  if (PathTaken(path) && !ReadListBytes(path, old)) return false;
  std::string text;
  for (const auto& entry : list) text += entry + "\r\n";
  return AtomicWriteFile(path, text);
}

void AddToTextList(std::vector<std::string>& list, const std::string& text) {
  if (text.empty()) return;
  bool known = std::any_of(list.begin(), list.end(), [&](const std::string& e) { return EqualsIgnoreCase(e, text); });
  if (!known) list.push_back(text);
}
