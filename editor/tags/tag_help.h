#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Tag help: the syntax of the tag being typed, shown in the tip window beside the caret.

struct TagHelpEntry {
  const char* key;   // "<" and the tag name in lower case
  const char* help;  // shown as it stands
};
const std::vector<TagHelpEntry>& TagHelpTable();

// The help text for a piece of text starting with "<": the part before the first blank
// (or, when the only blank ends the text, the text without its blanks) compared in lower
// case with the keys. Nothing for a bare "<table>" or a name the table lacks.
std::optional<std::string> TagHelpText(std::string text);

// True when the last "<" of the text before the caret comes after its last ">".
bool CaretInTag(std::string_view textBeforeCaret);

// The text of the tag around the caret (`caret` a byte offset into `text`): from the last
// "<" before the caret through the first ">" at or after it, or through the character
// before the caret when no ">" follows; empty when the caret is not inside a tag.
std::string TagAtCaret(std::string_view text, int64_t caret);

// Where the tip window goes, in screen pixels: `anchor` is the caret's top left corner
// on the screen and `fontPoints` the editor font's size; the window lies that many
// points twice below the anchor, moved left when it would reach past `ownerRight`.
struct TipPlace {
  int x = 0;
  int y = 0;
};
TipPlace PlaceTip(int anchorX, int anchorY, int fontPoints, int tipWidth, int ownerRight);
