// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/ignore_pattern.h"

#include <cctype>
#include <cstring>

namespace {

// Trailing blanks go, unless the last one is escaped (an odd number of "\" before it).
std::string_view WithoutTrailingBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') {
    size_t backslashes = 0;
    // Counts the backslashes directly before the last blank. One escapes the blank and ends the
    // trimming; two are an escaped backslash, so the blank still goes.
    for (size_t i = s.size() - 1; i > 0 && s[i - 1] == '\\'; --i) ++backslashes;
    if (backslashes % 2 == 1) break;
    s.remove_suffix(1);
  }
  return s;
}

struct PosixClass {
  const char* name;
  int (*test)(int);
};
constexpr PosixClass kPosixClasses[] = {
    {"alnum", std::isalnum}, {"alpha", std::isalpha}, {"blank", std::isblank}, {"cntrl", std::iscntrl},
    {"digit", std::isdigit}, {"graph", std::isgraph}, {"lower", std::islower}, {"print", std::isprint},
    {"punct", std::ispunct}, {"space", std::isspace}, {"upper", std::isupper}, {"xdigit", std::isxdigit}};

// Reads the class that begins after the "[" at `i`; false for one git could not read.
bool ParseClass(std::string_view p, size_t& i, bool& negated, std::vector<bool>& members) {
  // One entry for each byte value, so that MatchTokens can index it with any unsigned char.
  members.assign(256, false);
  negated = i < p.size() && (p[i] == '!' || p[i] == '^');
  if (negated) ++i;
  bool first = true;
  while (i < p.size()) {
    char c = p[i];
    // A "]" in first place, also right after "!" or "^", is a member and does not close the class:
    // "[]a]" holds "]" and "a". On success i stands just past the closing bracket, where Parse
    // goes on.
    if (c == ']' && !first) {
      ++i;
      return true;
    }
    first = false;
    if (c == '[' && i + 1 < p.size() && p[i + 1] == ':') {
      size_t close = p.find(":]", i + 2);
      if (close == std::string_view::npos) return false;
      std::string name(p.substr(i + 2, close - i - 2));
      const PosixClass* named = nullptr;
      for (const PosixClass& k : kPosixClasses)
        if (name == k.name) named = &k;
      if (!named) return false;  // git knows no other names either
      // Only codes below 0x80 are put to the test, so bytes of multi-byte characters never get in
      // through a named class.
      for (int k = 0; k < 0x80; ++k)
        if (named->test(k)) members[static_cast<size_t>(k)] = true;
      i = close + 2;
      continue;
    }
    if (c == '\\') {
      if (++i >= p.size()) return false;
      c = p[i];
    }
    ++i;
    unsigned char low = static_cast<unsigned char>(c), high = low;
    // A "-" makes a range only when something other than "]" follows: "[a-c]" holds a, b and c,
    // but "[a-]" holds a and "-".
    if (i + 1 < p.size() && p[i] == '-' && p[i + 1] != ']') {
      char end = p[i + 1];
      i += 2;
      if (end == '\\') {
        if (i >= p.size()) return false;
        end = p[i++];
      }
      high = static_cast<unsigned char>(end);
    }
    // The counter is wider than a byte, so a range ending at 255 stops instead of wrapping round
    // to 0.
    for (unsigned k = low; k <= high; ++k) members[k] = true;
  }
  return false;  // no closing "]"
}

}  // namespace

