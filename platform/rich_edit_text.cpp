/*
 * Turns line ends into single LFs and picks cut points for handling long text in slices.
 */
#include "platform/rich_edit_text.h"

std::string NormalizeLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

size_t SliceEnd(std::string_view text, size_t from, size_t size) {
  size_t end = from + size;
  if (end >= text.size()) return text.size();
  size_t line = text.rfind('\n', end - 1);
  if (line != std::string_view::npos && line >= from + size / 2) return line + 1;
  while (end > from + 1 && ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80 || text[end - 1] == '\r')) --end;
  return end;
}
