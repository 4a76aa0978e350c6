// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/app/command_line_input.h"

#include "shared/text_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Reads a descriptor to its end and returns its text as UTF-8. What it is gets checked before the
// first read, its size during reading, and its content once all bytes are there, as a character
// may be split between two blocks.
std::optional<std::string> ReadStandardInput(int fd, std::string& problem, size_t most) {
  if (::isatty(fd)) {
    problem = "standard input is a terminal: pipe the text in, as in: printf '<p>Hello</p>' | larkpad -";
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    problem = std::string("standard input cannot be read: ") + std::strerror(errno);
    return std::nullopt;
  }
  if (S_ISDIR(info.st_mode)) {
    problem = "standard input is a folder, not text";
    return std::nullopt;
  }
  std::string bytes;
  char block[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, block, sizeof block);
    if (n == 0) break;
    if (n < 0) {
      // A signal that interrupts the read is no failure; the read is tried again.
      if (errno == EINTR) continue;
      problem = std::string("standard input cannot be read: ") + std::strerror(errno);
      return std::nullopt;
    }
    // One byte over the limit is enough to know: the rest is never read.
    if (bytes.size() + static_cast<size_t>(n) > most) {
      problem = "standard input holds more than " + std::to_string(most >> 20) +
                " MB: save it to a file and open that";
      return std::nullopt;
    }
    bytes.append(block, static_cast<size_t>(n));
  }
  // UTF-16 text is refused here too, since its plain letters carry zero bytes.
  if (bytes.find('\0') != std::string::npos) {
    problem = "standard input holds binary data, not text";
    return std::nullopt;
  }
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  // Plain ASCII is valid UTF-8 and passes unchanged; a lone byte E9 is not, and becomes "é".
  return IsValidUtf8(bytes) ? bytes : Windows1252ToUtf8(bytes);
}
