// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/charset_declaration.h"

#include <vector>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (Lower(text[at + i]) != word[i]) return false;
  return true;
}

struct Attribute {
  std::string name;  // lower case
  std::string value;
};

// Reads one attribute of a tag from `at` on (as browsers do before they parse a page);
// nothing at the tag's end, `at` then after its ">" (or at the end of the text).
std::optional<Attribute> NextAttribute(std::string_view text, size_t& at) {
  while (at < text.size() && (IsBlank(text[at]) || text[at] == '/')) ++at;
  if (at >= text.size()) return std::nullopt;
  if (text[at] == '>') {
    ++at;
    return std::nullopt;
  }
  Attribute attribute;
  // A name may start with "="; it ends at a blank, "/", ">" or the "=" before its value.
  do {
    attribute.name += Lower(text[at++]);
  } while (at < text.size() && !IsBlank(text[at]) && text[at] != '/' && text[at] != '>' && text[at] != '=');
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (at >= text.size() || text[at] != '=') return attribute;
  ++at;
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (at >= text.size()) return attribute;
  if (text[at] == '"' || text[at] == '\'') {
    char quote = text[at++];
    size_t end = text.find(quote, at);
    if (end == std::string_view::npos) {  // cut off: no attribute, as browsers read it
      at = text.size();
      return std::nullopt;
    }
    attribute.value = std::string(text.substr(at, end - at));
    at = end + 1;
    return attribute;
  }
  while (at < text.size() && !IsBlank(text[at]) && text[at] != '>') attribute.value += text[at++];
  return attribute;
}

// After "<meta": the label the tag declares, if it declares one.
std::optional<std::string> MetaCharset(std::string_view text, size_t& at) {
  std::vector<std::string> seen;
  bool gotPragma = false;
  std::optional<bool> needPragma;
  std::optional<std::string> charset;
  while (std::optional<Attribute> attribute = NextAttribute(text, at)) {
    bool again = false;
    for (const std::string& name : seen) again = again || name == attribute->name;
    if (again) continue;  // the first of two alike counts
    seen.push_back(attribute->name);
    std::string value;
    for (char c : attribute->value) value += Lower(c);
    if (attribute->name == "http-equiv") {
      gotPragma = gotPragma || value == "content-type";
    } else if (attribute->name == "content" && !charset) {
      if (std::optional<std::string> named = CharsetOfContentType(attribute->value)) {
        charset = named;
        needPragma = true;
      }
    } else if (attribute->name == "charset") {
      charset = attribute->value;
      needPragma = false;
    }
  }
  if (!charset || (needPragma.value_or(false) && !gotPragma)) return std::nullopt;
  return charset;
}

}  // namespace

std::optional<std::string> CharsetOfContentType(std::string_view content) {
  for (size_t at = 0;;) {
    size_t found = std::string_view::npos;
    for (size_t i = at; i + 7 <= content.size() && found == std::string_view::npos; ++i)
      if (StartsWithNoCase(content, i, "charset")) found = i;
    if (found == std::string_view::npos) return std::nullopt;
    at = found + 7;
    while (at < content.size() && IsBlank(content[at])) ++at;
    if (at >= content.size() || content[at] != '=') continue;  // "charset" without "=": look further
    ++at;
    while (at < content.size() && IsBlank(content[at])) ++at;
    if (at >= content.size()) return std::nullopt;
    if (content[at] == '"' || content[at] == '\'') {
      char quote = content[at];
      size_t end = content.find(quote, at + 1);
      if (end == std::string_view::npos) return std::nullopt;  // an open quote names nothing
      return std::string(content.substr(at + 1, end - at - 1));
    }
    size_t end = at;
    while (end < content.size() && !IsBlank(content[end]) && content[end] != ';') ++end;
    if (end == at) return std::nullopt;
    return std::string(content.substr(at, end - at));
  }
}

std::optional<std::string> DeclaredCharset(std::string_view bytes) {
  std::string_view text = bytes.substr(0, kDeclarationReach);
  for (size_t at = 0; at < text.size();) {
    if (text[at] != '<') {
      ++at;
      continue;
    }
    if (text.compare(at, 4, "<!--") == 0) {
      // "<!-->" ends at once, as browsers read it.
      size_t end = text.find("-->", at + 2);
      at = end == std::string_view::npos ? text.size() : end + 3;
    } else if (StartsWithNoCase(text, at, "<meta") && at + 5 < text.size() &&
               (IsBlank(text[at + 5]) || text[at + 5] == '/')) {
      at += 5;
      if (std::optional<std::string> charset = MetaCharset(text, at)) return charset;
    } else if (at + 1 < text.size() &&
               (IsLetter(text[at + 1]) || (text[at + 1] == '/' && at + 2 < text.size() && IsLetter(text[at + 2])))) {
      // Another tag: its name, then its attributes, so that a ">" or "<meta" inside a value
      // is not taken for markup.
      while (at < text.size() && !IsBlank(text[at]) && text[at] != '>') ++at;
      while (NextAttribute(text, at)) {
      }
    } else if (at + 1 < text.size() && (text[at + 1] == '!' || text[at + 1] == '/' || text[at + 1] == '?')) {
      size_t end = text.find('>', at);
      at = end == std::string_view::npos ? text.size() : end + 1;
    } else {
      ++at;
    }
  }
  return std::nullopt;
}
