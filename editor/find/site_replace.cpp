// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find/site_replace.h"

#include "shared/atomic_write.h"
#include "shared/text_file.h"

// Rewrites one page at a time: reads it, replaces the hits in memory, and writes only if something
// changed. SiteReplace runs this over a list of pages through a PageJob and hands on its progress
// and results.
PageReplaced ReplaceInPage(const std::string& path, const TextMatcher& matcher, const ReplaceTemplate& with) {
  PageReplaced out;
  out.path = path;
  TextEncoding encoding = TextEncoding::Utf8;
  std::string text = ReadTextFile(path, &encoding);
  if (text == kReadError) {
    out.error = "could not be read";
    return out;
  }
  ReplacedText replaced = ReplaceEveryHit(text, matcher, with, LineEndOf(text));
  if (replaced.status == MatchStatus::TooComplex) {
    out.error = "the regular expression needs too many steps for this page";
    return out;
  }
  // A page without hits is not written, so its file stays untouched.
  if (replaced.count == 0) return out;
  if (!AtomicWriteFile(path, EncodeText(std::move(replaced.text), encoding))) {
    out.error = "could not be written; it is as it was";
    return out;
  }
  // Set only after the write succeeded, so a page with an error reports 0.
  out.count = replaced.count;
  return out;
}

// The job keeps `this`, so the object must stay at its address while the job runs.
SiteReplace::SiteReplace(std::vector<std::string> pages, std::shared_ptr<const TextMatcher> matcher,
                         ReplaceTemplate with)
    : matcher_(std::move(matcher)), with_(std::move(with)) {
  // One page at a time: each write waits for the disk, and the pages are written in the
  // order the user agreed to them.
  job_ = std::make_unique<PageJob<PageReplaced>>(
      [pages = std::move(pages)](const std::atomic<bool>&) { return pages; },
      [this](const std::string& path, PageJob<PageReplaced>&) { return ReplaceInPage(path, *matcher_, with_); }, 1);
}
