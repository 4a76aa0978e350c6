// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the benchmark texts as files for the whole-process comparison:
// real.html, dense.html and big20.html in the given folder.
#include "bench_data.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: colour_bench_files FOLDER\n");
    return 2;
  }
  std::string folder = argv[1];
  struct {
    const char* name;
    std::string text;
  } files[] = {{"real.html", RealHtml()}, {"dense.html", DenseHtml(16u << 20)}, {"big20.html", RealHtmlOfSize(20u << 20)}};
  for (const auto& file : files) {
    std::ofstream out(folder + "/" + file.name, std::ios::binary);
    out.write(file.text.data(), static_cast<std::streamsize>(file.text.size()));
    if (!out) return 1;
  }
  return 0;
}
