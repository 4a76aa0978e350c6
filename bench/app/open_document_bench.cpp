// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a large page in the main window as the user does: read, colour, install, paint.
// For each size given (bytes, with a trailing "L" for the page on one line; default 10 KB and
// 10 MB) prints the time to the first paint
// that shows the page coloured, the time until the open is done, the longest stretch in
// which the window could not repaint (no event ran), how often the progress changed, the
// resident memory with the page open as a multiple of the file size, and the cost of one
// typed character with its repaint. Run one size per process for a clean memory figure.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "bench/support/bench_window.h"
#include "editor/colour/color_scheme.h"
#include "editor/view/rich_edit.h"
#include "shared/prompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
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
    SendKey(rich, Qt::Key_A, "a");
    rich->viewport()->repaint();
  }
  return static_cast<double>(t.nsecsElapsed()) / 1e6 / keys;
}

// Watches the open from inside the event loop: an event posted to itself anew each time it
// arrives comes back whenever events run, so the gaps between its arrivals are the times the
// window could not have repainted; the first paint of the viewport whose top line is in the
// tag colour is the first coloured paint.
struct OpenWatch : QObject {
  MainWindow* window = nullptr;
  QElapsedTimer clock, sinceTick;
  double longestGapMs = 0, firstColouredMs = -1;
  int progressChanges = 0;
  QString lastStatus;
  bool watching = false;

  explicit OpenWatch(MainWindow* w) : window(w) { window->rich()->viewport()->installEventFilter(this); }
  void Start() {
    clock.start();
    sinceTick.start();
    lastStatus = window->Frame().StatusText(1);
    watching = true;
    QCoreApplication::postEvent(this, new QEvent(QEvent::User));
  }
  void Stop() { watching = false; }
  void Tick() {
    longestGapMs = std::max(longestGapMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
    sinceTick.restart();
    QString status = window->Frame().StatusText(1);
    if (status != lastStatus) ++progressChanges, lastStatus = status;
  }
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    Tick();
    if (watching) QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    return true;
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && firstColouredMs < 0 && clock.isValid()) {
      RichEdit* rich = window->rich();
      TextStyle top = rich->document().StyleAtPosition(rich->document().LineIndex(rich->FirstVisibleLine()));
      uint32_t tag = static_cast<uint32_t>(DefaultColorScheme().Class(ColorClassId::Tag).color);
      if (rich->document().TextLength() > 0 && !top.autoColor && top.color == tag) firstColouredMs = Ms();
    }
    return false;
  }
  double Ms() const { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }
};

}  // namespace

int main(int argc, char** argv) {
  auto app = StartBenchApplication(argc, argv, "tamberly-bench");
  std::string home = BenchHome();
  std::vector<std::string> sizes(argv + 1, argv + argc);
  if (sizes.empty()) sizes = {"10000", "10000000"};
  for (const std::string& wanted : sizes) {
    size_t size = std::strtoull(wanted.c_str(), nullptr, 10);
    bool oneLine = !wanted.empty() && wanted.back() == 'L';
    std::string path = home + "/page.htm";
    std::ofstream(path, std::ios::binary) << (oneLine ? MakeRowPage(size / 73, true) : MakePage(size));
    size_t fileBytes = std::filesystem::file_size(path);
    ScriptedPrompter prompter;
    auto started = StartBenchWindow(prompter);
    MainWindow& window = *started;
    QApplication::processEvents();
    double baseMb = ResidentMegabytes();

    OpenWatch watch(&window);
    watch.Start();
    window.Documents().OpenDocument(path);
    double openMs = watch.Ms();
    watch.Tick();
    window.rich()->viewport()->update();
    for (int round = 0; watch.firstColouredMs < 0 && round < 1000; ++round) QApplication::processEvents();
    watch.Stop();
    double mb = ResidentMegabytes();
    double fileMb = static_cast<double>(fileBytes) / (1 << 20);

    std::printf("%s %10zu bytes: first coloured paint %7.1f ms, open done %7.1f ms, longest without events "
                "%6.1f ms, %d progress texts\n",
                oneLine ? "one line" : "document", fileBytes, watch.firstColouredMs, openMs, watch.longestGapMs,
                watch.progressChanges);
    std::printf("  resident memory %7.1f MB (%.1fx the file; %.1fx for what the page added to %.1f MB)\n", mb,
                mb / fileMb, (mb - baseMb) / fileMb, baseMb);
    window.rich()->SetSelStart(window.rich()->document().LineIndex(window.rich()->document().LineCount() / 2));
    std::printf("  one typed character with its repaint %6.3f ms\n", TypeOneKey(window));
    window.Documents().SetDocumentDirty(false);
  }
  std::filesystem::remove_all(home);
  return 0;
}
