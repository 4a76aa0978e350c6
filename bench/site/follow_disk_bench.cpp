// SPDX-License-Identifier: GPL-3.0-or-later
// The project view following the disk as the user meets it: files written into the shown
// folder by another program all at once (2,000 and 20,000, as a site unpacked), one file
// written into a shown folder of 20,000, and a folder made beside 500 others; each timed
// from the last write until the list or the tree shows it (the 150 ms that end a burst
// included), with the number of looks at the disk it took. Then what a window with a site
// open and its folders watched costs while nothing happens: CPU time over five seconds.
// Prints the figures; run with QT_QPA_PLATFORM=offscreen.
#include "bench/support/bench_window.h"
#include "editor/site/base_folders.h"
#include "editor/site/file_list.h"
#include "editor/site/project_tree.h"
#include "editor/site/project_view.h"
#include "shared/prompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

void MakeFiles(const std::string& folder, int first, int count) {
  for (int i = first; i < first + count; ++i)
    std::ofstream(folder + "/file" + std::to_string(100000 + i) + ".htm") << "x";
}

// Runs the events until `done` holds; the milliseconds it took, -1 after a minute.
double MillisecondsUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 60000) return -1;
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
  return clock.nsecsElapsed() / 1e6;
}

struct Site {
  std::unique_ptr<MainWindow> window;
  int looks = 0;
  ProjectView& view() { return *window->Site().projectView(); }
};

// A window showing the base folder `dir`, counting its looks at the disk.
void Open(Site& site, ScriptedPrompter& prompter, const std::string& dir) {
  BaseFolderList list;
  list.Append({.siteName = "Bench", .baseDir = dir});
  WriteBaseFolders(list);
  site.window = StartBenchWindow(prompter);
  site.view().LoadFileList(dir);
  QObject::connect(&site.view(), &ProjectView::diskFollowed, [&site] { ++site.looks; });
  RunEventsFor(200);  // the folders shown are watched once the listing is done
}

}  // namespace

int main(int argc, char** argv) {
  auto app = StartBenchApplication(argc, argv, "tamberly-follow-bench");
  std::string home = BenchHome();
  std::printf("%-44s %10s %8s\n", "", "ms", "looks");

  for (auto [present, added] : {std::pair{0, 2000}, std::pair{0, 20000}, std::pair{20000, 1}}) {
    std::string dir = home + "/site" + std::to_string(present) + "-" + std::to_string(added);
    fs::create_directories(dir);
    MakeFiles(dir, 0, present);
    ScriptedPrompter prompter;
    Site site;
    Open(site, prompter, dir);
    MakeFiles(dir, present, added);
    double ms = MillisecondsUntil([&] { return site.view().list()->Count() == present + added; });
    std::printf("%5d files written into a folder of %5d  %10.1f %8d\n", added, present, ms, site.looks);
    site.window.reset();
    fs::remove_all(dir);
  }

  {
    std::string dir = home + "/tree";
    for (int i = 0; i < 500; ++i) fs::create_directories(dir + "/folder" + std::to_string(1000 + i) + "/sub");
    ScriptedPrompter prompter;
    Site site;
    Open(site, prompter, dir);
    QTreeWidgetItem* root = site.view().tree()->topLevelItem(0);
    fs::create_directories(dir + "/folder1250a/sub");
    double ms = MillisecondsUntil([&] { return root->childCount() == 501; });
    std::printf("%-44s %10.1f %8d\n", "a folder made beside 500 others", ms, site.looks);
    std::printf("%-44s %10zu\n", "folders watched", site.view().WatchedFolders().size());

    RunEventsFor(1000);
    double cpu = CpuSeconds();
    RunEventsFor(5000);
    cpu = CpuSeconds() - cpu;
    std::printf("%-44s %10.2f\n", "idle 5 s with the site open: CPU ms", cpu * 1000);
    site.window.reset();
  }
  fs::remove_all(home);
  return 0;
}
