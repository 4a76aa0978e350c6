// SPDX-License-Identifier: GPL-3.0-or-later
#include "literal_color_code.h"

#include "shared/string_ops.h"

namespace {

// 1-based position of the first `needle` at or after `start`; 0 when there is none.
size_t InStr(size_t start, const std::string& text, const std::string& needle) {
  if (start < 1) start = 1;
  if (start > text.size()) return 0;
  size_t hit = text.find(needle, start - 1);
  return hit == std::string::npos ? 0 : hit + 1;
}

// LiteralColorCodeText fills this by position, so the members must keep the order of its
// initializer.
struct Codes {
  std::string r, n, c, t, v, p, e;
};

// Takes a tag from the space after its name through its ">", which must be there because only it
// ends the loop. " x=1>" becomes r, p, " x", r, "=", v, "1>".
void MarkAttributeText(std::string& a, const Codes& k) {
  size_t j = 1;
  while (a[j - 1] != '>') {
    char ch = a[j - 1];
    if (ch == ' ') {
      InsertAt(a, k.r + k.p, static_cast<int64_t>(j));
      j += (k.r + k.p).size();
    } else if (ch == '=') {
      InsertAt(a, k.r, static_cast<int64_t>(j));
      j += k.r.size();
      InsertAt(a, k.v, static_cast<int64_t>(j + 1));
      j += k.v.size();
    } else if (ch == '"') {
      // Jumping to the closing quote leaves spaces and "=" inside a quoted value unmarked. Without
      // one the scan goes on behind the opening quote.
      size_t q = InStr(j + 1, a, "\"");
      if (q != 0 && q < a.size()) j = q;
    }
    j += 1;
    size_t best = 0;
    for (const char* c : {" ", "=", "\""}) {
      size_t at = InStr(j, a, c);
      if (at != 0 && at < a.size() && (best == 0 || at < best)) best = at;
    }
    j = best != 0 ? best : a.size();
  }
}

void MarkChunk(std::string& c, const Codes& k) {
  size_t pos = 1;
  for (;;) {
    size_t s = InStr(pos, c, "<");
    if (s == 0) return;
    size_t before = c.size();
    size_t sp = InStr(s, c, " "), gt = InStr(s, c, ">");
    // A missing mark is 0, so the maximum picks the one that exists.
    size_t term = sp && gt ? std::min(sp, gt) : std::max(sp, gt);
    if (term == 0) return;
    std::string head = c.substr(s - 1, term - s);
    if (head.rfind("<!--", 0) == 0) {
      size_t d = InStr(s, c, "-->");
      if (d != 0) {
        InsertAt(c, k.r + k.n, static_cast<int64_t>(d + 4));
        InsertAt(c, k.r + k.c, static_cast<int64_t>(s));
        s = d + 3;
      } else {
        InsertAt(c, k.r + k.n, static_cast<int64_t>(s + 5));
        InsertAt(c, k.r + k.e, static_cast<int64_t>(s));
        s = s + 4;
      }
    } else {
      size_t g = gt, lt = InStr(s + 1, c, "<");
      if (g == 0 || (lt != 0 && lt < g)) {
        InsertAt(c, k.r + k.n, static_cast<int64_t>(s + head.size() + 1));
        InsertAt(c, k.r + k.e, static_cast<int64_t>(s));
      } else if (sp != 0 && sp < g) {
        InsertAt(c, k.r + k.t, static_cast<int64_t>(s));
        // The codes just inserted before the tag push both positions back by their length.
        size_t first = sp + (k.r + k.t).size(), last = g + (k.r + k.t).size();
        std::string a = c.substr(first - 1, last - first + 1);
        MarkAttributeText(a, k);
        c.replace(first - 1, last - first + 1, a);
        size_t close = first + a.size() - 1;
        InsertAt(c, k.r + k.n, static_cast<int64_t>(close + 1));
        InsertAt(c, k.r + k.t, static_cast<int64_t>(close));
      } else {
        // The later position goes first, since inserting at s would shift g.
        InsertAt(c, k.r + k.n, static_cast<int64_t>(g + 1));
        InsertAt(c, k.r + k.t, static_cast<int64_t>(s));
      }
    }
    // For a tag, s is still the old place of "<", so the search resumes as many characters behind
    // the moved "<" as the codes after the tag are long. With 10 characters of codes on each side,
    // "<" moves from 1 to 11 and pos is 21: a longer malformed head is searched again from there.
    // Empty codes would find the same "<" forever.
    pos = s + (c.size() - before);
  }
}

}  // namespace

