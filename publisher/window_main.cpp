// publish-window: the publisher's window modes (/b, /q, /l), started by publish.
#include "platform/app_icon.h"
#include "platform/desktop.h"
#include "platform/qt_prompter.h"
#include "publisher/command_line.h"
#include "publisher/publish_window.h"
#include "publisher/publisher_app.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // What is left once Qt has taken its own options (-style, -platform ...).
  PublishCommandLine commandLine = ParsePublishCommandLine({argv, argv + argc});
  switch (commandLine.action) {
    case PublishCommandLine::Action::Window:
      break;
    case PublishCommandLine::Action::Help:
    case PublishCommandLine::Action::Version:
      std::fputs(commandLine.text.c_str(), stdout);
      return kExitSent;
    case PublishCommandLine::Action::Error:
      std::fputs(commandLine.text.c_str(), stderr);
      return kExitBadRequest;
    default:
      std::fputs("publish-window: /u and --sync run without a window: run them with publish.\n", stderr);
      return kExitBadRequest;
  }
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
