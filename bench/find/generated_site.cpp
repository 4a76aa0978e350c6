// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/find/generated_site.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

// Adds paragraphs until a drawn target of 2000 to 7999 bytes is reached, so a page ends somewhat
// above it. The caller's generator moves on with each page.
std::string Page(std::mt19937& rng, int number) {
  static const char* const words[] = {"table", "Café", "straße", "menu", "news", "contact", "über", "price",
                                      "summer", "ÉTÉ", "garden", "photo", "index", "about", "naïve"};
  std::string page = "<html>\r\n<head>\r\n<title>Page " + std::to_string(number) +
                     "</title>\r\n<link rel=\"stylesheet\" href=\"../style.css\">\r\n</head>\r\n<body>\r\n";
  size_t size = 2000 + rng() % 6000;
  while (page.size() < size) {
    page += "<p class=\"text\">";
    // The 15 is the number of entries in words and must change with it.
    for (int w = 0; w < 12; ++w) page += std::string(words[rng() % 15]) + " ";
    page += "<a href=\"page" + std::to_string(rng() % 100) + ".htm\">more</a></p>\r\n";
    if (rng() % 4 == 0) page += "<table><tr><td>cell</td><td>" + std::to_string(rng()) + "</td></tr></table>\r\n";
  }
  return page + "</body>\r\n</html>\r\n";
}

}  // namespace

void MakeSite(const std::string& root) {
  // A fixed seed, so each run draws the same sequence.
  std::mt19937 rng(7);
  for (int f = 0; f < kFolders; ++f) {
    // Twenty folders share a section: folder 45 becomes section2/part45.
    std::string folder = root + "/section" + std::to_string(f / 20) + "/part" + std::to_string(f);
    fs::create_directories(folder);
    for (int i = 0; i < kFilesPerFolder; ++i) {
      std::string name = folder + "/page" + std::to_string(i);
      std::ofstream out;
      // Of every ten files one is a style sheet, one a script, one a picture and seven are pages.
      switch (i % 10) {
        case 0: out.open(name + ".css", std::ios::binary); out << "p.text { color: #333 }\r\ntd { padding: 2px }\r\n"; break;
        case 1: out.open(name + ".js", std::ios::binary); out << "function menu() { return 'table'; }\n"; break;
        // The length is given because the literal holds zero bytes, at which a plain conversion
        // would stop.
        case 2: out.open(name + ".png", std::ios::binary); out << std::string("\x89PNG\r\n\x1a\n\0\0\0", 11) << std::string(4000, '\x7f'); break;
        default: out.open(name + ".htm", std::ios::binary); out << Page(rng, f * kFilesPerFolder + i); break;
      }
    }
  }
}

