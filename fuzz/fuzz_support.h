// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the fuzz targets share: a failed property ends the run the way a crash does (so
// libFuzzer keeps the input and prints how to run it again), the input cut into fields,
// and a folder of this process in memory for the readers that take a path.

[[noreturn]] void FuzzFailure(const char* file, int line, const char* property, std::string_view shown);

// Checks a property of the parser; `shown` is printed (escaped) when it fails.
#define FUZZ_CHECK(property, shown)                                               \
  do {                                                                            \
    if (!(property)) FuzzFailure(__FILE__, __LINE__, #property, (shown));          \
  } while (0)

inline std::string FuzzText(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The input's fields, cut at each `separator` (a NUL byte unless given); never more than
// `most` (the last one keeps the rest, separators and all), and always `most` when `pad`
// (missing ones empty).
std::vector<std::string> FuzzFields(std::string_view text, size_t most, bool pad = false, char separator = '\0');

// A command line: the program, then the input's fields (parted by NUL bytes, as the
// arguments of a process are), at most 32.
std::vector<std::string> FuzzArguments(std::string_view input, const char* program);

// A folder of this process on a memory file system (the temporary folder elsewhere),
// made on first use and removed when the process ends. TAMBERLY_HOME points there, so
// that the store and the data files of the code under test lie in it too.
const std::string& ScratchFolder();
// ScratchFolder() + "/" + name.
std::string ScratchPath(const std::string& name);
// Writes `bytes` as the whole file (plain, not atomic: the readers are what is tested).
void WriteScratchFile(const std::string& path, std::string_view bytes);
// The whole file; empty when it is missing.
std::string ReadScratchFile(const std::string& path);
// Removes a file of the scratch folder, if there is one.
void RemoveScratchFile(const std::string& path);

// The text with control characters and bytes over 0x7E as \xNN, for messages.
std::string Escaped(std::string_view text);
