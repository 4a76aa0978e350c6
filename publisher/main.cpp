// SPDX-License-Identifier: GPL-3.0-or-later
// publish: the runs without a window (/u, --sync, --help, --version) are served here,
// with Qt Core alone; the window's modes go on in publish-window, which this process
// becomes, so that a run from cron pays for no GUI library.
#include "platform/content_types.h"
#include "platform/display.h"
#include "publisher/batch_publish.h"
#include "publisher/command_line.h"
#include "shared/core_dumps.h"
#include "publisher/sync_publish.h"
#include "shared/app_paths.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

int RunWindow(char** argv, const std::vector<std::string>& arguments, const PublishCommandLine& commandLine) {
  if (!HasDisplay(arguments)) {
    const std::string& mode = commandLine.launchSwitch;
    if (mode == "/b" || mode == "/q" || mode == "/l")
      std::fprintf(stderr, "publish: %s needs a display for its window; without one, send with /u PROFILE or "
                           "--sync FOLDER.\n", mode.c_str());
    else
      std::fprintf(stderr, "Publisher: %s\n", kOnlyFromProfileOrEditor);
    return kExitBadRequest;
  }
  std::string window = InternalProgram("publish-window");
  argv[0] = window.data();
  ::execv(window.c_str(), argv);
  std::fprintf(stderr, "publish: %s could not be started: %s\n", window.c_str(), std::strerror(errno));
  return kExitFileFailed;
}

}  // namespace

int main(int argc, char** argv) {
  // Both programs read the site's password (from the hand-off file or the store).
  KeepOutOfCoreDumps();
  std::vector<std::string> arguments(argv, argv + argc);
  PublishCommandLine commandLine = ParsePublishCommandLine(arguments);
  if (std::optional<int> code = AnswerAtOnce(commandLine)) return *code;
  switch (commandLine.action) {
    case PublishCommandLine::Action::Upload:
      InstallContentTypeView();
      return BatchPublish(commandLine, std::cout);
    case PublishCommandLine::Action::Sync:
      InstallContentTypeView();
      return SyncPublish(commandLine, std::cout);
    default:
      break;
  }
  return RunWindow(argv, arguments, commandLine);
}
