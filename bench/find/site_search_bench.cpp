// SPDX-License-Identifier: GPL-3.0-or-later
// Find in Site on a generated site of 20,000 files in 200 folders: pages of 2 to 8 KB with
// some accented text, style sheets, scripts and pictures (which the walk passes over).
// Prints, for each search, the best and the median of five runs with the machine's threads
// and with two (as on a small machine), the pages searched and the hits found.
// Usage: bench_site_search [FOLDER] (a temporary folder by default, removed at the end).
#include "bench/find/generated_site.h"
#include "editor/find/site_pages.h"
#include "editor/find/site_search.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

struct Figures {
  double best = 0, median = 0;
  size_t pages = 0, hits = 0;
};

Figures Measure(const std::string& root, const SearchQuery& query, unsigned threads) {
  CompiledSearch compiled = CompileSearch(query);
  std::shared_ptr<const TextMatcher> matcher(std::move(compiled.matcher));
  std::vector<double> times;
  Figures out;
  for (int run = 0; run < 5; ++run) {
    auto start = std::chrono::steady_clock::now();
    SiteSearch search(root, matcher, threads);
    size_t hits = 0;
    while (!search.Finished()) {
      for (const SitePageHits& page : search.TakeResults()) hits += page.hitCount;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (const SitePageHits& page : search.TakeResults()) hits += page.hitCount;
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    out.pages = search.progress().done;
    out.hits = hits;
  }
  std::sort(times.begin(), times.end());
  out.best = times.front();
  out.median = times[times.size() / 2];
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string root = argc > 1 ? argv[1] : (fs::temp_directory_path() / ("tamberly-site-bench-" + std::to_string(::getpid()))).string();
  bool made = argc <= 1;
  if (made) MakeSite(root);
  auto walkStart = std::chrono::steady_clock::now();
  size_t listed = ListSitePages(root).paths.size();
  double walk = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - walkStart).count();
  std::printf("site: %d files, %zu pages to search; listing them: %.0f ms\n", kFolders * kFilesPerFolder, listed, walk);
  struct Row {
    const char* name;
    SearchQuery query;
  } rows[] = {
      {"\"café\", case folded", {"café", false, false, false}},
      {"\"<td>\", match case", {"<td>", true, false, false}},
      {"\"table\", whole word", {"table", false, true, false}},
      {"regex href=\"([^\"]+)\"", {"href=\"([^\"]+)\"", false, false, true}},
      {"\"nowhere\", no hit", {"nowhere", false, false, false}},
  };
  for (unsigned threads : {SiteSearchThreads(), 2u}) {
    for (const Row& row : rows) {
      Figures f = Measure(root, row.query, threads);
      std::printf("%-28s %u threads: best %6.0f ms, median %6.0f ms  (%zu pages, %zu hits)\n", row.name, threads, f.best,
                  f.median, f.pages, f.hits);
    }
  }
  if (made) fs::remove_all(root);
  return 0;
}