std::string LiteralColorCodeText(const std::string& input, const ColorScheme& scheme, const ColorCodeOptions& options,
                                 std::vector<std::string>* statusLog) {
  if (!options.colorText) return input;
  auto status = [&](const std::string& text) {
    if (statusLog) statusLog->push_back(text);
  };
  std::string text = input;
  // Backslashes go first, or the ones added before the braces would be doubled too.
  ReplaceAll(text, "\\", "\\\\");
  ReplaceAll(text, "}", "\\}");
  ReplaceAll(text, "{", "\\{");
  const size_t total = text.size();

  std::vector<std::string> chunks;
  bool shown = false;
  std::string rest = text;
  if (rest.empty()) chunks.push_back("");
  while (!rest.empty()) {
    if (rest.size() <= 1000) {
      chunks.push_back(rest);
      break;
    }
    shown = true;
    status("Syntax Color Coding (0%)");
    // Searching from 1000 gives a chunk of at least 999 bytes, so each round shortens the rest.
    size_t cut = InStr(1000, rest, "<");
    if (cut == 0) {
      chunks.push_back(rest);
      break;
    }
    std::string chunk = rest.substr(0, cut - 1);
    rest = rest.substr(cut - 1);
    size_t open = LastPositionOf(chunk, "<!--");
    // The cut fell inside a comment. Its end is moved over from the rest, because MarkChunk sees
    // one chunk at a time and would mark the comment as an error.
    if (open != 0 && InStr(open, chunk, "-->") == 0) {
      size_t close = InStr(1, rest, "-->");
      if (close != 0) {
        size_t take = std::min(close + 3, rest.size());
        chunk += rest.substr(0, take);
        rest = rest.substr(take);
      }
    }
    chunks.push_back(chunk);
  }

  const ColorClass& normal = scheme.Class(ColorClassId::Normal);
  Codes k{ResetCode(scheme),
          normal.code,
          scheme.Class(ColorClassId::Comment).code,
          scheme.Class(ColorClassId::Tag).code,
          scheme.Class(ColorClassId::Value).code,
          scheme.Class(ColorClassId::Param).code,
          scheme.Class(ColorClassId::Error).code};
  std::string out;
  size_t finished = 0;
  for (std::string chunk : chunks) {
    // Measured before the codes go in, to match total, which counts escaped text without codes.
    size_t length = chunk.size();
    MarkChunk(chunk, k);
    if (shown) {
      finished += length;
      status("Syntax Color Coding (" + std::to_string(PercentOf(static_cast<int64_t>(finished), static_cast<int64_t>(total))) + "%)");
    }
    // Done after marking, because MarkChunk would take the space in "\par " for the end of a tag's
    // head.
    ReplaceAll(chunk, "\n", "\\par ");
    out += chunk;
  }
  if (shown) status("Done..");
  // RTF gives \fs in half points, so size 12 is written as \fs24.
  return "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil MS Sans Serif;}{\\f1\\fnil\\fcharset2 Symbol;}"
         "{\\f2\\fswiss\\fprq2 System;}{\\f3\\fnil " +
         options.fontName + ";}}" + scheme.colorTableText + "\\deflang1033\\pard\\plain\\f3\\fs" +
         std::to_string(options.fontSize * 2) + "\\cf0 " + normal.code + out + "}";
}
