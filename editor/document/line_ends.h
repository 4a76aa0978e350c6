// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

// Every CR LF, lone CR and lone LF becomes one '\n', the line end the control keeps.
std::string NormalizeLineEnds(std::string_view text);

// Where a slice of `text` from `from` of about `size` bytes may end: after a line end, else at
// the start of a character that does not follow a CR (so neither a UTF-8 sequence nor a CR LF
// is cut).
size_t SliceEnd(std::string_view text, size_t from, size_t size);
