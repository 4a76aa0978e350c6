// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Line ends as the document keeps them. Plain C++.
//
// The document's text holds one '\n' for every line end, whatever the file had; positions
// the user sees count each line end as a CR LF (two characters).

// How the lines of a file end.
enum class LineEnds { Lf, CrLf };

// One line of a text and the line end after it (empty for the last line). Lines break
// where the editor breaks them: at CR LF, at a lone CR and at a lone LF.
struct TextLine {
  std::string_view text;
  std::string_view end;
};
std::vector<TextLine> SplitTextLines(std::string_view text);

// The style a file's line ends follow: LF when every line end is a LF, else CR LF (all
// CR LF, mixed, or none at all).
LineEnds LineEndsOf(std::string_view text);

// Every CR LF, lone CR and lone LF becomes one '\n', the line end the document keeps.
std::string NormalizeLineEnds(std::string_view text);

// Where a slice of `text` from `from` of about `size` bytes may end: after a line end, else at
// the start of a character that does not follow a CR (so neither a UTF-8 sequence nor a CR LF
// is cut).
size_t SliceEnd(std::string_view text, size_t from, size_t size);
