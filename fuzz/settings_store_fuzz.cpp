// SPDX-License-Identifier: GPL-3.0-or-later
// The settings store's parser on any bytes a full disk, a crash or another program may leave
// in the store: it takes anything without failing, and what it reads is a store that writes
// and reads back to itself (nothing it keeps is changed by a round trip).
// As a libFuzzer target (built with -fsanitize=fuzzer) it runs LLVMFuzzerTestOneInput on each
// input. Built alone it runs its own random run: settings_store_fuzz [SECONDS] [SEED]
// (default 60 seconds, a random seed), printing how many inputs it ran.
#include "shared/settings_store.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

int Check(const std::string& input) {
  std::string why;
  auto tree = ParseStore(input, &why);
  if (!tree) return 1;
  std::string written = SerializeStore(*tree);
  std::string again;
  auto reread = ParseStore(written, &again);
  if (!reread || !again.empty() || SerializeStore(*reread) != written) return 1;
  return 0;
}

std::string SomeStore(std::mt19937& rng) {
  static const char* lines[] = {"[HKEY_LOCAL_MACHINE\\Software\\a]", "[HKEY_CURRENT_USER\\b\\c]", "\"v\"=\"1\"",
                                "@=\"default\"", "\"x\\\"y\"=\"a\\nb\\\\\"", "; comment", "", "[unclosed",
                                "\"bad\"=oops", "\"V\"=\"upper\""};
  std::string text = "; Tamberly settings store 1\n";
  for (int n = static_cast<int>(rng() % 30); n > 0; --n) text += std::string(lines[rng() % std::size(lines)]) + "\n";
  if (rng() % 2) text += "; end\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (Check(std::string(reinterpret_cast<const char*>(data), size)) != 0) std::abort();
  return 0;
}

#ifndef TAMBERLY_LIBFUZZER
int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 60;
  unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : std::random_device{}();
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::mt19937 rng(seed);
  long inputs = 0, wrong = 0;
  while (std::chrono::steady_clock::now() < until) {
    for (int batch = 0; batch < 256; ++batch, ++inputs) {
      std::string text = SomeStore(rng);
      for (int k = static_cast<int>(rng() % 4); k > 0 && !text.empty(); --k) {
        size_t at = rng() % text.size();
        if (rng() % 2) text.erase(at, rng() % 8);
        else text[at] = static_cast<char>(rng());
      }
      if (Check(text) != 0 && wrong++ == 0) std::fprintf(stderr, "settings_store_fuzz (seed %u): no round trip\n", seed);
    }
  }
  std::printf("settings_store_fuzz (seed %u): %ld inputs, %ld wrong\n", seed, inputs, wrong);
  return wrong == 0 ? 0 : 1;
}
#endif
