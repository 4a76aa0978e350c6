// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/colour/color_code_sink.h"
#include "editor/colour/color_scheme.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The colour engine: HTML text to runs of colour classes (color_code_sink.h), and from
// them the RTF document whose class switches are control words. Plain C++, no window:
// progress goes to a callback.

// What the engine reads from the settings.
struct ColorCodeOptions {
  std::string fontName = "Courier New";  // "fontname"
  int fontSize = 10;                     // "fontsize", points
  bool colorText = true;                 // "ColorText"
};

// Progress of a text over 1000 characters: show(0) each time a chunk is cut off,
// show(percent) after each chunk is marked, done() at the end. The host puts
// ProgressText(percent) or "Done.." in status panel 1 and moves its progress bar.
struct ColorProgress {
  std::function<void(int percent)> show;
  std::function<void()> done;
};
std::string ProgressText(int percent);  // "Syntax Color Coding (N%)"
inline constexpr const char* kProgressDoneText = "Done..";

// The texts longer than this are cut into chunks (at the next "<") and show progress.
inline constexpr size_t kChunkLength = 1000;

// The runs of `text`, handed to `sink` as they are found.
//
// Tags and comments are marked chunk by chunk, each chunk on its own, with the rules
// the editor has always used, quirks included: a tag right after a comment stays
// unmarked (the one character after "-->" takes the comment colour), values after
// "= " show as parameters, a ">" inside quotes ends the tag, and a malformed tag's
// text is searched again from a fixed distance after its "<" (which is why the scheme,
// whose codes set that distance, is needed even for runs). The text is read in one pass
// of vector scans; only a malformed tag holding another "<" far enough in is worked out
// with the switches kept beside the text until the marking has passed them.
void ColourText(std::string_view text, const ColorScheme& scheme, ColourSink& sink,
                const ColorProgress* progress = nullptr, ScanLevel level = BestScanLevel());
// The runs of `text` as ColourRunsSink keeps them.
std::vector<ColourRun> ColourRunsOf(std::string_view text, const ColorScheme& scheme,
                                    ScanLevel level = BestScanLevel());

// The RTF document for `text` (the runs written by RtfColourSink), or `text` itself when
// options.colorText is off.
std::string ColorCodeText(std::string_view text, const ColorScheme& scheme, const ColorCodeOptions& options,
                          const ColorProgress* progress = nullptr);
// The same into `out`, whose memory is used again: for callers that colour many texts.
void ColorCodeText(std::string_view text, const ColorScheme& scheme, const ColorCodeOptions& options,
                   const ColorProgress* progress, std::string& out);
// The same handed to `write` a piece at a time (a few hundred KB each), for callers
// that pass the RTF on rather than keep it.
void ColorCodeText(std::string_view text, const ColorScheme& scheme, const ColorCodeOptions& options,
                   const ColorProgress* progress, const std::function<void(std::string_view)>& write);

// Puts `piece` before the character at the 1-based `position` of `text`; appends it
// when the position is beyond the end; an empty piece changes nothing.
void InsertAt(std::string& text, std::string_view piece, int64_t position);
