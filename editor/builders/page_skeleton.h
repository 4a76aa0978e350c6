// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

// The page the Page Builder writes: the skeleton of a new HTML page from the wizard's
// choices. Only options that are switched on reach the page.
struct PageSkeleton {
  std::string title, description, keywords;  // written as typed
  // Colour numbers (red + 256 green + 65536 blue); -1 while none has been chosen, which
  // is written as "#000000".
  bool backColorOn = false;
  int32_t backColor = -1;
  bool textColorOn = false;
  int32_t textColor = -1;
  bool linkColorOn = false;
  int32_t linkColor = -1;
  bool vlinkColorOn = false;
  int32_t vlinkColor = -1;
  bool imageOn = false;
  std::string image;  // full path
  bool soundOn = false;
  std::string sound;  // full path
  bool soundLoop = false;
  bool fontOn = false;
  std::string fontFace;
  std::string fontSize = "0";  // "0" to "7"; "0" writes no SIZE
};

// The page's text, lines ended by CR LF except the last ("</HTML>", which the file writer
// ends). Files are linked relative to `target`, the page's own path.
std::string PageSkeletonText(const PageSkeleton& page, const std::string& target);

// "Page Builder Here": the shown folder and the answered name, with ".htm" when the name
// has no extension.
std::string PageBuilderHereTarget(const std::string& folder, const std::string& name);
// A chosen file name with ".htm" appended when it has no extension.
std::string WithHtmExtension(const std::string& path);
