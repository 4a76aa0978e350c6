// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find/site_search.h"

#include "editor/find/site_pages.h"
#include "shared/text_file.h"

#include <sys/stat.h>

#include <algorithm>

namespace {

// A long line is shown from a little before the hit to a little after it.
constexpr size_t kContextBefore = 60;
constexpr size_t kShownHit = 200;
constexpr size_t kContextAfter = 100;
// Three bytes in UTF-8, though one character on screen; MakeHit adds this size to the hit's place
// in the excerpt.
const std::string kCut = "\xE2\x80\xA6";  // "…"

bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Moves `at` back (or forward) to the start of the character holding it.
size_t CharacterStartAtOrBefore(std::string_view text, size_t at) {
  while (at > 0 && at < text.size() && ContinuationByte(text[at])) --at;
  return at;
}

// Swaps byte for byte, so the text keeps its length and offsets into it stay right for excerptAt.
std::string Shown(std::string_view text) {
  std::string out(text);
  // Without the cast, the bytes of "é" would be negative where char is signed, and would be
  // blanked as control characters.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return out;
}

// Counts lines up to each hit; hits come in order, so the count goes on from the last one.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}
  // Moves to the line holding `at`.
  void MoveTo(size_t at) {
    for (size_t i = text_.find_first_of("\r\n", scanned_); i != std::string_view::npos && i < at;
         i = text_.find_first_of("\r\n", i + 1)) {
      if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') {
        if (i + 1 >= at) break;  // `at` lies between the CR and the LF
        ++i;
      }
      ++line_;
      lineStart_ = i + 1;
    }
    // The next call scans again from the start of the current line, so a CR passed over by the
    // break above is looked at again. Calling with a smaller `at` does not move the line back.
    scanned_ = std::max(scanned_, lineStart_);
  }
  int64_t Line() const { return line_; }
  size_t LineStart() const { return lineStart_; }
  size_t LineEnd(size_t from) const {
    size_t end = text_.find_first_of("\r\n", from);
    return end == std::string_view::npos ? text_.size() : end;
  }

 private:
  std::string_view text_;
  size_t scanned_ = 0;
  size_t lineStart_ = 0;
  int64_t line_ = 1;
};

// Builds the excerpt from byte offsets. For a 6-byte hit at 500 in a line from 0 to 1000, the
// excerpt covers 440 to 606 with a cut mark at both ends, and excerptAt is 3 + 60 = 63.
SiteHit MakeHit(std::string_view text, const TextMatch& match, LineCounter& lines) {
  lines.MoveTo(match.at);
  SiteHit hit;
  hit.line = lines.Line();
  hit.column = match.at - lines.LineStart();
  hit.length = match.length;
  size_t lineEnd = lines.LineEnd(match.at);
  // A hit that runs over a line break is shown up to the end of its first line, while hit.length
  // keeps the full length.
  size_t hitEnd = std::min(match.at + match.length, lineEnd);
  size_t from = lines.LineStart(), to = lineEnd;
  if (match.at - from > kContextBefore) from = CharacterStartAtOrBefore(text, match.at - kContextBefore);
  size_t shownEnd = std::min(hitEnd, match.at + kShownHit);
  shownEnd = CharacterStartAtOrBefore(text, shownEnd);
  if (to - shownEnd > kContextAfter) to = CharacterStartAtOrBefore(text, shownEnd + kContextAfter);
  // When the hit itself is cut, no text after it may follow, or the excerpt would join its
  // beginning to later text as if nothing were left out.
  if (shownEnd < hitEnd) to = shownEnd;
  std::string before = from > lines.LineStart() ? kCut : "";
  std::string after = to < lineEnd ? kCut : "";
  hit.excerpt = before + Shown(text.substr(from, to - from)) + after;
  hit.excerptAt = before.size() + (match.at - from);
  hit.excerptLength = shownEnd - match.at;
  return hit;
}

}  // namespace

SitePageHits HitsInText(std::string_view text, const TextMatcher& matcher) {
  SitePageHits page;
  LineCounter lines(text);
  MatchStatus status = matcher.ForEach(text, [&](const TextMatch& match) {
    // Hits past kListedHits are still counted, so hitCount can exceed hits.size().
    if (page.hits.size() < kListedHits) page.hits.push_back(MakeHit(text, match, lines));
    ++page.hitCount;
    return true;
  });
  // The hits found before the matcher gave up are dropped, so a page counts either in full or not
  // at all.
  if (status == MatchStatus::TooComplex) {
    page.outcome = PageOutcome::TooComplex;
    page.hits.clear();
    page.hitCount = 0;
  }
  return page;
}

SitePageHits SearchPage(const std::string& path, const TextMatcher& matcher) {
  SitePageHits page;
  struct stat info {};
  // The size is checked before reading, so that a huge file is never loaded. A file that stat
  // cannot find goes on to ReadTextFile.
  if (::stat(path.c_str(), &info) == 0 && info.st_size > kLargestPage) {
    page.path = path;
    page.outcome = PageOutcome::TooLarge;
    return page;
  }
  std::string text = ReadTextFile(path);
  if (text == kReadError) {
    page.path = path;
    page.outcome = PageOutcome::NotText;
    return page;
  }
  page = HitsInText(text, matcher);
  // HitsInText knows no path and its result replaces the whole struct, so the path is set after
  // it.
  page.path = path;
  return page;
}

// hardware_concurrency() may return 0 when the number is unknown; the lower bound turns that into
// 2.
unsigned SiteSearchThreads() {
  // Reading pages waits on the disk as much as on the processor; beyond eight threads a
  // search is no quicker.
  return std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
}

// The job's callbacks use `this`. job_ is the last member, so it is destroyed first, while the
// matcher and the flag are still there.
SiteSearch::SiteSearch(const std::string& folder, std::shared_ptr<const TextMatcher> matcher, unsigned threads)
    : matcher_(std::move(matcher)) {
  job_ = std::make_unique<PageJob<SitePageHits>>(
      [this, folder](const std::atomic<bool>& cancel) {
        SitePages pages = ListSitePages(folder, &cancel);
        unreadableFolders_ = pages.unreadableFolders;
        return std::move(pages.paths);
      },
      [this](const std::string& path, PageJob<SitePageHits>& job) {
        SitePageHits page = SearchPage(path, *matcher_);
        if (page.outcome == PageOutcome::TooComplex) {
          // Set before Stop(), so that Cancelled() does not take this stop for one the user asked
          // for.
          stoppedByPattern_ = true;
          job.Stop();
        }
        return page;
      },
      threads ? threads : SiteSearchThreads());
}

std::vector<SitePageHits> SiteSearch::TakeResults() {
  std::vector<SitePageHits> out;
  // Pages searched without a hit are dropped here, so an empty result does not mean that the
  // search has finished.
  for (SitePageHits& page : job_->TakeResults())
    if (page.hitCount > 0 || page.outcome != PageOutcome::Searched) out.push_back(std::move(page));
  return out;
}
