// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Unicode case folding of UTF-8 text, for finds that ignore letter case: "CAFÉ" and "café"
// fold alike, and so do "STRASSE", "Straße" and "STRAẞE" (full folding turns ß into "ss").
// Bytes that are not UTF-8 are kept as they are.
std::string FoldCase(std::string_view text);

// The folded form of a text together with the way back to the text's own offsets. Folding
// may change a character's length ("ẞ" is three bytes, "ss" two; the Kelvin sign three, "k"
// one) or turn one character into several ("ß" into "ss"): a folded offset inside the fold
// of one character has no offset in the text, so a hit there is no hit.
class FoldedText {
 public:
  explicit FoldedText(std::string_view text);

  const std::string& Text() const { return folded_; }
  // The text's offset for a folded offset at a character's start (or the end), else npos.
  size_t OriginalOffset(size_t folded) const;

  static constexpr size_t npos = std::string::npos;

 private:
  // A character whose fold is not one character of its own length.
  struct Block {
    size_t folded, original;
    size_t foldedLength, originalLength;
  };
  std::string folded_;
  std::vector<Block> blocks_;
};

// Whether the two texts are equal once folded.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// Letters, digits, combining marks and "_" make up words; anything else ends one.
bool IsWordCharacter(char32_t c);
// The character starting at `at` and the one ending at `at`; 0 at the text's ends and for
// bytes that are not UTF-8.
char32_t CharacterAt(std::string_view text, size_t at);
char32_t CharacterBefore(std::string_view text, size_t at);
// The offset of the character after the one at `at` (at least at + 1).
size_t NextCharacter(std::string_view text, size_t at);
