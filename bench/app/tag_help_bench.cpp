// SPDX-License-Identifier: GPL-3.0-or-later
// Tag help and image measuring on large inputs: the tip timer's work after a typed
// character in a 10 MB page, and ImageSize against decoding the whole picture.
// Prints the figures; run with QT_QPA_PLATFORM=offscreen.
#include "bench/support/bench_window.h"
#include "editor/app/startup.h"
#include "editor/builders/image_size.h"
#include "platform/desktop.h"
#include "editor/view/rich_edit.h"
#include "shared/prompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Whole rows are appended until the size is reached, so the result can run past `bytes` by less
// than one row: 10,000,000 asked for gives 138,889 rows of 72 bytes, 10,000,008 in all.
std::string MakePlain(size_t bytes) {
  std::string row = "Plain words without any angle bracket at all, line after line of them.\r\n";
  std::string text;
  while (text.size() < bytes) text += row;
  return text;
}

// Milliseconds per tip-timer tick with the caret at `caret`.
double TickAt(MainWindow& window, int64_t caret, int rounds) {
  // The caret is set before the clock starts, so moving it is not part of the figure. The ticks
  // are then called directly, with no event loop between them.
  window.rich()->SetSelStart(caret);
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < rounds; ++i) window.TagHelp().TagHelpTick();
  return t.nsecsElapsed() / 1e6 / rounds;
}

// Mean wall time of one call in milliseconds; `rounds` must be above zero, since it divides the
// total.
double Milliseconds(const std::function<void()>& work, int rounds) {
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < rounds; ++i) work();
  return t.nsecsElapsed() / 1e6 / rounds;
}

}  // namespace

int main(int argc, char** argv) {
  auto app = StartBenchApplication(argc, argv, "tamberly-bench-taghelp");
  std::string home = BenchHome();
  ScriptedPrompter prompter;
  auto started = StartBenchWindow(prompter);
  MainWindow& window = *started;

  std::string page = MakePage(10'000'000);
  window.rich()->document().SetText(page);
  // The 4 skips "<td ", which leaves the caret just before "class", still inside the tag.
  size_t middleTag = page.find("<td class", page.size() / 2) + 4;
  std::printf("tip tick, 10 MB page, caret inside a <td> in the middle: %.3f ms\n",
              TickAt(window, static_cast<int64_t>(middleTag), 200));
  // Two characters into "link" puts the caret between "i" and "n", in the middle of a word.
  std::printf("tip tick, 10 MB page, caret in text between tags:         %.3f ms\n",
              TickAt(window, static_cast<int64_t>(page.find("link", page.size() / 2) + 2), 200));

  std::string plain = MakePlain(10'000'000);
  window.rich()->document().SetText(plain);
  std::printf("tip tick, 10 MB without any bracket, caret at the end:    %.3f ms\n",
              TickAt(window, static_cast<int64_t>(plain.size()), 5));
  // "<table " is 7 characters long, so caret 7 stands right after its space, and no ">" follows in
  // the 10 MB behind it.
  std::string open = "<table " + plain;
  window.rich()->document().SetText(open);
  std::printf("tip tick, 10 MB after an unclosed \"<table \", caret at 7:  %.3f ms\n", TickAt(window, 7, 5));

  // At 4 bytes a pixel this is 48 MB once decoded, however small the single colour makes the
  // files.
  QImage photo(4000, 3000, QImage::Format_RGB32);
  photo.fill(QColor(90, 120, 160));
  std::string jpeg = home + "/photo.jpg", png = home + "/photo.png";
  photo.save(QString::fromStdString(jpeg), "JPEG");
  photo.save(QString::fromStdString(png), "PNG");
  for (const std::string& path : {jpeg, png}) {
    double measured = Milliseconds([&] { ImageSize(path); }, 50);
    // The QImage constructor reads and decodes the file; size() then only returns the stored
    // dimensions.
    double decoded = Milliseconds([&] { QImage(QString::fromStdString(path)).size(); }, 3);
    std::printf("ImageSize of a 4000 x 3000 %s: %.3f ms (decoding it whole: %.1f ms)\n",
                path.substr(path.size() - 3).c_str(), measured, decoded);
  }
  std::filesystem::remove_all(home);
  return 0;
}
