// SPDX-License-Identifier: GPL-3.0-or-later
// larkpad's command line, any arguments:
//   - help, version and errors come with their text; a run opens absolute paths only;
//   - the paths of a run, handed to further editors one by one (after "--", as they are
//     started), are the same paths, blanks, dashes and bytes kept.
// Input: the arguments after the program, parted by NUL bytes.
#include "editor/app/command_line.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input = FuzzText(data, size);
  std::vector<std::string> arguments = FuzzArguments(input, "larkpad");
  EditorCommandLine line = ParseEditorCommandLine(arguments, "/home/user/site");
  if (line.action != EditorCommandLine::Action::Run) {
    FUZZ_CHECK(!line.text.empty() && line.paths.empty(), input);
    return 0;
  }
  std::vector<std::string> handed{"larkpad", "--"};
  for (const std::string& path : line.paths) {
    FUZZ_CHECK(!path.empty() && path[0] == '/', input);
    EditorCommandLine alone = ParseEditorCommandLine({"larkpad", "--", path}, "/elsewhere");
    FUZZ_CHECK(alone.action == EditorCommandLine::Action::Run && alone.paths == std::vector<std::string>{path}, path);
    handed.push_back(path);
  }
  FUZZ_CHECK(ParseEditorCommandLine(handed, "/elsewhere").paths == line.paths, input);
  return 0;
}
