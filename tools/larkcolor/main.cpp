// SPDX-License-Identifier: GPL-3.0-or-later
// larkcolor [--font NAME] [--size POINTS] [--scheme] [--limit MIB] [FILE]
//
// Writes the coloured RTF of an HTML file (or of standard input) to standard output,
// as the editor colours it: the default colour scheme (or, with --scheme, the user's),
// "Courier New" at 10 points unless told otherwise. The bytes of the file pass as they
// are, so legacy 8-bit pages stay 8-bit. A file that cannot be read, is not a regular
// file (a named pipe would wait for a writer, a device such as /dev/zero never ends)
// or is binary gives one line on standard error, exit status 2 and nothing on standard
// output; so does standard input that holds more than the limit. The RTF goes out in
// large writes from one buffer.
#include "editor/colour/color_code.h"
#include "editor/colour/color_scheme.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <functional>
#include <memory>
#include <iostream>
#include <optional>
#include <string>

namespace {

constexpr int kFailure = 2;

const char kUsage[] =
    "usage: larkcolor [--font NAME] [--size POINTS] [--scheme] [--limit MIB] [FILE]\n"
    "Writes FILE (or standard input) as syntax-coloured RTF to standard output.\n"
    "  --font NAME     font of the document (default \"Courier New\")\n"
    "  --size POINTS   font size, 1 to 1638 (default 10)\n"
    "  --scheme        the colour scheme of the editor's settings instead of the default\n"
    "  --limit MIB     the most standard input may hold, in MiB (default 1024)\n"
    "FILE must be a regular file; without it (or with -) standard input is read.\n";

int Fail(const std::string& message) {
  std::cerr << "larkcolor: " << message << "\n";
  return kFailure;
}

// Why reading failed, for the one line on standard error.
struct ReadFailure {
  std::string why;
};

// Bytes read into memory that is not cleared first (a big page is read once, and
// clearing it would cost as much again), or a regular file's own pages mapped.
struct Unmap {
  size_t size = 0;
  void operator()(const char* pages) const { munmap(const_cast<char*>(pages), size); }
};
struct Bytes {
  std::unique_ptr<char[]> data;
  size_t size = 0;
  std::unique_ptr<const char, Unmap> mapped;
  std::string_view View() const { return {mapped ? mapped.get() : data.get(), size}; }
};

// A mapped file cut short by another program while it is coloured: its pages past the
// new end are gone, and touching them raises SIGBUS. That ends the run with the one
// line and the exit status of any other failure to read (the output so far is cut short).
void ShrankWhileRead(int) {
  static const char kMessage[] = "larkcolor: cannot read the file: it was cut short while it was read\n";
  ssize_t ignored = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  (void)ignored;
  _exit(kFailure);
}

Bytes Allocate(size_t size) {
  Bytes bytes;
  bytes.data.reset(new char[std::max<size_t>(size, 1)]);
  bytes.size = size;
#ifdef MADV_HUGEPAGE
  // In huge pages a big page costs a few hundred page faults instead of thousands.
  constexpr uintptr_t kHuge = 2u << 20;
  auto begin = (reinterpret_cast<uintptr_t>(bytes.data.get()) + kHuge - 1) & ~(kHuge - 1);
  auto end = (reinterpret_cast<uintptr_t>(bytes.data.get()) + size) & ~(kHuge - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
  return bytes;
}

// The whole of a regular file, its size known before it is read. It is mapped, all its
// pages at once: copying a big page out of the system's cache cost a sixth of the run.
std::optional<Bytes> ReadRegular(int fd, size_t size, ReadFailure& failure) {
  if (size > 0) {
    void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (map != MAP_FAILED) {
      struct sigaction action {};
      action.sa_handler = ShrankWhileRead;
      sigemptyset(&action.sa_mask);
      sigaction(SIGBUS, &action, nullptr);
      Bytes bytes;
      bytes.mapped = std::unique_ptr<const char, Unmap>(static_cast<const char*>(map), Unmap{size});
      bytes.size = size;
      return bytes;
    }
  }  // a file that cannot be mapped is read
  Bytes bytes = Allocate(size);
  size_t got = 0;
  while (got < size) {
    ssize_t n = read(fd, bytes.data.get() + got, size - got);
    if (n == 0) break;  // it shrank meanwhile
    if (n < 0) {
      if (errno == EINTR) continue;
      failure.why = std::strerror(errno);
      return std::nullopt;
    }
    got += static_cast<size_t>(n);
  }
  bytes.size = got;
  return bytes;
}

// Standard input that is a pipe or a terminal: read in large blocks up to `limit`
// bytes, stopping at the first NUL byte (binary data, such as /dev/zero gives).
std::optional<Bytes> ReadStream(int fd, size_t limit, ReadFailure& failure) {
  std::string bytes;
  constexpr size_t kBlock = 1 << 20;
  for (;;) {
    size_t at = bytes.size();
    bytes.resize(at + kBlock);
    ssize_t n = read(fd, bytes.data() + at, kBlock);
    if (n < 0 && errno == EINTR) {
      bytes.resize(at);
      continue;
    }
    if (n < 0) {
      failure.why = std::strerror(errno);
      return std::nullopt;
    }
    bytes.resize(at + static_cast<size_t>(n));
    if (n == 0 || std::memchr(bytes.data() + at, '\0', static_cast<size_t>(n))) {  // a NUL is refused below
      Bytes all = Allocate(bytes.size());
      std::memcpy(all.data.get(), bytes.data(), bytes.size());
      return all;
    }
    if (bytes.size() > limit) {
      failure.why = "it holds more than the limit of " + std::to_string(limit >> 20) + " MiB (see --limit)";
      return std::nullopt;
    }
  }
}

// Writes all of `data` to standard output; false when that fails.
bool WriteAll(std::string_view data) {
  while (!data.empty()) {
    ssize_t n = write(STDOUT_FILENO, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ColorCodeOptions options;
  bool userScheme = false;
  size_t limit = size_t{1024} << 20;
  std::optional<std::string> file;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if ((arg == "--font" || arg == "--size" || arg == "--limit") && i + 1 >= argc) return Fail(arg + " needs a value");
    if (arg == "--font") {
      options.fontName = argv[++i];
      if (options.fontName.find_first_of("{}\\;") != std::string::npos || options.fontName.empty())
        return Fail("a font name must not be empty or hold braces, backslashes or semicolons");
    } else if (arg == "--size" || arg == "--limit") {
      std::string value = argv[++i];
      int number = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
      bool whole = ec == std::errc() && end == value.data() + value.size();
      if (arg == "--size") {
        if (!whole || number < 1 || number > 1638)
          return Fail("the size must be a whole number of points from 1 to 1638, not \"" + value + "\"");
        options.fontSize = number;
      } else {
        if (!whole || number < 1 || number > 65536)
          return Fail("the limit must be a whole number of MiB from 1 to 65536, not \"" + value + "\"");
        limit = static_cast<size_t>(number) << 20;
      }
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

  std::optional<Bytes> bytes;
  ReadFailure failure;
  const bool named = file && *file != "-";
  std::string name = named ? *file : "standard input";
  int fd = STDIN_FILENO;
  if (named) {
    // Opened without waiting: a named pipe with no writer would block the open itself.
    fd = open(file->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Fail("cannot read " + name + ": " + std::strerror(errno));
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) return Fail("cannot read " + name + ": " + std::strerror(errno));
  if (named && S_ISDIR(info.st_mode)) return Fail("cannot read " + name + ": it is a folder");
  if (named && !S_ISREG(info.st_mode))
    return Fail("cannot read " + name + ": it is not a regular file (a named pipe, device or socket)");
  if (S_ISREG(info.st_mode)) {
    bytes = ReadRegular(fd, static_cast<size_t>(info.st_size), failure);
  } else if (S_ISDIR(info.st_mode)) {
    return Fail("cannot read standard input: it is a folder");
  } else {
    bytes = ReadStream(fd, limit, failure);
  }
  if (named) close(fd);
  if (!bytes) return Fail("cannot read " + name + ": " + failure.why);
  const std::string_view text = bytes->View();
  if (std::memchr(text.data(), '\0', text.size())) return Fail(name + " is a binary file, not HTML text");

  ColorScheme scheme = DefaultColorScheme();
  if (userScheme) LoadColorScheme(scheme);
  // The RTF goes out as it is made, a piece at a time from one buffer small enough to
  // stay in the cache between being written and being handed to the system, so a big
  // page needs no room for all of it.
  bool written = true;
  int writeError = 0;
  const std::function<void(std::string_view)> write = [&](std::string_view piece) {
    if (written && !(written = WriteAll(piece))) writeError = errno;
  };
  std::string buffer;
  constexpr size_t kPiece = 256u << 10;
  RtfColourSink sink(scheme, options, buffer, 2 * kPiece);
  sink.SetWriter(&write, kPiece);
  ColourText(text, scheme, sink);
  sink.Close();
  if (!written) {
    std::cerr << "larkcolor: cannot write the output: " << std::strerror(writeError) << "\n";
    return 1;
  }
  return 0;
}
