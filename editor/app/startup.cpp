#include "editor/app/startup.h"

#include "editor/app/main_window.h"
#include "editor/app/settings.h"
#include "editor/app/small_windows.h"
#include "platform/desktop.h"
#include "platform/qt_prompter.h"
#include "platform/single_instance.h"
#include "shared/app_paths.h"
#include "shared/registry.h"
#include "shared/string_ops.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

std::string CommandLineFile(const QStringList& arguments) {
  QString path = arguments.mid(1).join(' ');
  if (path.isEmpty()) return {};
  if (QFileInfo(path).isRelative()) path = QDir::current().absoluteFilePath(path);
  return path.toStdString();
}

namespace {

bool StoredFlag(const char* name, bool fallback) {
  return TextToBool(RegReadString(RegRoot::LocalMachine, SettingsKey("window"), name)).value_or(fallback);
}

bool HasDisplay() {
  QString platform = QGuiApplication::platformName();
  return !platform.isEmpty();
}

}  // namespace

int RunLarkpad(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("larkpad");
  QApplication::setApplicationDisplayName("Tamberly");
  if (!HasDisplay()) {
    std::fprintf(stderr, "larkpad needs a display (try: xvfb-run -a larkpad FILE)\n");
    return 1;
  }
  InstallDesktopServices();
  SeedDataFolder();
  std::string command = CommandLineFile(QApplication::arguments());

  if (!StoredFlag("multipleInstances", false) && InstanceRunning(kEditorChannel)) {
    // Another copy runs: it takes the file (or just comes to the front) and this one ends.
    SendInstanceCommand(kEditorChannel, QByteArray::fromStdString(command.empty() ? "activate" : command));
    return 0;
  }

  bool showSplash = StoredFlag("ShowStartup", true);
  double start = SecondsSinceMidnight();
  Splash* splash = nullptr;
  if (showSplash) {
    splash = new Splash;
    splash->show();
  }
  QApplication::processEvents();

  QtPrompter prompter;
  MainWindow window(prompter, command, start, splash);
  prompter.setOwner(&window);
  InstanceServer server(kEditorChannel, [&window](const QByteArray& execute) {
    return QByteArray(window.HandleExecute(execute.toStdString()) ? "1" : "0");
  });
  server.Listen();
  window.show();
  QApplication::processEvents();
  return app.exec();
}
