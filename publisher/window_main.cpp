// SPDX-License-Identifier: GPL-3.0-or-later
// publish-window: the publisher's window modes (/b, /q, /l), started by publish.
#include "platform/app_icon.h"
#include "platform/desktop.h"
#include "platform/qt_prompter.h"
#include "platform/translations.h"
#include "publisher/command_line.h"
#include "shared/core_dumps.h"
#include "publisher/publish_window.h"
#include "publisher/publisher_app.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
  // Both programs read the site's password (from the hand-off file or the store).
  KeepOutOfCoreDumps();
  // The parser passes over Qt's own options (-style, -platform ...), so that help, version
  // and a bad command line need no display.
  PublishCommandLine commandLine = ParsePublishCommandLine({argv, argv + argc});
  if (std::optional<int> code = AnswerAtOnce(commandLine)) return *code;
  if (commandLine.action != PublishCommandLine::Action::Window) {
    std::fputs("publish-window: /u and --sync run without a window: run them with publish.\n", stderr);
    return kExitBadRequest;
  }
  // The window is publish's: its desktop entry (StartupWMClass=publish) and the desktop's
  // task list know it by that name, as its instance and class, whichever program made it.
  static char publishName[] = "publish";
  argv[0] = publishName;
  QCoreApplication::setApplicationName("publish");
  QApplication app(argc, argv);
  InstallTranslations("publish");
  InstallDesktopServices();
  UseAppIcon(kPublishIcon);
  QtPrompter prompter;
  PublisherApp publisher(prompter);
  publisher.queueChangedAtStart = commandLine.queueChanged;
  publisher.connections = commandLine.parallel;
  if (!publisher.Start(commandLine.WindowCommandLine())) return publisher.exitCode();
  prompter.setOwner(publisher.window());
  return app.exec();
}
