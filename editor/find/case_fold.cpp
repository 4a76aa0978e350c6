// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find/case_fold.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace {

// The character at `at` and its length in bytes; a byte that starts no UTF-8 character
// gives -1 and length 1. Decoded from a window of at most four bytes, so that offsets past
// what ICU's 32-bit lengths can hold work as well.
int32_t Decode(std::string_view text, size_t at, size_t& length) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data() + at);
  int32_t available = static_cast<int32_t>(std::min<size_t>(4, text.size() - at));
  int32_t i = 0;
  UChar32 c;
  U8_NEXT(bytes, i, available, c);
  length = static_cast<size_t>(i);
  return c;
}

// Appends the full case folding of `c` as UTF-8.
void AppendFolded(std::string& out, UChar32 c) {
  UChar source[2];
  int32_t sourceLength = 0;
  U16_APPEND_UNSAFE(source, sourceLength, c);
  UChar folded[8];
  UErrorCode error = U_ZERO_ERROR;
  int32_t foldedLength = u_strFoldCase(folded, 8, source, sourceLength, U_FOLD_CASE_DEFAULT, &error);
  if (U_FAILURE(error)) {
    folded[0] = source[0];
    if (sourceLength == 2) folded[1] = source[1];
    foldedLength = sourceLength;
  }
  for (int32_t i = 0; i < foldedLength;) {
    UChar32 unit;
    U16_NEXT(folded, i, foldedLength, unit);
    uint8_t bytes[4];
    int32_t n = 0;
    U8_APPEND_UNSAFE(bytes, n, unit);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
  }
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Folds `text` into `out`; `block` hears of each character whose fold is not one character
// of its own length (folded offset, original offset, folded length, original length).
template <typename OnBlock>
void Fold(std::string_view text, std::string& out, OnBlock&& block) {
  out.reserve(out.size() + text.size());
  size_t at = 0;
  while (at < text.size()) {
    // Runs of ASCII, by far the most of a page, take the short way.
    size_t run = at;
    while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80) ++run;
    for (size_t i = at; i < run; ++i) out += FoldAscii(text[i]);
    at = run;
    if (at >= text.size()) break;
    size_t length = 1;
    int32_t c = Decode(text, at, length);
    if (c < 0) {
      out += text[at];
      at += length;
      continue;
    }
    size_t before = out.size();
    AppendFolded(out, c);
    size_t foldedLength = out.size() - before;
    bool single = foldedLength == length;
    if (single) {
      size_t firstLength = 1;
      single = Decode(out, before, firstLength) >= 0 && firstLength == foldedLength;
    }
    if (!single) block(before, at, foldedLength, length);
    at += length;
  }
}

}  // namespace

std::string FoldCase(std::string_view text) {
  std::string out;
  Fold(text, out, [](size_t, size_t, size_t, size_t) {});
  return out;
}

FoldedText::FoldedText(std::string_view text) {
  Fold(text, folded_, [this](size_t folded, size_t original, size_t foldedLength, size_t originalLength) {
    blocks_.push_back({folded, original, foldedLength, originalLength});
  });
}

size_t FoldedText::OriginalOffset(size_t folded) const {
  if (folded > folded_.size()) return npos;
  auto after = std::upper_bound(blocks_.begin(), blocks_.end(), folded,
                                [](size_t offset, const Block& block) { return offset < block.folded; });
  if (after == blocks_.begin()) return folded;
  const Block& block = *(after - 1);
  if (folded == block.folded) return block.original;
  if (folded < block.folded + block.foldedLength) return npos;
  return block.original + block.originalLength + (folded - block.folded - block.foldedLength);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) { return FoldCase(a) == FoldCase(b); }

bool IsWordCharacter(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  auto ch = static_cast<UChar32>(c);
  if (u_isalnum(ch)) return true;
  int8_t type = u_charType(ch);
  return type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK ||
         type == U_CONNECTOR_PUNCTUATION;
}

char32_t CharacterAt(std::string_view text, size_t at) {
  if (at >= text.size()) return 0;
  size_t length = 1;
  int32_t c = Decode(text, at, length);
  return c < 0 ? 0 : static_cast<char32_t>(c);
}

char32_t CharacterBefore(std::string_view text, size_t at) {
  if (at == 0 || at > text.size()) return 0;
  // A character is at most four bytes: its start is the last byte before `at` that is not
  // a continuation byte.
  size_t start = at - 1;
  while (start > 0 && at - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  size_t length = 1;
  int32_t c = Decode(text, start, length);
  return c < 0 || start + length != at ? 0 : static_cast<char32_t>(c);
}

size_t NextCharacter(std::string_view text, size_t at) {
  if (at >= text.size()) return at + 1;
  size_t length = 1;
  Decode(text, at, length);
  return at + std::max<size_t>(length, 1);
}
