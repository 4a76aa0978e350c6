// SPDX-License-Identifier: GPL-3.0-or-later
// The upload record and the profile-file reader at sizes users reach: files.dat of
// 100 MB (a site of about 1.4 million files, or years of records), read by the
// publisher before each sync and by the editor's file list; the same file parsed as a
// profile file; a journal of 1,000 sends folded into it; and 40,000 keys set one by one
// into a section that ends with a blank line (as the profile and hand-off writers do).
// Prints the figures and the peak memory. Usage: bench_upload_record [MEGABYTES].
#include "editor/site/file_list_rules.h"
#include "shared/ini_file.h"
#include "shared/upload_record.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

double Seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.compare(0, 6, "VmHWM:") == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// A record of `bytes`: one line per file in section "*", and with `stamps` the section of
// stamps beside it, as the publisher writes them.
size_t WriteRecord(const std::string& file, size_t bytes, bool stamps) {
  std::string times = "[*]\r\n", stamped = "[stamps]\r\n";
  size_t n = 0;
  while (times.size() + stamped.size() < bytes) {
    std::string path = "/home/user/sites/example/section" + std::to_string(n % 997) + "/page" + std::to_string(n) + ".htm";
    times += path + "=2024-03-0" + std::to_string(1 + n % 9) + "T12:34:56\r\n";
    if (stamps) stamped += path + "=1709296496.123456789 " + std::to_string(1000 + n % 50000) + " 1709296500\r\n";
    ++n;
  }
  std::ofstream(file, std::ios::binary) << times << (stamps ? stamped : std::string());
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  size_t megabytes = argc > 1 ? static_cast<size_t>(std::atol(argv[1])) : 100;
  fs::path folder = fs::temp_directory_path() / ("tamberly-record-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::string record = (folder / "files.dat").string();

  std::printf("%-52s %10s\n", "", "seconds");
  for (bool stamps : {false, true}) {
    size_t entries = WriteRecord(record, megabytes << 20, stamps);
    const char* form = stamps ? "times and stamps" : "times only";
    // What was read is kept past the clock: the time is the reading's, not the freeing's.
    SentRecords times;
    double publisher = Seconds([&] { times = ReadSentRecords(record); });
    std::printf("files.dat %zu MB (%s), publisher's read %8s %10.3f  (%zu files)\n", megabytes, form, "", publisher,
                times.size());
    UploadTimes editor;
    double editorRead = Seconds([&] { editor.Load(record); });
    std::printf("files.dat %zu MB (%s), editor's read %11s %10.3f\n", megabytes, form, "", editorRead);
    double again = Seconds([&] { editor.Load(record); });
    std::printf("files.dat %zu MB (%s), editor's next folder %4s %10.3f\n", megabytes, form, "", again);
    IniFile ini;
    double parse = Seconds([&] { ini = IniLoad(record); });
    std::printf("files.dat %zu MB (%s), as a profile file %7s %10.3f\n", megabytes, form, "", parse);
    {
      std::ofstream journal(UploadJournalPath(record), std::ios::binary);
      for (size_t i = 0; i < 1000; ++i)
        journal << "/home/user/sites/example/new/page" << i << ".htm=2024-04-01T10:00:00\r\n";
    }
    double fold = Seconds([&] { FoldUploadJournal(record); });
    std::printf("files.dat %zu MB (%s), fold 1,000 sends %8s %10.3f\n", megabytes, form, "", fold);
    (void)entries;
  }

  IniFile ini = IniFile::Parse("[first]\r\nkey0=value\r\n\r\n[second]\r\nother=1\r\n");
  double sets = Seconds([&] {
    for (int i = 1; i <= 40000; ++i) ini.Set("first", "key" + std::to_string(i), "value");
  });
  std::printf("IniFile::Set, 40,000 keys into a section ending blank %10.3f\n", sets);
  std::printf("peak memory (VmHWM) %31ld MB\n", PeakKilobytes() / 1024);
  fs::remove_all(folder);
  return 0;
}
