// SPDX-License-Identifier: GPL-3.0-or-later
// publish's command line, any arguments:
//   - help, version and errors come with their text, and answer at once;
//   - a window-less run names its profile or folder, and takes 1 to 16 connections or
//     the stored setting;
//   - a command line that runs, written again in the long form with "=", asks for the
//     same run: the same action, switch, argument and options.
// Input: the arguments after the program, parted by NUL bytes.
#include "fuzz/fuzz_support.h"
#include "publisher/command_line.h"

namespace {

using Action = PublishCommandLine::Action;

bool SameRun(const PublishCommandLine& a, const PublishCommandLine& b) {
  return a.action == b.action && a.launchSwitch == b.launchSwitch && a.argument == b.argument &&
         a.createDirs == b.createDirs && a.acceptNewHostKey == b.acceptNewHostKey && a.dryRun == b.dryRun &&
         a.deleteRemoved == b.deleteRemoved && a.queueChanged == b.queueChanged && a.parallel == b.parallel;
}

// The long form of a run, or nothing for a window started with a switch of no long form.
std::vector<std::string> LongForm(const PublishCommandLine& line) {
  struct Form {
    const char* launchSwitch;
    const char* option;
  };
  static const Form forms[] = {{"/b", "--browse="}, {"/l", "--load="}, {"/u", "--upload="}, {"--sync", "--sync="}};
  std::vector<std::string> arguments{"publish"};
  // "--queue" takes no argument; the window reads one given to "/q" as it stands.
  if (line.launchSwitch == "/q" && line.argument.empty()) arguments.push_back("--queue");
  for (const Form& form : forms)
    if (line.launchSwitch == form.launchSwitch) arguments.push_back(form.option + line.argument);
  if (arguments.size() == 1) return {};
  if (line.createDirs) arguments.push_back("--create-dirs");
  if (line.acceptNewHostKey) arguments.push_back("--accept-new-host-key");
  if (line.dryRun) arguments.push_back("--dry-run");
  if (line.deleteRemoved) arguments.push_back("--delete");
  if (line.queueChanged) arguments.push_back("--changed");
  if (line.parallel) arguments.push_back("--parallel=" + std::to_string(line.parallel));
  return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input = FuzzText(data, size);
  std::vector<std::string> arguments = FuzzArguments(input, "publish");
  PublishCommandLine line = ParsePublishCommandLine(arguments);
  bool atOnce = line.action == Action::Help || line.action == Action::Version || line.action == Action::Error;
  FUZZ_CHECK(!atOnce || !line.text.empty(), input);
  if (atOnce) return 0;
  if (line.action != Action::Window) FUZZ_CHECK(!line.argument.empty(), input);
  FUZZ_CHECK(line.parallel >= 0 && line.parallel <= 16, input);

  std::vector<std::string> again = LongForm(line);
  if (again.empty()) return 0;
  FUZZ_CHECK(SameRun(ParsePublishCommandLine(again), line), input);
  return 0;
}
