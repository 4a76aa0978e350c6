// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/find/page_job.h"
#include "editor/find/replace_template.h"
#include "editor/find/text_matcher.h"

#include <memory>
#include <string>
#include <vector>

// What replacing in one page came to.
struct PageReplaced {
  std::string path;
  size_t count = 0;
  std::string error;  // empty when the page was written (or had nothing to replace)
};

// Replaces every hit in the page at `path` and writes it back as the editor saves: the
// whole file at once (a crash or a full disk leaves the old one), in its own encoding, and
// with every byte outside the hits as it was, line ends included. The page is read afresh,
// so a change made to it since it was searched is kept.
PageReplaced ReplaceInPage(const std::string& path, const TextMatcher& matcher, const ReplaceTemplate& with);

// Replace in Site: the pages chosen, one after the other, away from the window's thread.
class SiteReplace {
 public:
  SiteReplace(std::vector<std::string> pages, std::shared_ptr<const TextMatcher> matcher, ReplaceTemplate with);

  using Progress = PageJob<PageReplaced>::Progress;
  Progress progress() const { return job_->progress(); }
  bool Finished() const { return job_->Finished(); }
  void Cancel() { job_->Cancel(); }
  std::vector<PageReplaced> TakeResults() { return job_->TakeResults(); }

 private:
  std::shared_ptr<const TextMatcher> matcher_;
  ReplaceTemplate with_;
  std::unique_ptr<PageJob<PageReplaced>> job_;
};
