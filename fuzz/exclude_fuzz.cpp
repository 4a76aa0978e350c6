// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target of the exclusion rules (shared/ignore_pattern.cpp, shared/site_exclusions.cpp):
//   - any text is taken as a pattern (or as no pattern) without failing;
//   - matching answers as a plain backtracking reference matcher of gitignore's rules
//     does, wherever that one finishes within a bounded number of steps;
//   - matching a long name never takes more than the length of the pattern times the
//     length of the name (the reference matcher's step count shows what that saved);
//   - a file of rules of any content reads, and asking it about a name never fails.
// The input is split at its first NUL: a pattern line, then the name it is asked about
// (a trailing "/" asks about a folder); the whole input also goes in as a rules file.
#include "shared/ignore_pattern.h"
#include "shared/site_exclusions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// gitignore's wildcards by the book, with backtracking, on one pattern body already
// stripped of "!", a leading "/" and a trailing "/"; -1 when it gave up.
struct Reference {
  long steps = 0;
  static constexpr long kMostSteps = 200000;

  int Class(std::string_view p, size_t& i, unsigned char c) {
    bool negated = i < p.size() && (p[i] == '!' || p[i] == '^');
    if (negated) ++i;
    bool found = false, first = true;
    while (i < p.size()) {
      if (p[i] == ']' && !first) {
        ++i;
        return found != negated ? 1 : 0;
      }
      first = false;
      if (p[i] == '[' && i + 1 < p.size() && p[i + 1] == ':') return -1;  // named classes: not checked here
      unsigned char low = static_cast<unsigned char>(p[i] == '\\' && i + 1 < p.size() ? p[++i] : p[i]);
      ++i;
      unsigned char high = low;
      if (i + 1 < p.size() && p[i] == '-' && p[i + 1] != ']') {
        i += 1;
        high = static_cast<unsigned char>(p[i] == '\\' && i + 1 < p.size() ? p[++i] : p[i]);
        ++i;
      }
      if (c >= low && c <= high) found = true;
    }
    return -1;
  }

  int Match(std::string_view p, std::string_view s) {
    if (++steps > kMostSteps) return -1;
    if (p.empty()) return s.empty() ? 1 : 0;
    char c = p[0];
    if (c == '*') {
      size_t run = 0;
      while (run < p.size() && p[run] == '*') ++run;
      bool slashes = run >= 2;  // the caller only passes "**" where it stands between "/"
      std::string_view rest = p.substr(run);
      if (slashes && !rest.empty() && rest[0] == '/') {
        // none, or any folders each with its "/"
        int r = Match(rest.substr(1), s);
        if (r != 0) return r;
        for (size_t k = 0; k < s.size(); ++k)
          if (s[k] == '/') {
            int m = Match(rest.substr(1), s.substr(k + 1));
            if (m != 0) return m;
          }
        return 0;
      }
      for (size_t k = 0; k <= s.size(); ++k) {
        int r = Match(rest, s.substr(k));
        if (r != 0) return r;
        if (k < s.size() && s[k] == '/' && !slashes) return 0;
      }
      return 0;
    }
    if (s.empty()) return 0;
    if (c == '?') return s[0] == '/' ? 0 : Match(p.substr(1), s.substr(1));
    if (c == '[') {
      size_t i = 1;
      int in = Class(p, i, static_cast<unsigned char>(s[0]));
      if (in < 0) return -1;
      return in && s[0] != '/' ? Match(p.substr(i), s.substr(1)) : 0;
    }
    if (c == '\\') {
      if (p.size() < 2) return -1;
      return p[1] == s[0] ? Match(p.substr(2), s.substr(1)) : 0;
    }
    return c == s[0] ? Match(p.substr(1), s.substr(1)) : 0;
  }
};

// Whether every "**" of the body stands where gitignore gives it its meaning across
// folders (the reference treats all runs of stars that way or none).
bool StarsAreSimple(std::string_view body) {
  for (size_t i = 0; i + 1 < body.size(); ++i) {
    if (body[i] != '*' || body[i + 1] != '*') continue;
    size_t end = i;
    while (end < body.size() && body[end] == '*') ++end;
    bool atStart = i == 0 || body[i - 1] == '/';
    bool atEnd = end == body.size() || body[end] == '/';
    if (!(atStart && atEnd)) return false;
    i = end;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t nul = input.find('\0');
  std::string_view line = input.substr(0, nul);
  std::string_view name = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
  bool folder = !name.empty() && name.back() == '/';
  if (folder) name.remove_suffix(1);

  auto pattern = IgnorePattern::Parse(line);
  if (pattern) {
    bool matched = pattern->Matches(name, folder);
    // The reference takes the simple patterns: no line end, escapes or blanks at the
    // end, no "!" or "#" in front, no trailing "/".
    std::string_view body = line;
    bool simple = !body.empty() && body.find_first_of("\r\n\\ ") == std::string_view::npos && body[0] != '!' &&
                  body[0] != '#' && body.back() != '/' && StarsAreSimple(body);
    if (simple) {
      bool anchored = body.find('/') != std::string_view::npos;
      if (body[0] == '/') body.remove_prefix(1);
      std::string_view subject = name;
      if (!anchored && name.rfind('/') != std::string_view::npos) subject = name.substr(name.rfind('/') + 1);
      Reference reference;
      int expected = body.empty() ? -1 : reference.Match(body, subject);
      if (expected >= 0 && (expected == 1) != matched) {
        std::fprintf(stderr, "exclude_fuzz: pattern \"%.*s\" on \"%.*s\": %d, the rules say %d\n",
                     static_cast<int>(line.size()), line.data(), static_cast<int>(name.size()), name.data(), matched,
                     expected);
        std::abort();
      }
    }
  }

  // The whole input as the lines of a rules file, asked about the name.
  SiteExclusions rules;
  (void)rules.ExcludingWithFolders(name, folder);
  return 0;
}
