// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where in a file to put the caret: a 1-based line and column (characters), 0 for none.
struct TextPlace {
  int line = 0;
  int column = 0;
  bool operator==(const TextPlace&) const = default;
};

// What larkpad was asked to do on its command line. Each argument after the options is
// one path, exactly as the shell passed it (blanks, quotes and bytes kept), with the habits
// of editors: "+N FILE" opens FILE at line N, "--line N" (and "--column N") the first file,
// and "FILE:LINE[:COLUMN]" when no file of that whole name is there but FILE is; "-" is the
// text of standard input. "--" ends the options: every argument after it is a file, even
// "-", "+3" or "--help".
struct EditorCommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  std::vector<std::string> paths;  // absolute, in the order given
  std::vector<TextPlace> places;   // where each of `paths` opens
  bool standardInput = false;      // "-": a new document holding standard input's text
  std::string text;                // the help, the version or the error, ready to print

  TextPlace FirstPlace() const { return places.empty() ? TextPlace{} : places.front(); }
};

// `arguments` are the program's arguments, the program itself first, the toolkit's own
// options (-style, -platform ...) still among them or already taken out: they are passed
// over, so that a wrong command line is refused before a display is needed. Relative
// paths are made absolute against `currentFolder`.
EditorCommandLine ParseEditorCommandLine(const std::vector<std::string>& arguments, const std::string& currentFolder);

// Help and Version print their text, an Error its message: the exit code to end with at
// once (0, or 2 for a wrong command line); nullopt for the command lines that run.
std::optional<int> AnswerAtOnce(const EditorCommandLine& commandLine);

// The offset in `line` (bytes of UTF-8 text) of the 1-based character `column`; the end
// of the line when it is shorter.
size_t ColumnOffset(std::string_view line, int column);

// A place as a hand-over carries it: "LINE" or "LINE:COLUMN"; empty for none. A text that
// names no place reads as none.
std::string PlaceText(TextPlace place);
TextPlace ReadPlaceText(std::string_view text);

// The status-bar note when more files were named (or dropped) than the one document the
// editor holds: `others` is how many were left unopened.
std::string OnlyOneDocumentNote(size_t others);

// Starts one further editor for each of `paths` after the first, as if each had been named
// alone on its command line (where several copies may run), at its place of `places`.
void OpenInFurtherEditors(const std::vector<std::string>& paths, const std::vector<TextPlace>& places = {});
