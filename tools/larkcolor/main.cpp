// larkcolor [--font NAME] [--size POINTS] [--scheme] [FILE]
//
// Writes the coloured RTF of an HTML file (or of standard input) to standard output,
// as the editor colours it: the default colour scheme (or, with --scheme, the user's),
// "Courier New" at 10 points unless told otherwise. The bytes of the file pass as they
// are, so legacy 8-bit pages stay 8-bit. A file that cannot be read or is binary gives
// one line on standard error, exit status 2 and nothing on standard output.
#include "editor/colour/color_code.h"
#include "editor/colour/color_scheme.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr int kFailure = 2;

const char kUsage[] =
    "usage: larkcolor [--font NAME] [--size POINTS] [--scheme] [FILE]\n"
    "Writes FILE (or standard input) as syntax-coloured RTF to standard output.\n"
    "  --font NAME     font of the document (default \"Courier New\")\n"
    "  --size POINTS   font size, 1 to 1638 (default 10)\n"
    "  --scheme        the colour scheme of the editor's settings instead of the default\n";

int Fail(const std::string& message) {
  std::cerr << "larkcolor: " << message << "\n";
  return kFailure;
}

std::optional<std::string> ReadAll(std::istream& in) {
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

}  // namespace

int main(int argc, char** argv) {
  ColorCodeOptions options;
  bool userScheme = false;
  std::optional<std::string> file;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if ((arg == "--font" || arg == "--size") && i + 1 >= argc) return Fail(arg + " needs a value");
    if (arg == "--font") {
      options.fontName = argv[++i];
      if (options.fontName.find_first_of("{}\\;") != std::string::npos || options.fontName.empty())
        return Fail("a font name must not be empty or hold braces, backslashes or semicolons");
    } else if (arg == "--size") {
      std::string value = argv[++i];
      int size = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
      if (ec != std::errc() || end != value.data() + value.size() || size < 1 || size > 1638)
        return Fail("the size must be a whole number of points from 1 to 1638, not \"" + value + "\"");
      options.fontSize = size;
    } else if (arg == "--scheme") {
      userScheme = true;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      return Fail("unknown option " + arg + " (see --help)");
    } else if (file) {
      return Fail("only one file can be coloured at a time");
    } else {
      file = arg;
    }
  }

  std::optional<std::string> text;
  std::string name = file && *file != "-" ? *file : "standard input";
  if (file && *file != "-") {
    std::error_code ec;
    if (std::filesystem::is_directory(*file, ec)) return Fail("cannot read " + name + ": it is a folder");
    std::ifstream in(*file, std::ios::binary);
    if (!in) return Fail("cannot read " + name + ": " + std::strerror(errno));
    text = ReadAll(in);
    if (!text) return Fail("cannot read " + name);
  } else {
    text = ReadAll(std::cin);
    if (!text) return Fail("cannot read standard input");
  }
  if (text->find('\0') != std::string::npos) return Fail(name + " is a binary file, not HTML text");

  ColorScheme scheme = DefaultColorScheme();
  if (userScheme) LoadColorScheme(scheme);
  std::string rtf = ColorCodeText(*text, scheme, options);
  if (std::fwrite(rtf.data(), 1, rtf.size(), stdout) != rtf.size() || std::fflush(stdout) != 0) {
    std::cerr << "larkcolor: cannot write the output: " << std::strerror(errno) << "\n";
    return 1;
  }
  return 0;
}
