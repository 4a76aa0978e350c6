// SPDX-License-Identifier: GPL-3.0-or-later
// Custom tags in quantity: reading and writing ct.dat of 10,000 to 100,000 tags, opening
// the Custom Tag Editor on 100,000 and its OK, and the editor's start (window, first
// activation with the Custom menu) with 50,000 of them against none. Prints the figures;
// run with QT_QPA_PLATFORM=offscreen.
#include "bench/support/bench_window.h"
#include "editor/tags/custom_tag_editor.h"
#include "editor/tags/custom_tags.h"
#include "shared/app_paths.h"
#include "shared/prompter.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <fstream>

namespace {

// Writes tag files of a chosen size and times the editor's own code on them in three stages: load
// and save, the editor dialog, and the start of a window. The first two stages share files in the
// benchmark home: the dialog reads the ct100000.dat that the load and save loop leaves behind, so
// that loop must keep its 100,000 case. The start stage instead fills the shared tag list from the
// path the editor itself uses.
void WriteTagFile(const std::string& path, int count) {
  std::ofstream out(path, std::ios::binary);
  // The count entry holds the highest index, not the number of tags: 10,000 tags give count=9999
  // and sections 0 to 9999.
  out << "[*]\r\ncount=" << count - 1 << "\r\n";
  // Tags 0, 10, 20 and so on carry F8, so 1,000 of 10,000 tags share one key.
  for (int i = 0; i < count; ++i)
    out << "[" << i << "]\r\nname=Tag " << i << "\r\nbegin=<div class=\"c" << i << "\">%cr%<p>\r\nend=</p>%cr%</div>\r\nmacro="
        << (i % 10 == 0 ? "F8" : "none") << "\r\n";
}

double Milliseconds(const std::function<void()>& work) {
  QElapsedTimer timer;
  timer.start();
  work();
  return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  auto app = StartBenchApplication(argc, argv, "tamberly-bench-custom-tags");
  std::printf("%-10s %12s %12s\n", "tags", "load ms", "save ms");
  for (int count : {10000, 50000, 100000}) {
    std::string path = BenchHome() + "/ct" + std::to_string(count) + ".dat";
    WriteTagFile(path, count);
    CustomTagList list;
    double load = Milliseconds([&] { LoadCustomTags(list, path); });
    // A short load would make the times look better than they are, so a mismatch is printed beside
    // them.
    if (static_cast<int>(list.tags.size()) != count) std::printf("loaded %zu tags, not %d\n", list.tags.size(), count);
    double save = Milliseconds([&] { SaveCustomTags(list, path); });
    std::printf("%-10d %12.1f %12.1f\n", count, load, save);
  }

  {
    std::string path = BenchHome() + "/ct100000.dat";
    CustomTagList list;
    LoadCustomTags(list, path);
    ScriptedPrompter prompter;
    // Held by pointer so that construction and accept() can be timed apart. The dialog is never
    // shown, so the opening time is that of its constructor.
    std::unique_ptr<CustomTagEditor> editor;
    double open = Milliseconds([&] { editor = std::make_unique<CustomTagEditor>(list, path, [] {}, prompter, nullptr); });
    double ok = Milliseconds([&] { editor->accept(); });
    std::printf("\nCustom Tag Editor on 100000 tags: open %.1f ms, OK %.1f ms\n", open, ok);
  }

  std::printf("\n%-10s %12s\n", "tags", "start ms");
  for (int count : {0, 50000}) {
    std::string file = CustomTagsFile();
    if (count > 0) WriteTagFile(file, count);
    else std::remove(file.c_str());
    ScriptedPrompter prompter;
    prompter.onAsk = [&](const Message&) { prompter.answers.push_back(Answer::No); };
    std::unique_ptr<MainWindow> window;
    double start = Milliseconds([&] {
      // The Custom menu is built from this shared list, so it is filled before the window exists.
      // With 50,000 tags BuildCustomMenu sets only the first entry and leaves the others until the
      // menu opens, so the start time excludes them.
      LoadCustomTags(CustomTags());
      window = StartBenchWindow(prompter);
    });
    std::printf("%-10d %12.1f\n", count, start);
    window.reset();
  }
  return 0;
}
