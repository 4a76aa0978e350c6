// SPDX-License-Identifier: GPL-3.0-or-later
// What an idle editor costs: the main window with a page that has empty lines in view
// (as the template does), left alone for a few seconds after its first paints. Prints the
// paint events of the window and the CPU time the process used meanwhile. The only paints
// allowed are the caret's blinks (the desktop's cursor flash time), each of its own small
// rectangle; everything else should be 0.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise (xcb under Xvfb).
#include "bench/support/bench_window.h"
#include "editor/view/rich_edit.h"
#include "shared/prompter.h"

#include <QApplication>
#include <QPaintEvent>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

struct PaintCounter : QObject {
  QWidget* root = nullptr;
  RichEdit* rich = nullptr;
  int paints = 0, blinks = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    auto* painted = static_cast<QWidget*>(watched);
    if (painted != root && !root->isAncestorOf(painted)) return false;
    // The caret's blink repaints a few pixels around the caret, nothing else.
    QRect rect = static_cast<QPaintEvent*>(event)->rect();
    if (painted == rich->viewport() && rect.width() <= 16 && rect.intersects(rich->cursorRect())) ++blinks;
    else ++paints;
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  auto app = StartBenchApplication(argc, argv, "tamberly-bench-idle");
  std::string home = BenchHome();
  std::string path = home + "/blank.htm";
  std::ofstream(path, std::ios::binary) << "<HTML>\r\n<HEAD>\r\n<TITLE>Untitled</TITLE>\r\n</HEAD>\r\n<BODY>\r\n\r\n"
                                           "</BODY>\r\n</HTML>\r\n";
  ScriptedPrompter prompter;
  auto window = StartBenchWindow(prompter);
  window->Documents().OpenDocument(path);
  window->rich()->setFocus();
  RunEventsFor(1000);  // the first paints and the timers of the start settle

  const int seconds = 3;
  PaintCounter counter;
  counter.root = window.get();
  counter.rich = window->rich();
  app->installEventFilter(&counter);
  double cpu = CpuSeconds();
  RunEventsFor(seconds * 1000);
  cpu = CpuSeconds() - cpu;
  app->removeEventFilter(&counter);
  std::printf("idle %d s on %s, empty lines in view: %d paint events besides %d caret blinks, %.1f ms CPU (%.2f %% of "
              "a core)\n",
              seconds, qPrintable(QGuiApplication::platformName()), counter.paints, counter.blinks, cpu * 1000,
              cpu * 100 / seconds);
  window->Documents().SetDocumentDirty(false);
  window.reset();
  std::filesystem::remove_all(home);
  return counter.paints == 0 ? 0 : 1;
}
