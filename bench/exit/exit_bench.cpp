// SPDX-License-Identifier: GPL-3.0-or-later
// How long the editor takes to end once it is asked to close (SIGTERM closes it as its
// close button and File > Exit do), from the request to the end of the process: with a
// project view and a page open; with a publisher that takes its channel's connection but
// never answers (one busy or stopped); and while another program keeps the disk busy with
// large writes, which makes every flush to disk wait. Also counts the files written at
// exit when nothing changed. Runs the real larkpad offscreen; prints the figures.
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A site of 300 pages in the project view, a page open, and a store of an earlier run.
void MakeHome(const fs::path& home) {
  fs::remove_all(home);
  for (int i = 0; i < 300; ++i) WriteFile(home / "site" / ("page" + std::to_string(i) + ".htm"), "<p>page</p>\n");
  WriteFile(home / "settings.store",
            "; Tamberly settings store 1\n\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Emberfold\\Tamberly\\Base Folders]\n\"Count\"=\"1\"\n\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Emberfold\\Tamberly\\Base Folders\\1]\n\"BaseDir\"=\"" +
                (home / "site").string() + "\"\n\"SiteName\"=\"Site\"\n\n"
                "[HKEY_LOCAL_MACHINE\\Software\\Emberfold\\Tamberly\\editor]\n\"fontname\"=\"Courier New\"\n\n"
                "; end\n");
}

struct FileStamp {
  long long seconds = 0, nanos = 0, inode = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {st.st_mtim.tv_sec, st.st_mtim.tv_nsec, static_cast<long long>(st.st_ino)};
}

// One run: starts the editor on the page, waits until its event loop answers, asks it to
// close and times the rest. Also counts which of the files it keeps it rewrote.
struct Run {
  double exitMs = -1;
  int filesWritten = 0;
};

Run CloseOnce(const fs::path& home) {
  QProcess editor;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TAMBERLY_HOME", QString::fromStdString(home.string()));
  env.insert("TAMBERLY_PROMPT_LOG", QString::fromStdString((home / "prompts.log").string()));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  editor.setProcessEnvironment(env);
  editor.setStandardErrorFile(QProcess::nullDevice());
  editor.start(QStringLiteral(TAMBERLY_BIN_DIR "/larkpad"), {QString::fromStdString((home / "site/page1.htm").string())});
  Run run;
  if (!editor.waitForStarted()) return run;
  qputenv("TAMBERLY_HOME", QByteArray::fromStdString(home.string()));
  // The editor's channel on the offscreen platform it runs on here.
  const QString channel = QString::fromStdString("larkpad-" + DisplayScope("offscreen", "", ""));
  bool ready = QTest::qWaitFor([&] { return SendInstanceCommand(channel, "activate", 500).has_value(); }, 30000);
  QTest::qWait(300);  // the project view's first listing and the first paint are done
  const std::vector<fs::path> kept = {home / "settings.store", home / "ct.dat"};
  std::vector<FileStamp> before;
  for (const fs::path& file : kept) before.push_back(StampOf(file));
  QElapsedTimer clock;
  clock.start();
  editor.terminate();
  bool ended = editor.waitForFinished(60000);
  if (ready && ended) run.exitMs = clock.nsecsElapsed() / 1e6;
  for (size_t i = 0; i < kept.size(); ++i) run.filesWritten += StampOf(kept[i]) == before[i] ? 0 : 1;
  return run;
}

void Report(const char* what, const fs::path& home, int runs) {
  std::vector<double> times;
  int written = 0;
  for (int i = 0; i < runs; ++i) {
    Run run = CloseOnce(home);
    if (run.exitMs < 0) {
      std::printf("%-44s the editor did not start or end\n", what);
      return;
    }
    times.push_back(run.exitMs);
    written = run.filesWritten;
  }
  std::sort(times.begin(), times.end());
  std::printf("%-44s %9.1f %9.1f %9.1f %8d\n", what, times.front(), times[times.size() / 2], times.back(), written);
}

// Another program writing large files and flushing them, as a build or a copy does.
class BusyDisk {
 public:
  explicit BusyDisk(const fs::path& file) : file_(file) {
    worker_ = std::thread([this] {
      std::string block(1 << 20, 'x');
      while (!stop_) {
        int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return;
        for (int i = 0; i < 32 && !stop_; ++i) [[maybe_unused]] auto n = ::write(fd, block.data(), block.size());
        ::fsync(fd);
        ::close(fd);
      }
    });
  }
  ~BusyDisk() {
    stop_ = true;
    worker_.join();
    fs::remove(file_);
  }

 private:
  fs::path file_;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  fs::path home = fs::temp_directory_path() / "tamberly-bench-exit";
  MakeHome(home);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  std::printf("close request to the end of the process, %d runs\n", runs);
  std::printf("%-44s %9s %9s %9s %8s\n", "", "min ms", "median", "max", "written");
  CloseOnce(home);  // the first run seeds the data folder and writes the store in full
  Report("page open, project view with 300 files", home, runs);
  {
    // The publisher's channel taken by a program that never answers.
    QLocalServer silent;
    QLocalServer::removeServer(QString::fromStdString((home / "publish.socket").string()));
    silent.listen(QString::fromStdString((home / "publish.socket").string()));
    std::vector<QLocalSocket*> held;
    QObject::connect(&silent, &QLocalServer::newConnection, [&] { held.push_back(silent.nextPendingConnection()); });
    Report("a publisher that never answers", home, runs);
  }
  {
    BusyDisk busy(home / "busy.bin");
    Report("the disk busy with another program's writes", home, runs);
  }
  fs::remove_all(home);
  return 0;
}
