// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Line ends as the document keeps them. Plain C++.
//
// The document's text holds one '\n' for every line end, and beside it, for each line, which
// line end it has: a save writes exactly that. Positions the user sees count each line end
// as a CR LF (two characters).

// How the lines of a file end.
enum class LineEnds { Lf, CrLf, Cr };
// The bytes of a line end in that style ("\n", "\r\n", "\r").
std::string_view LineEndText(LineEnds style);
// As the status bar names the style ("LF", "CRLF", "CR").
const char* LineEndsName(LineEnds style);

// The line end of one line. The lines of a file keep the one they had; a line end typed,
// pasted or in a new document is New, and a save writes it in the document's style.
enum class LineEnd : uint8_t { New, Lf, CrLf, Cr };
using LineEndKinds = std::vector<LineEnd>;  // one for each line end of a text, in order
// What a save writes for it, `style` being the document's ("\n" or "\r\n").
std::string_view LineEndBytes(LineEnd end, std::string_view style);

// One line of a text and the line end after it (empty for the last line). Lines break
// where the editor breaks them: at CR LF, at a lone CR and at a lone LF.
struct TextLine {
  std::string_view text;
  std::string_view end;
};
std::vector<TextLine> SplitTextLines(std::string_view text);

// The style a file's line ends follow: LF when every line end is a LF, CR when every one
// is a lone CR, else CR LF (all CR LF, mixed, or none at all).
LineEnds LineEndsOf(std::string_view text);

// Every CR LF, lone CR and lone LF becomes one '\n', the line end the document keeps; with
// `kinds`, which each one was is added to it.
std::string NormalizeLineEnds(std::string_view text, LineEndKinds* kinds = nullptr);

// Where a slice of `text` from `from` of about `size` bytes may end: after a line end, else at
// the start of a character that does not follow a CR (so neither a UTF-8 sequence nor a CR LF
// is cut).
size_t SliceEnd(std::string_view text, size_t from, size_t size);
