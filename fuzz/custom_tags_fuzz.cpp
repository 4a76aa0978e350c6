// SPDX-License-Identifier: GPL-3.0-or-later
// The escapes of ct.dat's tag texts: any text written comes back exactly, and any value a
// file may hold (the exact form or an older one) decodes without failing.
// As a libFuzzer target (built with -fsanitize=fuzzer) it runs LLVMFuzzerTestOneInput on each
// input. Built alone it runs its own random run: custom_tags_fuzz [SECONDS] [SEED] (default 60
// seconds, a random seed), printing how many inputs it ran.
#include "editor/tags/custom_tags.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

int Check(const std::string& input) {
  if (DecodeTagText(EncodeTagText(input), true) != input) return 1;
  std::string encoded = EncodeTagText(input);
  if (encoded.find_first_of("\r\n") != std::string::npos) return 1;  // a profile line holds no line end
  DecodeTagText(input, true);
  DecodeTagText(input, false);
  return 0;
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
  const std::string alphabet = "%crlf\r\n a";
  long inputs = 0, wrong = 0;
  while (std::chrono::steady_clock::now() < until) {
    for (int batch = 0; batch < 256; ++batch, ++inputs) {
      std::string text;
      for (size_t n = rng() % 24; n > 0; --n) text += alphabet[rng() % alphabet.size()];
      if (Check(text) != 0 && wrong++ == 0) std::fprintf(stderr, "custom_tags_fuzz (seed %u): no round trip\n", seed);
    }
  }
  std::printf("custom_tags_fuzz (seed %u): %ld inputs, %ld wrong\n", seed, inputs, wrong);
  return wrong == 0 ? 0 : 1;
}
#endif
