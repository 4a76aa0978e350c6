// SPDX-License-Identifier: GPL-3.0-or-later
// Listing large site folders in the project view as the user does: the file list of a
// folder of many files (cold and warm icon cache, with an upload record), sorting it, and
// the folder tree of a site with many folders. Also the longest stretch without event
// processing during a listing, which is how long the window could seem frozen.
// Prints the figures; run with QT_QPA_PLATFORM=offscreen.
#include "bench/support/bench_window.h"
#include "editor/app/startup.h"
#include "editor/site/base_folders.h"
#include "editor/site/file_list.h"
#include "editor/site/project_tree.h"
#include "editor/site/project_view.h"
#include "platform/desktop.h"
#include "shared/prompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const char* const kExtensions[] = {"htm", "gif", "jpg", "css", "js", "txt", "png", "html"};

void MakeFiles(const std::string& folder, int count, std::ofstream& record) {
  fs::create_directories(folder);
  for (int i = 0; i < count; ++i) {
    std::string path = folder + "/file" + std::to_string(i) + "." + kExtensions[i % 8];
    std::ofstream(path) << "x";
    if (i % 2 == 0) record << path << "=2024-01-01T12:00:00\r\n";
  }
}

// Milliseconds for `work`, and the longest time between two ticks of a 5 ms timer meanwhile.
std::pair<double, double> Measure(const std::function<void()>& work) {
  QElapsedTimer gap;
  double longest = 0;
  QTimer ticker;
  ticker.setInterval(5);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    longest = std::max(longest, gap.nsecsElapsed() / 1e6);
    gap.restart();
  });
  ticker.start();
  gap.start();
  QElapsedTimer t;
  t.start();
  work();
  double ms = t.nsecsElapsed() / 1e6;
  longest = std::max(longest, gap.nsecsElapsed() / 1e6);
  return {ms, longest};
}

}  // namespace

int main(int argc, char** argv) {
  auto app = StartBenchApplication(argc, argv, "tamberly-site-bench");
  std::string home = BenchHome();

  std::printf("%-34s %10s %14s\n", "", "ms", "longest gap ms");
  for (int count : {1000, 10000, 50000}) {
    std::string site = home + "/site" + std::to_string(count);
    {
      std::ofstream record(home + "/files.dat");
      record << "[*]\r\n";
      MakeFiles(site, count, record);
    }
    BaseFolderList list;
    list.Append({"Bench", site, "", "", "", "", false, false});
    WriteBaseFolders(list);
    ScriptedPrompter prompter;
    auto started = StartBenchWindow(prompter);
    MainWindow& window = *started;
    ProjectView& view = *window.Site().projectView();
    auto cold = Measure([&] {
      view.LoadFileList(site);
      window.repaint();
    });
    auto warm = Measure([&] {
      view.RefreshFiles();
      window.repaint();
    });
    auto sort = Measure([&] {
      view.SortByHeader(2);
      window.repaint();
    });
    view.SetViewStyle(FileList::kDetails);
    auto details = Measure([&] {
      view.RefreshFiles();
      window.repaint();
    });
    std::printf("%6d files: list, first time       %10.1f %14.1f\n", count, cold.first, cold.second);
    std::printf("%6d files: refresh                %10.1f %14.1f\n", count, warm.first, warm.second);
    std::printf("%6d files: sort by size           %10.1f %14.1f\n", count, sort.first, sort.second);
    std::printf("%6d files: refresh, details view  %10.1f %14.1f\n", count, details.first, details.second);
    fs::remove_all(site);
  }

  for (int folders : {500, 2000}) {
    std::string site = home + "/tree" + std::to_string(folders);
    for (int i = 0; i < folders; ++i)
      for (int j = 0; j < 3; ++j) fs::create_directories(site + "/folder" + std::to_string(i) + "/sub" + std::to_string(j));
    BaseFolderList list;
    list.Append({"Tree", site, "", "", "", "", false, false});
    WriteBaseFolders(list);
    ScriptedPrompter prompter;
    MainWindow window(prompter, "", SecondsSinceMidnight());
    window.show();
    window.FirstActivation();
    QApplication::processEvents();
    ProjectView& view = *window.Site().projectView();
    auto load = Measure([&] { view.RefreshFolders(); });
    std::printf("%6d folders: tree, two levels     %10.1f %14.1f\n", folders, load.first, load.second);
    fs::remove_all(site);
  }
  fs::remove_all(home);
  return 0;
}
