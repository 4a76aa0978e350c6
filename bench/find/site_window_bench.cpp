// SPDX-License-Identifier: GPL-3.0-or-later
// The Find in Site window on the generated site of 20,000 files, as the user sees it: the
// time from "Find All" to the finished list, and the longest time the window did not
// answer meanwhile (the longest turn of its event loop). Run with QT_QPA_PLATFORM=offscreen.
#include "bench/find/generated_site.h"
#include "editor/find/site_search_window.h"
#include "shared/prompter.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTreeWidget>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class BenchHost : public SiteSearchHost {
 public:
  explicit BenchHost(std::string root) : root_(std::move(root)) {}
  Prompter& Prompts() override { return prompter_; }
  std::vector<Folder> SiteFolders() override { return {{"Bench", root_}}; }
  std::string CurrentFile() override { return {}; }
  bool DocumentDirty() override { return false; }
  bool OpenPageAt(const std::string&, int64_t, size_t, size_t) override { return true; }
  void ReloadCurrentPage() override {}

 private:
  std::string root_;
  ScriptedPrompter prompter_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::string root = (fs::temp_directory_path() / ("tamberly-window-bench-" + std::to_string(::getpid()))).string();
  MakeSite(root);
  BenchHost host(root);
  SiteSearchWindow window(host, nullptr);
  window.LookIn(root);
  window.show();
  for (const char* text : {"café", "<td>", "nowhere"}) {
    window.findWhat()->setEditText(QString::fromUtf8(text));
    // Each turn of the event loop handles what is due and waits at most 5 ms for more: a
    // turn much longer than that is time the window did not answer.
    QElapsedTimer total, turn;
    double longest = 0;
    total.start();
    turn.start();
    window.FindAll();  // the click, which also empties the list of the search before
    longest = turn.nsecsElapsed() / 1e6;
    while (window.Running()) {
      turn.start();
      app.processEvents(QEventLoop::WaitForMoreEvents, 5);
      longest = std::max(longest, turn.nsecsElapsed() / 1e6);
    }
    double ms = total.nsecsElapsed() / 1e6;
    std::printf("Find All \"%s\": %.0f ms to the finished list of %d pages; longest pause of the window %.0f ms\n", text,
                ms, window.results()->topLevelItemCount(), longest);
  }
  fs::remove_all(root);
  return 0;
}
