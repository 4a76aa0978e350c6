// SPDX-License-Identifier: GPL-3.0-or-later
// Typing in the whole program: the real main window (offscreen unless QT_QPA_PLATFORM says
// otherwise) with a page opened as the user opens it. Prints
//   1. 30 keys typed back to back and a save, in a 3 MB page on one line and in the same
//      rows on 40,000 lines: wall time until the save is done, and CPU time with every
//      timer the keys started;
//   2. the CPU time of one typed key with every timer it starts (format panel, tag help),
//      in a 10 KB page, a 10 MB page and a 3 MB page on one line;
//   3. paging from the top to the bottom of the 3 MB one-line page with word wrap on.
#include "bench/support/bench_window.h"
#include "editor/view/rich_edit.h"
#include "shared/prompter.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr int kTypistPause = 150;  // ms between two keys: longer than any timer a key starts

struct Page {
  const char* name;
  std::string text;
};

// Opens the page from a file, puts the caret inside the word "link" nearest the middle and
// lets the first paints and timers pass.
void OpenAt(MainWindow& window, const Page& page) {
  std::string path = BenchHome() + "/page.htm";
  std::ofstream(path, std::ios::binary) << page.text;
  window.Documents().SetDocumentDirty(false);
  window.Documents().OpenDocument(path);
  RichEdit* rich = window.rich();
  size_t middle = page.text.find("link", page.text.size() / 2);
  rich->SetSelStart(static_cast<int64_t>(middle == std::string::npos ? 0 : middle + 2));
  rich->ensureCursorVisible();
  RunEventsFor(300);
}

struct Typed {
  double wallMs, cpuMs;
};

Typed ThirtyKeysAndSave(MainWindow& window) {
  QElapsedTimer wall;
  wall.start();
  double cpu = CpuSeconds();
  for (int k = 0; k < 30; ++k) {
    SendKey(window.rich(), Qt::Key_X, "x");
    QApplication::processEvents();  // the key's paint
  }
  window.Documents().ToolbarSave();
  double wallMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
  RunEventsFor(kTypistPause * 2);
  return {wallMs, (CpuSeconds() - cpu) * 1000};
}

double CpuMsPerKey(MainWindow& window, int keys) {
  double cpu = CpuSeconds();
  for (int k = 0; k < keys; ++k) {
    SendKey(window.rich(), Qt::Key_X, "x");
    RunEventsFor(kTypistPause);
  }
  return (CpuSeconds() - cpu) * 1000 / keys;
}

void PageThroughWithWrap(MainWindow& window) {
  RichEdit* rich = window.rich();
  QElapsedTimer t;
  t.start();
  if (!window.settings.WordWrap) window.ToggleWordWrap();
  rich->SetSelStart(0);
  rich->viewport()->repaint();
  double wrapMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
  std::vector<double> steps;
  int64_t last = -1;
  while (rich->SelStart() != last && steps.size() < 200000) {
    last = rich->SelStart();
    t.restart();
    SendKey(rich, Qt::Key_PageDown);
    rich->viewport()->repaint();
    steps.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  std::vector<double> sorted = steps;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double s : steps) sum += s;
  std::printf("  word wrap on and first paint %.1f ms; %zu page steps to the end (caret at %lld of %lld): "
              "mean %.2f ms, 99th percentile %.2f ms, slowest %.2f ms\n",
              wrapMs, steps.size(), static_cast<long long>(rich->SelStart()),
              static_cast<long long>(rich->document().TextLength()), sum / static_cast<double>(steps.size()),
              sorted[sorted.size() * 99 / 100], sorted.back());
  window.ToggleWordWrap();
}

}  // namespace

int main(int argc, char** argv) {
  auto app = StartBenchApplication(argc, argv, "tamberly-bench-editing");
  ScriptedPrompter prompter;
  auto window = StartBenchWindow(prompter);

  const Page oneLine{"3 MB on one line", MakeRowPage(40'000, true)};
  const Page rows{"3 MB on 40,000 lines", MakeRowPage(40'000, false)};
  const Page small{"10 KB", MakePage(10'000)};
  const Page big{"10 MB", MakePage(10'000'000)};

  std::printf("1. 30 keys typed back to back and a save\n");
  double wall[2] = {0, 0};
  int k = 0;
  for (const Page* page : {&rows, &oneLine}) {
    OpenAt(*window, *page);
    Typed typed = ThirtyKeysAndSave(*window);
    wall[k++] = typed.wallMs;
    std::printf("  %-22s %8.1f ms until saved, %8.1f ms CPU with the timers\n", page->name, typed.wallMs, typed.cpuMs);
  }
  std::printf("  one line against many: %.2fx (target at most 2x)\n", wall[1] / wall[0]);

  std::printf("2. CPU per typed key, with every timer it starts\n");
  double base = 0;
  for (const Page* page : {&small, &big, &oneLine}) {
    OpenAt(*window, *page);
    double ms = CpuMsPerKey(*window, 30);
    if (page == &small) base = ms;
    std::printf("  %-22s %8.3f ms per key (%.2fx the 10 KB page; target at most 2x)\n", page->name, ms, ms / base);
  }

  std::printf("3. paging through the 3 MB one-line page with word wrap on (target under 16 ms a step)\n");
  OpenAt(*window, oneLine);
  PageThroughWithWrap(*window);

  window->Documents().SetDocumentDirty(false);
  window.reset();
  std::filesystem::remove_all(BenchHome());
  return 0;
}
