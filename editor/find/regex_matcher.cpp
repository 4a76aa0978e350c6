// SPDX-License-Identifier: GPL-3.0-or-later
// Regular expressions through PCRE2, in UTF-8 mode with Unicode character classes. Two
// limits keep a search from freezing the window: a match limit for each place a hit is
// tried, and a time budget for the whole search, checked by a callout that runs each
// time the expression is tried at a new place.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "editor/find/case_fold.h"
#include "editor/find/matcher_parts.h"

#include <pcre2.h>

#include <algorithm>

namespace {

// Steps for one place of the text; a page's ordinary expressions need a few hundred.
constexpr uint32_t kMatchLimit = 1'000'000;

using Clock = std::chrono::steady_clock;

struct Budget {
  Clock::time_point deadline;
  uint32_t places = 0;
};

int CheckBudget(pcre2_callout_block*, void* data) {
  auto* budget = static_cast<Budget*>(data);
  // The clock is read at every 16th place: often enough, and cheap.
  if ((++budget->places & 15) == 0 && Clock::now() > budget->deadline) return PCRE2_ERROR_CALLOUT;
  return 0;
}

std::string CompileError(int code, size_t offset, std::string_view pattern) {
  PCRE2_UCHAR buffer[256];
  if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) return "error " + std::to_string(code);
  std::string text = reinterpret_cast<const char*>(buffer);
  if (offset >= pattern.size()) return text + " (at the end)";
  size_t character = 1;
  for (size_t at = 0; at < offset; at = NextCharacter(pattern, at)) ++character;
  return text + " (at character " + std::to_string(character) + ")";
}

// Where the expression proper starts: after the settings such as (*UTF) or (*CRLF), which
// must stand first.
size_t AfterLeadingSettings(std::string_view pattern) {
  size_t at = 0;
  while (pattern.compare(at, 2, "(*") == 0) {
    size_t close = pattern.find(')', at);
    if (close == std::string_view::npos) break;
    at = close + 1;
  }
  return at;
}

class RegexMatcher : public TextMatcher {
 public:
  RegexMatcher(const SearchQuery& query, std::chrono::milliseconds budget) : wholeWord_(query.wholeWord), budget_(budget) {
    context_ = pcre2_compile_context_create(nullptr);
    // A page's lines may end in CR LF, CR or LF: ^, $ and "." know all three.
    pcre2_set_newline(context_, PCRE2_NEWLINE_ANYCRLF);
    pcre2_set_bsr(context_, PCRE2_BSR_ANYCRLF);
    options_ = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_MULTILINE | PCRE2_NEVER_BACKSLASH_C;
    if (!query.matchCase) options_ |= PCRE2_CASELESS;
  }
  ~RegexMatcher() override {
    pcre2_code_free(code_);
    pcre2_compile_context_free(context_);
  }

  bool Compile(const std::string& pattern, std::string& error) {
    int code = 0;
    PCRE2_SIZE offset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options_, &code, &offset,
                          context_);
    if (!code_) {
      error = CompileError(code, offset, pattern);
      return false;
    }
    uint32_t groups = 0;
    pcre2_pattern_info(code_, PCRE2_INFO_CAPTURECOUNT, &groups);
    groups_ = static_cast<int>(groups);
    // The same expression behind a callout, so that the budget is checked at each place.
    size_t start = AfterLeadingSettings(pattern);
    std::string timed = pattern.substr(0, start) + "(?C1)" + pattern.substr(start);
    if (pcre2_code* budgeted = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(timed.data()), timed.size(), options_, &code,
                                             &offset, context_)) {
      uint32_t timedGroups = 0;
      pcre2_pattern_info(budgeted, PCRE2_INFO_CAPTURECOUNT, &timedGroups);
      if (timedGroups == groups) std::swap(code_, budgeted);
      pcre2_code_free(budgeted);
    }
    pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);  // without JIT the interpreter does the same
    return true;
  }

  MatchStatus Find(std::string_view text, size_t from, size_t lastStart, TextMatch& match) const override {
    Budget budget{Clock::now() + budget_};
    for (size_t at = from; at <= text.size() && at <= lastStart;) {
      MatchStatus status = Run(text, at, 0, budget, match);
      if (status != MatchStatus::Found) return status;
      if (match.at > lastStart) return MatchStatus::NotFound;
      if (!wholeWord_ || StandsAsWord(text, match.at, match.length)) return MatchStatus::Found;
      at = NextCharacter(text, match.at);
    }
    return MatchStatus::NotFound;
  }

  MatchStatus ForEach(std::string_view text, const std::function<bool(const TextMatch&)>& each) const override {
    Budget budget{Clock::now() + budget_};
    TextMatch match;
    for (size_t at = 0; at <= text.size();) {
      MatchStatus status = Run(text, at, 0, budget, match);
      if (status == MatchStatus::NotFound) return MatchStatus::Found;
      if (status != MatchStatus::Found) return status;
      if (wholeWord_ && !StandsAsWord(text, match.at, match.length)) {
        at = NextCharacter(text, match.at);
        continue;
      }
      if (!each(match)) break;
      at = std::max(match.at + match.length, NextCharacter(text, at));
    }
    return MatchStatus::Found;
  }

  bool MatchesExactly(std::string_view text, size_t at, size_t length, TextMatch& match) const override {
    Budget budget{Clock::now() + budget_};
    return Run(text, at, PCRE2_ANCHORED, budget, match) == MatchStatus::Found && match.length == length &&
           (!wholeWord_ || StandsAsWord(text, at, length));
  }

  bool NeedsWholeText() const override { return true; }
  size_t LongestHit() const override { return std::string::npos; }
  int GroupCount() const override { return groups_; }

 private:
  // One try from `from`; every hit holds at least one character.
  MatchStatus Run(std::string_view text, size_t from, uint32_t options, Budget& budget, TextMatch& match) const {
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code_, nullptr);
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(context, kMatchLimit);
    pcre2_set_callout(context, CheckBudget, &budget);
    auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    int rc = pcre2_match(code_, subject, text.size(), from, options | PCRE2_NOTEMPTY, data, context);
    // A deep expression can outgrow the JIT's small stack; the interpreter keeps its own.
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
      rc = pcre2_match(code_, subject, text.size(), from, options | PCRE2_NOTEMPTY | PCRE2_NO_JIT, data, context);
    MatchStatus status = MatchStatus::TooComplex;
    if (rc == PCRE2_ERROR_NOMATCH) {
      status = MatchStatus::NotFound;
    } else if (rc > 0) {
      const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
      match.groups.assign(static_cast<size_t>(groups_) + 1, {std::string::npos, 0});
      for (int i = 0; i < rc; ++i)
        if (ovector[2 * i] != PCRE2_UNSET && ovector[2 * i + 1] >= ovector[2 * i])
          match.groups[i] = {ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i]};
      match.at = match.groups[0].first;
      match.length = match.groups[0].second;
      if (match.at <= text.size()) status = MatchStatus::Found;
    }
    pcre2_match_context_free(context);
    pcre2_match_data_free(data);
    return status;
  }

  bool wholeWord_;
  std::chrono::milliseconds budget_;
  uint32_t options_ = 0;
  pcre2_compile_context* context_ = nullptr;
  pcre2_code* code_ = nullptr;
  int groups_ = 0;
};

}  // namespace

std::unique_ptr<TextMatcher> MakeRegexMatcher(const SearchQuery& query, std::chrono::milliseconds budget,
                                              std::string& error) {
  auto matcher = std::make_unique<RegexMatcher>(query, budget);
  if (!matcher->Compile(query.text, error)) return nullptr;
  return matcher;
}
