// Opening a large page in the main window as the user does: read, colour, install, paint.
// Prints the figures; run with QT_QPA_PLATFORM=offscreen.
#include "bench/support/bench_window.h"
#include "editor/app/startup.h"
#include "platform/desktop.h"
#include "platform/rich_edit.h"
#include "shared/prompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

double TypeOneKey(MainWindow& window) {
  RichEdit* rich = window.rich();
  QElapsedTimer t;
  t.start();
  const int keys = 200;
  for (int i = 0; i < keys; ++i) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(rich, &press);
    QApplication::sendEvent(rich, &release);
    rich->viewport()->repaint();
  }
  return t.nsecsElapsed() / 1e6 / keys;
}

}  // namespace

int main(int argc, char** argv) {
  auto app = StartBenchApplication(argc, argv, "tamberly-bench");
  std::string home = BenchHome();
  for (size_t size : {size_t(10'000), size_t(10'000'000)}) {
    std::string path = home + "/page.htm";
    std::ofstream(path, std::ios::binary) << MakePage(size);
    ScriptedPrompter prompter;
    auto started = StartBenchWindow(prompter);
    MainWindow& window = *started;
    QElapsedTimer t;
    t.start();
    window.OpenDocument(path);
    window.rich()->viewport()->repaint();
    double openMs = t.nsecsElapsed() / 1e6;
    window.rich()->SetSelStart(window.rich()->LineIndex(window.rich()->LineCount() / 2));
    double keyMs = TypeOneKey(window);
    std::printf("document %8zu bytes: open + first paint %7.1f ms, one typed character %6.3f ms\n", size, openMs,
                keyMs);
    window.SetDocumentDirty(false);
  }
  std::filesystem::remove_all(home);
  return 0;
}
