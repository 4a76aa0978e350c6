// SPDX-License-Identifier: GPL-3.0-or-later
// publish: the runs without a window (/u, --sync, --help, --version) are served here,
// with Qt Core alone; the window's modes go on in publish-window, which this process
// becomes, so that a run from cron pays for no GUI library.
#include "platform/content_types.h"
#include "platform/display.h"
#include "platform/translations.h"
#include "publisher/batch_publish.h"
#include "publisher/command_line.h"
#include "publisher/console_run.h"
#include "publisher/sync_publish.h"
#include "shared/app_paths.h"
#include "shared/core_dumps.h"
#include "shared/translation.h"

#include <QCoreApplication>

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
      std::fputs(Fill(Tr("Main", "publish: %1 needs a display for its window; without one, send with /u PROFILE or "
                                 "--sync FOLDER.\n"),
                      {mode})
                     .c_str(),
                 stderr);
    else
      std::fputs(Fill(Tr("Main", "Publisher: %1\n"), {Tr("CommandLine", kOnlyFromProfileOrEditor)}).c_str(), stderr);
    return kExitBadRequest;
  }
  std::string window = InternalProgram("publish-window");
  argv[0] = window.data();
  ::execv(window.c_str(), argv);
  std::fputs(Fill(Tr("Main", "publish: %1 could not be started: %2\n"), {window, std::strerror(errno)}).c_str(), stderr);
  return kExitFileFailed;
}

// Every line of a run without a window says when it was written.
int RunWithoutWindow(const PublishCommandLine& commandLine) {
  TimestampedLines out(std::cout.rdbuf()), err(std::cerr.rdbuf());
  std::streambuf* plainOut = std::cout.rdbuf(&out);
  std::streambuf* plainErr = std::cerr.rdbuf(&err);
  InstallContentTypeView();
  int code = commandLine.action == PublishCommandLine::Action::Upload ? BatchPublish(commandLine, std::cout)
                                                                      : SyncPublish(commandLine, std::cout);
  std::cout.flush();
  std::cout.rdbuf(plainOut);
  std::cerr.rdbuf(plainErr);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // Both programs read the site's password (from the hand-off file or the store).
  KeepOutOfCoreDumps();
  std::vector<std::string> arguments(argv, argv + argc);
  // Qt Core only: the help, the messages and the progress speak the user's language.
  QCoreApplication app(argc, argv);
  InstallTranslations("publish");
  PublishCommandLine commandLine = ParsePublishCommandLine(arguments);
  if (std::optional<int> code = AnswerAtOnce(commandLine)) return *code;
  if (commandLine.action == PublishCommandLine::Action::Upload || commandLine.action == PublishCommandLine::Action::Sync)
    return RunWithoutWindow(commandLine);
  return RunWindow(argv, arguments, commandLine);
}
