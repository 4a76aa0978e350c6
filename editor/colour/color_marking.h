#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Internals of the colour engine shared by its two files.

// The pieces the marking inserts: the reset code R followed by a class code, R alone
// and the value code V alone.
struct MarkPieces {
  std::string rn, rc, rt, re, rp, r, v;
};

// Appends chunk text to the output, every LF written as "\par ".
void EmitText(std::string& out, std::string_view text);

// Marks the chunk from the "<" at `start` on, the slow way: on a copy of the text
// around it into which the pieces are really inserted. Used where a malformed tag's
// own text is searched again, which the one-pass marking cannot follow. Returns where
// the one-pass marking can go on (the position of a "<" after which nothing has been
// inserted), with everything before it written to `out`; npos when the chunk is done
// and written whole.
size_t MarkTangle(std::string_view chunk, size_t start, const MarkPieces& pieces, std::string& out);
