// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/fuzz_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

// Turns a failed property into an abort, cuts inputs into fields and keeps the scratch files of
// the process. The path helpers go through one lazily made folder, and making it also sets
// TAMBERLY_HOME, so a target must ask for a scratch path before code that reads that variable
// runs. Failures to make the folder or write a file abort too, so they look like crashes.
void FuzzFailure(const char* file, int line, const char* property, std::string_view shown) {
  std::fprintf(stderr, "%s:%d: the property %s does not hold\n", file, line, property);
  if (!shown.empty()) std::fprintf(stderr, "  on: %s\n", Escaped(shown).c_str());
  std::fflush(stderr);
  std::abort();
}

std::vector<std::string> FuzzFields(std::string_view text, size_t most, bool pad, char separator) {
  std::vector<std::string> fields;
  size_t start = 0;
  // Stops one field short of the limit to leave room for the rest: with most = 2, "a,b,c" cut at
  // "," gives "a" and "b,c".
  while (fields.size() + 1 < most) {
    size_t nul = text.find(separator, start);
    if (nul == std::string_view::npos) break;
    fields.emplace_back(text.substr(start, nul - start));
    start = nul + 1;
  }
  // Runs even when nothing is left, so empty text gives one empty field and a trailing separator
  // an empty last one.
  if (most > 0) fields.emplace_back(text.substr(std::min(start, text.size())));
  if (pad) fields.resize(most);
  return fields;
}

std::vector<std::string> FuzzArguments(std::string_view input, const char* program) {
  std::vector<std::string> arguments{program};
  for (std::string& field : FuzzFields(input, 32)) arguments.push_back(std::move(field));
  return arguments;
}

namespace {

std::string MakeScratchFolder() {
  std::string base = "/dev/shm";
  struct stat st {};
  if (::stat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || ::access(base.c_str(), W_OK) != 0) {
    const char* tmp = std::getenv("TMPDIR");
    base = tmp && *tmp ? tmp : "/tmp";
  }
  std::string pattern = base + "/tamberly-fuzz-XXXXXX";
  // mkdtemp writes the chosen name over the X's in place, so the pattern is the real path
  // afterwards.
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  ::setenv("TAMBERLY_HOME", pattern.c_str(), 1);
  return pattern;
}

// Removes the folder when the process ends normally; a crash leaves it for a look.
struct ScratchRemover {
  std::string folder;
  ~ScratchRemover() {
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would terminate the process.
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
};

}  // namespace

const std::string& ScratchFolder() {
  static ScratchRemover remover{MakeScratchFolder()};
  return remover.folder;
}

std::string ScratchPath(const std::string& name) { return ScratchFolder() + "/" + name; }

void WriteScratchFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing brings out buffered write errors here; a failed open also ends up in this branch.
  if (!out.flush()) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::abort();
  }
}

std::string ReadScratchFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void RemoveScratchFile(const std::string& path) { std::remove(path.c_str()); }

std::string Escaped(std::string_view text) {
  std::string out;
  constexpr size_t kShown = 2000;
  for (size_t i = 0; i < text.size() && i < kShown; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Doubled so that a backslash in the text can't be mistaken for the start of a \xNN escape.
    if (c == '\\') {
      out += "\\\\";
    } else if (c < 0x20 || c > 0x7E) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > kShown) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}