std::optional<IgnorePattern> IgnorePattern::Parse(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Tested before any trimming, so only a "#" in the very first column makes a comment.
  if (line.empty() || line[0] == '#') return std::nullopt;
  std::string_view body = WithoutTrailingBlanks(line);
  if (body.empty()) return std::nullopt;
  IgnorePattern pattern;
  // Taken before the marks are stripped, so text() still shows a leading "!" and a trailing "/".
  pattern.text_ = std::string(body);
  if (body[0] == '!') {
    pattern.negated_ = true;
    body.remove_prefix(1);
  }
  if (!body.empty() && body.back() == '/') {
    size_t backslashes = 0;
    for (size_t i = body.size() - 1; i > 0 && body[i - 1] == '\\'; --i) ++backslashes;
    if (backslashes % 2 == 0) {
      pattern.folderOnly_ = true;
      body.remove_suffix(1);
    }
  }
  // This has to stand between the two removals: the trailing "/" must be gone, or "build/" would
  // be tied to the top, and the leading one must still be there, or "/build" would not be.
  pattern.anchored_ = body.find('/') != std::string_view::npos;
  if (!body.empty() && body[0] == '/') body.remove_prefix(1);
  if (body.empty()) return std::nullopt;

  std::vector<Token>& tokens = pattern.tokens_;
  for (size_t i = 0; i < body.size();) {
    char c = body[i];
    Token t;
    if (c == '\\') {
      if (i + 1 >= body.size()) {
        // The pattern is still returned, with the tokens read so far, but Matches refuses it
        // because of this flag.
        pattern.usable_ = false;
        break;
      }
      t.c = body[i + 1];
      i += 2;
    } else if (c == '*') {
      size_t run = 0;
      while (i + run < body.size() && body[i + run] == '*') ++run;
      bool atStart = i == 0 || body[i - 1] == '/';
      bool atEnd = i + run == body.size();
      bool beforeSlash = !atEnd && body[i + run] == '/';
      i += run;
      if (run >= 2 && atStart && atEnd) {
        t.kind = Token::AnyPath;
      } else if (run >= 2 && atStart && beforeSlash) {
        t.kind = Token::Folders;
        ++i;  // the "/" belongs to it: none, or any folders each with its "/"
      } else {
        t.kind = Token::Star;
      }
    } else if (c == '?') {
      t.kind = Token::AnyOne;
      ++i;
    } else if (c == '[') {
      ++i;
      t.kind = Token::Class;
      if (!ParseClass(body, i, t.classNegated, t.members)) {
        pattern.usable_ = false;
        break;
      }
    } else {
      t.c = c;
      ++i;
    }
    tokens.push_back(std::move(t));
  }
  bool plain = pattern.usable_;
  // Escaped characters are Char tokens too, so "\*.txt" ends up as a plain comparison with
  // "*.txt".
  for (const Token& t : tokens) plain = plain && t.kind == Token::Char;
  if (plain) {
    std::string literal;
    for (const Token& t : tokens) literal += t.c;
    pattern.literal_ = std::move(literal);
  }
  return pattern;
}

bool IgnorePattern::Matches(std::string_view relative, bool isFolder) const {
  if (!usable_ || (folderOnly_ && !isFolder)) return false;
  std::string_view subject = relative;
  if (!anchored_) {
    // Without anchoring only the last part is compared: for "src/a.o" that is "a.o".
    size_t slash = relative.rfind('/');
    if (slash != std::string_view::npos) subject = relative.substr(slash + 1);
  }
  if (literal_) return subject == *literal_;
  return MatchTokens(subject);
}

// matches[t]: whether the tokens from the current one on match the text from t on.
// Computed from the last token back to the first, each row from the text's end back,
// so that every pair of token and position is looked at once.
bool IgnorePattern::MatchTokens(std::string_view s) const {
  const size_t n = s.size();
  std::vector<char> next(n + 1, 0), cur(n + 1, 0);
  // With no tokens left, only the empty rest of the text matches.
  next[n] = 1;
  for (size_t k = tokens_.size(); k-- > 0;) {
    const Token& t = tokens_[k];
    bool inner = false;  // Folders: some "/" from here on is followed by a match of the rest
    for (size_t i = n + 1; i-- > 0;) {
      // The position n is the end of the text; testing here first keeps the cases below from
      // reading s[n] or an entry beyond the rows.
      bool here = i < n;
      unsigned char c = here ? static_cast<unsigned char>(s[i]) : 0;
      bool m = false;
      switch (t.kind) {
        case Token::Char: m = here && s[i] == t.c && next[i + 1]; break;
        case Token::AnyOne: m = here && c != '/' && next[i + 1]; break;
        case Token::Class: m = here && c != '/' && t.members[c] != t.classNegated && next[i + 1]; break;
        // Either the star takes nothing more, or it takes this character and goes on as the same
        // star. The second reads cur[i + 1], already filled because the row runs from the end
        // back.
        case Token::Star: m = next[i] || (here && c != '/' && cur[i + 1]); break;
        case Token::AnyPath: m = next[i] || (here && cur[i + 1]); break;
        case Token::Folders:
          inner = here && ((c == '/' && next[i + 1]) || inner);
          m = next[i] || inner;
          break;
      }
      cur[i] = m ? 1 : 0;
    }
    // The finished row becomes the one for the following tokens, and the old one is overwritten
    // from its end without its stale values being read.
    std::swap(next, cur);
  }
  return next[0] != 0;
}
