// A long random run over the colour engine and the RTF reader: the engine must give
// exactly what the literal insertion rules give, the reader must take anything.
// Usage: colour_fuzz [SECONDS] (default 60). Built with the address and undefined-
// behaviour sanitizers when the compiler offers them.
#include "platform/rtf_reader.h"
#include "tests/colour/literal_color_code.h"

#include "editor/colour/color_code.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

std::string RandomHtml(std::mt19937& rng, size_t length) {
  static const char* const kPieces[] = {
      "<", ">", " ", "=", "\"", "!", "-", "a", "\r\n", "\n", "\r", "{", "}", "\\", "\xC3\xA9", "\xE9", "\t",
      "<!--", "-->", "<a href=", "<b>", "</b>", "<!-- c -->", " x=\"1 2\"", "=\"", "> ", "<<", "--", "<!-->",
      "<aaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "<p", "x<y<z", "<img src=\"a b\" alt='c'>", "\xF0\x9F\x98\x80"};
  std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> byte(1, 255);
  std::string out;
  bool rawBytes = rng() % 8 == 0;
  while (out.size() < length) {
    if (rawBytes) out += static_cast<char>(byte(rng));
    else out += kPieces[pick(rng)];
  }
  return out;
}

std::string Mutate(std::mt19937& rng, std::string rtf) {
  std::uniform_int_distribution<int> byte(0, 255);
  int edits = 1 + static_cast<int>(rng() % 8);
  for (int k = 0; k < edits && !rtf.empty(); ++k) {
    size_t at = rng() % rtf.size();
    switch (rng() % 4) {
      case 0: rtf[at] = static_cast<char>(byte(rng)); break;
      case 1: rtf.erase(at, rng() % 16); break;
      case 2: rtf.insert(at, 1, "{}\\;'"[rng() % 5]); break;
      default: rtf.insert(at, rtf.substr(rng() % rtf.size(), rng() % 32)); break;
    }
  }
  return rtf;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 60;
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::mt19937 rng(static_cast<unsigned>(std::random_device{}()));
  ColorScheme scheme = DefaultColorScheme();
  long texts = 0, documents = 0;
  size_t bytes = 0;
  while (std::chrono::steady_clock::now() < until) {
    size_t length = rng() % 10 == 0 ? 500 + rng() % 5000 : rng() % 200;
    std::string text = RandomHtml(rng, length);
    std::string fast = ColorCodeText(text, scheme, {});
    if (fast != LiteralColorCodeText(text, scheme, {})) {
      std::fprintf(stderr, "engine and literal rules differ on: ");
      std::fwrite(text.data(), 1, text.size(), stderr);
      std::fputc('\n', stderr);
      return 1;
    }
    ++texts;
    bytes += text.size();
    for (int k = 0; k < 4; ++k) {
      RtfContent content = ReadRtf(Mutate(rng, fast));
      if (!content.runs.empty() && content.runs.front().start != 0) return 2;
      ++documents;
    }
  }
  std::printf("colour_fuzz: %ld texts (%.1f MB) equal to the literal rules, %ld damaged RTF documents read, no failure\n",
              texts, static_cast<double>(bytes) / 1e6, documents);
  return 0;
}
