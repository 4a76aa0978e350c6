// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/startup.h"

#include "editor/app/command_line.h"
#include "editor/app/command_line_input.h"
#include "editor/app/handover_queue.h"
#include "editor/app/main_window.h"
#include "editor/app/handovers.h"
#include "editor/app/window_frame.h"
#include "editor/app/settings.h"
#include "editor/app/small_windows.h"
#include "editor/app/termination.h"
#include "editor/tags/custom_tags.h"
#include "platform/desktop.h"
#include "platform/display.h"
#include "platform/qt_prompter.h"
#include "platform/single_instance.h"
#include "platform/translations.h"
#include "shared/app_paths.h"
#include "shared/registry.h"
#include "shared/string_ops.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Text that can't be read as a boolean gives the fallback.
bool StoredFlag(const char* name, bool fallback) {
  return TextToBool(RegReadString(RegRoot::LocalMachine, SettingsKey("window"), name)).value_or(fallback);
}

// The error_code overload doesn't throw, so a working folder that has been deleted gives an empty
// string.
std::string CurrentFolder() {
  std::error_code error;
  std::string folder = std::filesystem::current_path(error).string();
  return error ? std::string() : folder;
}

}  // namespace

QString EditorChannel(const std::string& scope) {
  return scope.empty() ? QStringLiteral("larkpad") : QString::fromStdString("larkpad-" + scope);
}

int RunLarkpad(int argc, char** argv) {
  // Help, the version and a wrong command line need no display: all are answered before Qt starts.
  EditorCommandLine commandLine = ParseEditorCommandLine({argv, argv + argc}, CurrentFolder());
  if (std::optional<int> code = AnswerAtOnce(commandLine)) return *code;
  if (!HasDisplay({argv, argv + argc})) {
    std::fprintf(stderr, "larkpad needs a display: run it on a desktop, or without one as: xvfb-run -a larkpad FILE\n");
    return 1;
  }
  // Read before Qt starts, which takes the startup notification for a window of its own:
  // a copy that hands over shows none, so the running editor completes it.
  std::string startupId = qEnvironmentVariable("DESKTOP_STARTUP_ID").toStdString();
  QString channel = EditorChannel(CurrentDisplayScope({argv, argv + argc}));
  std::optional<std::string> piped;
  if (commandLine.standardInput) {
    std::string problem;
    piped = ReadStandardInput(0, problem);
    if (!piped) {
      std::fprintf(stderr, "larkpad: %s\n", problem.c_str());
      return 1;
    }
  }
  QApplication app(argc, argv);
  InstallTranslations("larkpad");
  QApplication::setApplicationName("larkpad");
  const std::vector<std::string>& paths = commandLine.paths;
  std::string command = paths.empty() ? std::string() : paths.front();
  InstallDesktopServices();
  SeedDataFolder();

  bool several = StoredFlag("multipleInstances", false);
  // Standard input's text goes over no channel: a copy that read it shows it itself.
  if (!several && !piped && InstanceRunning(channel)) {
    // Another copy runs on this display: it takes the file (or just comes to the front) and
    // this one ends, non-zero when the file was not taken.
    HandoverRequest request{command.empty() ? "activate" : command, startupId, commandLine.FirstPlace()};
    auto answer = SendInstanceCommand(channel, QByteArray::fromStdString(FormatHandover(request)),
                                      kHandoverAnswerSeconds * 1000);
    if (paths.size() > 1) std::fprintf(stderr, "larkpad: %s\n", OnlyOneDocumentNote(paths.size() - 1).c_str());
    HandoverVerdict verdict = JudgeHandoverAnswer(
        answer ? std::optional<std::string>(answer->toStdString()) : std::nullopt, request.command, kHandoverAnswerSeconds);
    std::fputs(verdict.message.c_str(), stderr);
    return verdict.exitCode;
  }
  if (several) OpenInFurtherEditors(paths, commandLine.places);

  bool showSplash = StoredFlag("ShowStartup", true);
  double start = SecondsSinceMidnight();
  Splash* splash = nullptr;
  if (showSplash) {
    splash = new Splash;
    splash->show();
  }
  QApplication::processEvents();

  // TAMBERLY_PROMPT_LOG runs the editor unattended: messages go to that file, answered with
  // their default buttons.
  QtPrompter desktopPrompter;
  std::unique_ptr<LogPrompter> logPrompter;
  if (QString log = qEnvironmentVariable("TAMBERLY_PROMPT_LOG"); !log.isEmpty())
    logPrompter = std::make_unique<LogPrompter>(log.toStdString());
  Prompter& prompter = logPrompter ? static_cast<Prompter&>(*logPrompter) : desktopPrompter;
  LoadCustomTags(CustomTags());
  MainWindow window(prompter, command, start, splash);
  StartupRequest startup;
  if (!several && paths.size() > 1) startup.note = OnlyOneDocumentNote(paths.size() - 1);
  startup.place = commandLine.FirstPlace();
  if (piped) startup.text = std::move(*piped);
  window.SetStartup(std::move(startup));
  desktopPrompter.setOwner(&window);
  auto* termination = new TerminationRequests(&window, [&window] { return window.Frame().Closing(); });
  termination->CatchSignals();
  InstanceServer server(channel, [&window](const QByteArray& message) {
    return QByteArray(window.Handover().Receive(ParseHandover(message.toStdString())).c_str());
  });
  server.Listen();
  window.show();
  QApplication::processEvents();
  return app.exec();
}
