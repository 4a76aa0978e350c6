// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/find/text_matcher.h"

#include <cstdint>
#include <functional>
#include <string>

// Finding in the editor's document without copying all of it: `read` gives the text of
// [from, to) in the editor's counting (CR LF counts as two), `total` is its length.
using ReadDocumentRange = std::function<std::string(int64_t from, int64_t to)>;

struct DocumentHit {
  MatchStatus status = MatchStatus::NotFound;
  int64_t at = -1;
  int64_t length = 0;
  TextMatch match;        // offsets into `text`
  std::string text;       // what was read around the hit (a regular expression: everything)
  int64_t textStart = 0;  // where `text` starts in the document
};

// The first hit starting at or after `start`. A plain text is looked for in windows, the
// first small (most hits lie near) and each next one four times larger; a regular
// expression reads the whole document, since a hit may reach anywhere.
DocumentHit FindInDocument(const TextMatcher& matcher, const ReadDocumentRange& read, int64_t total, int64_t start,
                           int64_t firstWindow = 1 << 12);
