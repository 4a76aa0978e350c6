#include "editor/app/startup.h"

#include "editor/app/main_window.h"
#include "editor/app/settings.h"
#include "editor/app/small_windows.h"
#include "editor/tags/custom_tags.h"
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

#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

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

// A terminate request (the desktop logging out, `kill`) closes the window as its close
// button does, so the user is asked about unsaved work and the settings are kept.
int terminatePipe[2] = {-1, -1};

void OnTerminate(int) {
  char byte = 1;
  [[maybe_unused]] auto written = ::write(terminatePipe[1], &byte, 1);
}

void CloseOnTerminate(QWidget* window) {
  if (::pipe2(terminatePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(terminatePipe[0], QSocketNotifier::Read, window);
  QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
    char byte;
    while (::read(terminatePipe[0], &byte, 1) > 0) {
    }
    window->close();
  });
  struct sigaction action {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
}

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

}  // namespace

int RunLarkpad(int argc, char** argv) {
  if (!HasDisplay()) {
    std::fprintf(stderr, "larkpad needs a display: run it on a desktop, or without one as: xvfb-run -a larkpad FILE\n");
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("larkpad");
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

  // TAMBERLY_PROMPT_LOG runs the editor unattended: messages go to that file, answered with
  // their default buttons.
  QtPrompter desktopPrompter;
  std::unique_ptr<LogPrompter> logPrompter;
  if (QString log = qEnvironmentVariable("TAMBERLY_PROMPT_LOG"); !log.isEmpty())
    logPrompter = std::make_unique<LogPrompter>(log.toStdString());
  Prompter& prompter = logPrompter ? static_cast<Prompter&>(*logPrompter) : desktopPrompter;
  LoadCustomTags(CustomTags());
  MainWindow window(prompter, command, start, splash);
  desktopPrompter.setOwner(&window);
  CloseOnTerminate(&window);
  InstanceServer server(kEditorChannel, [&window](const QByteArray& execute) {
    return QByteArray(window.HandleExecute(execute.toStdString()) ? "1" : "0");
  });
  server.Listen();
  window.show();
  QApplication::processEvents();
  return app.exec();
}
