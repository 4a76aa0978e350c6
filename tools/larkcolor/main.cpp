// SPDX-License-Identifier: GPL-3.0-or-later
// larkcolor [--font NAME] [--size POINTS] [--scheme] [FILE]
//
// Writes the coloured RTF of an HTML file (or of standard input) to standard output,
// as the editor colours it: the default colour scheme (or, with --scheme, the user's),
// "Courier New" at 10 points unless told otherwise. The bytes of the file pass as they
// are, so legacy 8-bit pages stay 8-bit. A file that cannot be read or is binary gives
// one line on standard error, exit status 2 and nothing on standard output.
#include "editor/colour/color_code.h"
#include "editor/colour/color_scheme.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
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

// The whole of a file (or of standard input, for fd 0), read in large blocks.
std::optional<std::string> ReadAll(int fd) {
  std::string bytes;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) bytes.reserve(static_cast<size_t>(info.st_size) + 1);
  char block[1 << 16];
  for (;;) {
    ssize_t n = read(fd, block, sizeof block);
    if (n == 0) return bytes;
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    bytes.append(block, static_cast<size_t>(n));
  }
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
    int fd = open(file->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail("cannot read " + name + ": " + std::strerror(errno));
    text = ReadAll(fd);
    int error = errno;
    close(fd);
    if (!text) return Fail("cannot read " + name + ": " + std::strerror(error));
  } else {
    text = ReadAll(0);
    if (!text) return Fail(std::string("cannot read standard input: ") + std::strerror(errno));
  }
  if (text->find('\0') != std::string::npos) return Fail(name + " is a binary file, not HTML text");

  ColorScheme scheme = DefaultColorScheme();
  if (userScheme) LoadColorScheme(scheme);
  // The RTF goes out as it is made, so a big page needs no room for all of it.
  bool written = true;
  ColorCodeText(*text, scheme, options, nullptr, [&](std::string_view piece) {
    if (written && std::fwrite(piece.data(), 1, piece.size(), stdout) != piece.size()) written = false;
  });
  if (!written || std::fflush(stdout) != 0) {
    std::cerr << "larkcolor: cannot write the output: " << std::strerror(errno) << "\n";
    return 1;
  }
  return 0;
}
