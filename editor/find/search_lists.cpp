#include "editor/find/search_lists.h"

#include "shared/atomic_write.h"
#include "shared/string_ops.h"
#include "shared/text_file.h"

#include <algorithm>

std::vector<std::string> LoadTextList(const std::string& path) {
  std::vector<std::string> list;
  std::string text = ReadTextFile(path);
  if (text == kReadError) return list;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = Trim(text.substr(start, end - start), " \t\r");
    if (!line.empty()) list.push_back(line);
    start = end + 1;
  }
  return list;
}

bool SaveTextList(const std::string& path, const std::vector<std::string>& list) {
  std::string text;
  for (const auto& entry : list) text += entry + "\r\n";
  return AtomicWriteFile(path, text);
}

void AddToTextList(std::vector<std::string>& list, const std::string& text) {
  if (text.empty()) return;
  bool known = std::any_of(list.begin(), list.end(), [&](const std::string& e) { return EqualsIgnoreCase(e, text); });
  if (!known) list.push_back(text);
}
