// SPDX-License-Identifier: GPL-3.0-or-later
// FTP and SFTP folder listings, any reply (MLSD and LIST, Unix and DOS forms):
//   - every entry names something of this folder: not empty, ".", "..", and without
//     "/", a line break or NUL;
//   - each entry written again as a listing line of its kind reads as the same entry.
#include "fuzz/fuzz_support.h"
#include "publisher/remote_listing.h"

namespace {

bool Usable(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\r\n\0", 4)) == std::string::npos;
}

bool Same(const RemoteEntry& a, const RemoteEntry& b) { return a.name == b.name && a.kind == b.kind && a.size == b.size; }

std::string SizeText(int64_t size) { return size < 0 ? "-" : std::to_string(size); }

std::string MlsdLine(const RemoteEntry& e) {
  static const char* const types[] = {"type=file;", "type=dir;", "type=OS.unix=symlink;", ""};
  return std::string(types[e.kind]) + (e.size >= 0 ? "size=" + std::to_string(e.size) + ";" : "") + " " + e.name;
}

std::string UnixLine(const RemoteEntry& e) {
  static const char types[] = {'-', 'd', 'l', 'p'};
  return std::string(1, types[e.kind]) + "rw-r--r-- 1 owner group " + SizeText(e.size) + " Jan 02 2026 " + e.name;
}

void CheckEntries(const std::vector<RemoteEntry>& entries, std::vector<RemoteEntry> (*parse)(const std::string&),
                  std::string (*line)(const RemoteEntry&), const std::string& shown) {
  for (const RemoteEntry& entry : entries) {
    FUZZ_CHECK(Usable(entry.name), shown);
    FUZZ_CHECK(entry.size >= -1, shown);
    // A link's target is cut off its name, so a name holding " -> " cannot come back.
    if (entry.kind == RemoteEntry::Link && entry.name.find(" -> ") != std::string::npos) continue;
    std::vector<RemoteEntry> again = parse(line(entry) + "\r\n");
    FUZZ_CHECK(again.size() == 1 && Same(again[0], entry), line(entry));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string listing = FuzzText(data, size);
  CheckEntries(ParseMlsd(listing), ParseMlsd, MlsdLine, listing);
  CheckEntries(ParseList(listing), ParseList, UnixLine, listing);
  return 0;
}
