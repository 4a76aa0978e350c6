// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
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

// Where the tip window goes, in screen pixels: `anchor` is the caret's top left corner
// on the screen and `fontPoints` the editor font's size; the window lies that many
// points twice below the anchor, moved left when it would reach past `ownerRight`.
struct TipPlace {
  int x = 0;
  int y = 0;
};
TipPlace PlaceTip(int anchorX, int anchorY, int fontPoints, int tipWidth, int ownerRight);
