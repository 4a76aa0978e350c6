// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/translation.h"

#include <atomic>
#include <vector>

namespace {

// Set once at start-up, read from every thread (the sends' notes are made on theirs).
std::atomic<TranslateFunction> installed{nullptr};
// A count, not a flag, so that the end of an inner EnglishTexts leaves an outer one on the same
// thread in force.
thread_local int englishScopes = 0;

bool IsPlaceholder(std::string_view text, size_t at) {
  return at + 1 < text.size() && text[at] == '%' && text[at + 1] >= '1' && text[at + 1] <= '9';
}

}  // namespace

std::string Tr(const char* context, const char* source) {
  // Loaded once, so the null test and the call use the same pointer; the acquire pairs with the
  // release store in SetTranslateFunction.
  TranslateFunction translate = installed.load(std::memory_order_acquire);
  if (!translate || englishScopes > 0) return source;
  return translate(context, source);
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(pattern.size() + 32);
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (IsPlaceholder(pattern, i)) {
      // "%1" is index 0. With two values "%3" gives index 2, out of range, so its "%" and then its
      // "3" are copied unchanged.
      size_t n = static_cast<size_t>(pattern[i + 1] - '1');
      if (n < values.size()) {
        out += values.begin()[n];
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

std::string Counted(const char* context, long long n, const char* one, const char* many) {
  return n == 1 ? Tr(context, one) : Fill(Tr(context, many), {std::to_string(n)});
}

bool IsFilledFrom(std::string_view text, std::string_view pattern) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (!IsPlaceholder(pattern, i)) continue;
    parts.push_back(pattern.substr(start, i - start));
    start = i + 2;
    ++i;
  }
  parts.push_back(pattern.substr(start));
  if (parts.size() == 1) return text == pattern;
  // The first part begins the text, the last ends it, the others lie between in order.
  if (text.substr(0, parts.front().size()) != parts.front()) return false;
  size_t at = parts.front().size();
  // The leftmost match of a middle part leaves the most text for those after it; an empty part, as
  // between "%1%2", matches at once.
  for (size_t k = 1; k + 1 < parts.size(); ++k) {
    size_t found = text.find(parts[k], at);
    if (found == std::string_view::npos) return false;
    at = found + parts[k].size();
  }
  const std::string_view last = parts.back();
  // The length test keeps the last part from overlapping text already matched: for "a%1a" the text
  // "a" gives at = 1 and would need 2 characters, so it fails.
  return text.size() >= at + last.size() && text.substr(text.size() - last.size()) == last;
}

void SetTranslateFunction(TranslateFunction translate) { installed.store(translate, std::memory_order_release); }

EnglishTexts::EnglishTexts() { ++englishScopes; }
EnglishTexts::~EnglishTexts() { --englishScopes; }
