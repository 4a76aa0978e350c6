// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

// Generated HTML-ish texts for the property tests of the colouring, biased towards what
// the colour rules react to: comment marks, RTF's special characters right after them,
// tags with attributes and quoted values, malformed tags whose long heads hold further
// "<", line ends of every kind, and non-ASCII text as UTF-8 or as Windows-1252 bytes.
class HtmlGenerator {
 public:
  enum class Encoding { Utf8, Windows1252, RawBytes };

  explicit HtmlGenerator(uint32_t seed) : rng_(seed) {}

  // A text of at least `length` bytes (a little more: whole pieces are added), never
  // holding a NUL byte (documents never do). The encoding is drawn for each text.
  std::string Next(size_t length);
  // The same in a given encoding; `lineEnd` (when not empty) is the only line end used.
  std::string Next(size_t length, Encoding encoding, std::string_view lineEnd = {});

  std::mt19937& Random() { return rng_; }

 private:
  void AddPiece(std::string& out, Encoding encoding, std::string_view lineEnd);
  void AddLongHead(std::string& out, Encoding encoding, std::string_view lineEnd);
  void AddNonAscii(std::string& out, Encoding encoding);
  size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

  std::mt19937 rng_;
};

// The text the editor control shows for `input`, as the RTF reader gives it: valid
// UTF-8 (bytes that do not form UTF-8 read as Windows-1252), every CR LF, lone CR and
// lone LF one '\n'.
std::string ShownText(std::string_view input);

// True when the RTF, read back, shows exactly `input`.
bool ShowsExactly(std::string_view rtf, std::string_view input);
