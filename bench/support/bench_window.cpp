#include "bench/support/bench_window.h"

#include "editor/app/startup.h"
#include "platform/desktop.h"
#include "shared/prompter.h"

#include <QApplication>

#include <cstdlib>
#include <filesystem>

std::unique_ptr<QApplication> StartBenchApplication(int& argc, char** argv, const std::string& homeName) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string home = (std::filesystem::temp_directory_path() / homeName).string();
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  ::setenv("TAMBERLY_HOME", home.c_str(), 1);
  auto app = std::make_unique<QApplication>(argc, argv);
  InstallDesktopServices();
  return app;
}

std::string BenchHome() {
  const char* home = std::getenv("TAMBERLY_HOME");
  return home ? home : "";
}

std::unique_ptr<MainWindow> StartBenchWindow(ScriptedPrompter& prompter) {
  // A fresh store is a first run, whose offer of the base-folder wizard is declined: the
  // wizard would wait for the user in the middle of a measurement.
  prompter.onAsk = [&prompter](const Message& m) {
    if (m.text.rfind("Since this is your first time running Tamberly", 0) == 0) prompter.answers.push_front(Answer::No);
  };
  auto window = std::make_unique<MainWindow>(prompter, "", SecondsSinceMidnight());
  window->resize(1000, 700);
  window->show();
  window->FirstActivation();
  QApplication::processEvents();
  return window;
}

std::string MakePage(size_t bytes) {
  std::string row = "<tr><td class=\"name\">Item</td><td><a href=\"page.htm\">link</a> <!-- note --> text</td></tr>\r\n";
  std::string page = "<html>\r\n<body>\r\n<table>\r\n";
  while (page.size() < bytes) page += row;
  return page + "</table>\r\n</body>\r\n</html>\r\n";
}
