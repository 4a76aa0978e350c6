// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/support/bench_window.h"

#include "editor/app/startup.h"
#include "platform/desktop.h"
#include "shared/prompter.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

// Gives the benchmarks a private, emptied editor home and an offscreen application, then a ready
// main window, page text, CPU and memory readings, simulated keys and timed event loops.
// StartBenchApplication has to run first: it sets the TAMBERLY_HOME that BenchHome reads back and
// creates the QApplication that the windows and event functions need. The caller owns the returned
// application and must keep it longer than its widgets. A platform already named in
// QT_QPA_PLATFORM is kept.
std::unique_ptr<QApplication> StartBenchApplication(int& argc, char** argv, const std::string& homeName) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string home = (std::filesystem::temp_directory_path() / homeName).string();
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  ::setenv("TAMBERLY_HOME", home.c_str(), 1);
  // Both variables must be set by now: Qt picks its platform while the application is constructed.
  // QApplication also keeps a reference to argc, hence the reference parameter.
  auto app = std::make_unique<QApplication>(argc, argv);
  InstallDesktopServices();
  return app;
}

std::string BenchHome() {
  const char* home = std::getenv("TAMBERLY_HOME");
  return home ? home : "";
}

// Replaces an onAsk handler set before the call; the new one refers to `prompter` and stays
// installed after the return.
std::unique_ptr<MainWindow> StartBenchWindow(ScriptedPrompter& prompter) {
  // A fresh store is a first run, whose offer of the base-folder wizard is declined: the
  // wizard would wait for the user in the middle of a measurement.
  prompter.onAsk = [&prompter](const Message& m) {
    // Goes ahead of answers the caller has queued, which keep their order.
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

std::string MakeRowPage(size_t rows, bool oneLine) {
  std::string row = "<tr><td class=\"n\">Item</td><td><a href=\"page.htm\">link</a> text</td></tr>";
  if (!oneLine) row += "\r\n";
  std::string page;
  // A row is 73 bytes, or 75 with its line end, so the size is known beforehand and the string
  // grows without reallocating.
  page.reserve(rows * row.size());
  for (size_t k = 0; k < rows; ++k) page += row;
  return page;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Returns 0 when the status file has no VmRSS line.
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // kB
  return 0;
}

void SendKey(QWidget* widget, Qt::Key key, const QString& text, Qt::KeyboardModifiers mods) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  // sendEvent delivers at once, so both events can live on the stack and their handlers have run
  // when this returns.
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
}

void RunEventsFor(int milliseconds) {
  QEventLoop loop;
  // Has to be armed before exec(), which would otherwise have nothing to end it.
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}
