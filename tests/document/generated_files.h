// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editor/document/document.h"

#include <random>
#include <string>
#include <vector>

// Generated files for the round-trip properties of saving: every encoding, LF, CR LF and
// mixed line ends (lone CRs too), with and without a line end at the end, and one edit.
// The lines hold markup, the characters RTF escapes ("{", "}", "\\") and comment marks
// right beside them, where the colouring places its colour changes.

// A file as the editor sees it: lines, the line end after each (empty after the last), and
// the encoding of its bytes.
struct Sample {
  std::vector<std::string> lines;
  std::vector<std::string> ends;
  TextEncoding encoding = TextEncoding::Utf8;

  std::string Text() const;
  std::string EditorText() const;  // the lines joined by CR LF, as the editor gives them
  std::string Bytes() const;
  // Where a character starts in the editor's text.
  int64_t EditorOffset(size_t line, size_t at) const;
};

std::string Encoded(const std::string& text, TextEncoding encoding);

enum class EditKind { None, Insert, Delete, Join, Split };

// One edit at a place of a file, and what it takes out and puts in.
struct Edit {
  EditKind kind = EditKind::None;
  size_t line = 0, at = 0;  // byte offset in the line, at the start of a character
  std::string typed;         // the character an Insert types
  std::string removed, inserted;
  std::string editorText;   // the editor's text after the edit
  Sample expected;          // the file as the save should write it
};

class Generator {
 public:
  explicit Generator(unsigned seed, std::string plain = kMarkup) : random_(seed), plain_(std::move(plain)) {}
  // ASCII with markup, RTF's special characters, blanks and tabs.
  static constexpr const char* kMarkup =
      "<>/=\"'& \t!-{}\\abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  // A character the encoding holds, now and then one of two, three or four bytes.
  std::string Character(TextEncoding encoding);
  Sample File(int maxLines = 12);
  // One edit of `sample`: a character typed or deleted, two lines joined, a line split;
  // `style` is the line end the document writes for a new line.
  Edit RandomEdit(const Sample& sample, TextEncoding encoding, const std::string& style);

 private:
  std::string Line(TextEncoding encoding);
  std::mt19937 random_;
  std::string plain_;
};

// True when `saved` is `before` with only the edit's bytes taken out and put in; with
// `slack`, give or take that many bytes (which of two like line ends the edit took).
bool DiffersOnlyBy(const std::string& before, const std::string& saved, const Edit& edit, TextEncoding encoding,
                   size_t slack);
// True when every line end of the file is `style`: the save then writes exactly the edit.
bool OneStyle(const Sample& sample, const std::string& style);

// What a save writes once the page at `page`, opened as the editor opens it, holds
// `editorText` (its lines joined by CR LF) after one change from its first to its last
// difference.
std::string SavedAfter(const std::string& page, const std::string& editorText, LineEnds forNew = LineEnds::CrLf);
