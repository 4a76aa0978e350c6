// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Document;

// The rules behind the typing aids and the tag help, as plain functions over the document and
// the caret (positions count CR LF as two). The view and the window only call them and apply
// what they give. Plain C++.

// Tab on a selection of several lines: a tab at the start of every line of `selected`, the
// final line end kept; nothing when it holds no CR LF.
std::optional<std::string> IndentedLines(std::string_view selected);
// Shift+Tab on one: one tab less at the start of every line (only the one tab right after each
// line end goes, not every leading tab); nothing when it holds no CR LF.
std::optional<std::string> OutdentedLines(std::string_view selected);

// What Enter inserts with auto-indent on: CR LF and as many tabs as the caret's line starts
// with after its spaces (of its first 256 characters), one more after a line ending in "{".
// Only tabs carry over: a line indented with spaces gives a new line without indentation.
std::string AutoIndentBreak(const Document& doc, int64_t caret);

// True when the character before the caret is a tab, which a "}" typed there replaces.
bool TabBeforeCaret(const Document& doc, int64_t caret);

// True when the text before the caret holds a "<!--" after which no "-->" starts.
bool CaretInComment(const Document& doc, int64_t caret);

// True when the last "<" before the caret comes after the last ">" before it. Both are looked
// for within kCaretTagReach of the caret: a tag reaching further is no tag a help text could name,
// and the bound keeps each typed character in a large page without brackets from searching
// all of it.
inline constexpr int64_t kCaretTagReach = 64 * 1024;
bool CaretInTag(const Document& doc, int64_t caret);
// From the last "<" before the caret through the first ">" at or after it (through the
// character before the caret when none follows); empty when the caret is not in a tag.
std::string TagAtCaret(const Document& doc, int64_t caret);
