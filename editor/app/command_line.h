// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

// What larkpad was asked to do on its command line. Each argument after the options is
// one path, exactly as the shell passed it (blanks, quotes and bytes kept); "--" ends the
// options, so that a file named "--help" can still be opened.
struct EditorCommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  std::vector<std::string> paths;  // absolute, in the order given
  std::string text;                // the help, the version or the error, ready to print
};

// `arguments` are the program's arguments, the program itself first. Qt's own options
// (-style, -platform ...) should have been taken out already; before that they count as
// errors, which never hide a request for help or the version. Relative paths are made
// absolute against `currentFolder`.
EditorCommandLine ParseEditorCommandLine(const std::vector<std::string>& arguments, const std::string& currentFolder);

// The status-bar note when more files were named (or dropped) than the one document the
// editor holds: `others` is how many were left unopened.
std::string OnlyOneDocumentNote(size_t others);

// Starts one further editor for each of `paths` after the first, as if each had been named
// alone on its command line (where several copies may run).
void OpenInFurtherEditors(const std::vector<std::string>& paths);
