#include "platform/app_icon.h"
#include "platform/desktop.h"
#include "platform/file_types.h"
#include "platform/qt_prompter.h"
#include "publisher/batch_publish.h"
#include "publisher/publish_window.h"
#include "publisher/publisher_app.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
  std::string launchSwitch, argument;
  SplitCommandLine(commandLine, launchSwitch, argument);
  if (launchSwitch == "/u") {
    // No window and no display: only the file types of the desktop are needed.
    QCoreApplication app(argc, argv);
    InstallClassesRootView();
    return BatchPublish(argument, std::cout);
  }
  QApplication app(argc, argv);
  InstallDesktopServices();
  UseAppIcon(kPublishIcon);
  QtPrompter prompter;
  PublisherApp publisher(prompter);
  if (!publisher.Start(commandLine)) return publisher.exitCode();
  prompter.setOwner(publisher.window());
  return app.exec();
}
