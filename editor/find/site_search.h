// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/find/page_job.h"
#include "editor/find/replace_template.h"
#include "editor/find/text_matcher.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One hit of Find in Site, as its list shows it: the 1-based line, the hit's place in that
// line (bytes of UTF-8 from the line's start, as the editor counts them), and the line's
// text, cut around the hit when the line is long.
struct SiteHit {
  int64_t line = 0;
  size_t column = 0;
  size_t length = 0;
  std::string excerpt;      // tabs and other control characters shown as blanks
  size_t excerptAt = 0;     // the hit within `excerpt`
  size_t excerptLength = 0;
};

enum class PageOutcome {
  Searched,
  NotText,     // binary, unreadable, or no longer there
  TooLarge,    // more than kLargestPage bytes
  TooComplex,  // the regular expression gave up on this page (the search stops here)
};

struct SitePageHits {
  std::string path;
  PageOutcome outcome = PageOutcome::Searched;
  size_t hitCount = 0;        // every hit of the page
  std::vector<SiteHit> hits;  // the first kListedHits of them
};

inline constexpr int64_t kLargestPage = 64 << 20;
inline constexpr size_t kListedHits = 1000;

// Reads one page and finds its hits.
SitePageHits SearchPage(const std::string& path, const TextMatcher& matcher);
// The hits of a text already in hand (the page's text as ReadTextFile gives it).
SitePageHits HitsInText(std::string_view text, const TextMatcher& matcher);

// Find in Site: every page below a folder (ListSitePages), searched by several threads.
class SiteSearch {
 public:
  SiteSearch(const std::string& folder, std::shared_ptr<const TextMatcher> matcher, unsigned threads = 0);

  using Progress = PageJob<SitePageHits>::Progress;
  Progress progress() const { return job_->progress(); }
  bool Finished() const { return job_->Finished(); }
  void Cancel() { job_->Cancel(); }
  bool Cancelled() const { return job_->Cancelled() && !stoppedByPattern_; }
  // The pages finished since the last call, those with hits and those skipped.
  std::vector<SitePageHits> TakeResults();
  // Known once finished.
  size_t UnreadableFolders() const { return unreadableFolders_; }

 private:
  std::shared_ptr<const TextMatcher> matcher_;
  size_t unreadableFolders_ = 0;
  std::atomic<bool> stoppedByPattern_{false};
  std::unique_ptr<PageJob<SitePageHits>> job_;
};

// How many threads read and search pages at once.
unsigned SiteSearchThreads();
