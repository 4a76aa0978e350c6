// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/builders/image_size.h"

#include <array>
#include <string>

// The IMG tag of the Image Builder.

// The alignment choices in the order they are written: Left, Center, Right (one group),
// Bottom, Middle, Top (the other).
inline constexpr const char* kImageAlignments[6] = {"Left", "Center", "Right", "Bottom", "Middle", "Top"};

struct ImageTagChoices {
  std::string src;                    // as ImageSource gives it
  std::array<bool, 6> align{};        // by kImageAlignments
  bool border = true;                 // false writes BORDER=0
  std::string alt;                    // empty writes no ALT
  bool size = true;                   // WIDTH and HEIGHT
  PixelSize pixels;                   // used when `size` is on
};

// "<IMG SRC=..." with the chosen attributes, one blank between them.
std::string ImageTagText(const ImageTagChoices& choices);

// The picture's SRC as seen from the document: the file name alone while the document is
// untitled (`currentFile` empty), else the relative link.
std::string ImageSource(const std::string& image, const std::string& currentFile);

// The alternate text a preview suggests: "logo.gif - 2 KB" (kilobytes of 1000 bytes).
std::string ImageAltText(const std::string& image);

// The file patterns the builder lists, matched ignoring letter case.
const std::array<const char*, 9>& ImageFilePatterns();
