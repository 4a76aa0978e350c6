// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/rescue_copy.h"

#include "shared/atomic_write.h"
#include "shared/file_read.h"
#include "shared/recovery_files.h"

#include <cerrno>
#include <cstdio>
#include <sstream>

namespace {

// Builds, stores and checks rescue copies, one for each target, under the name CopyPath derives
// from the target's path. Both writers and RescueCopyText go through RescueCopyHead, so the head
// that ParseRescueCopy expects is laid down in one place. Writing, finding and removing each work
// out the name afresh, so they meet on the same file only while the target resolves to the same
// canonical path.
constexpr std::string_view kHeader = "Tamberly rescue copy 1\n";
constexpr const char* kSuffix = ".rescue";

std::string CopyPath(const std::string& target) {
  std::string folder = RecoveryFolder();
  return folder.empty() ? std::string() : RecoveryFileFor(folder, target, kSuffix);
}

}  // namespace

namespace {

// What stands before the bytes: the header line, their path, size and check, and the path.
std::string RescueCopyHead(const std::string& target, size_t size, uint64_t hash) {
  std::string path = CanonicalPagePath(target);
  std::string out(kHeader);
  // The path goes by its length, so one that contains a line end still reads back. For "/a.htm"
  // and three bytes the line is "6 3 " and 16 hex digits.
  out += std::to_string(path.size()) + " " + std::to_string(size) + " " + HexOf(hash) + "\n";
  out += path;
  out += "\n";
  return out;
}

}  // namespace

std::string RescueCopyText(const std::string& target, std::string_view bytes) {
  return RescueCopyHead(target, bytes.size(), Fnv1a64(bytes)) + std::string(bytes);
}

std::optional<std::string> ParseRescueCopy(const std::string& text, const std::string& target) {
  if (text.compare(0, kHeader.size(), kHeader) != 0) return std::nullopt;
  size_t line = text.find('\n', kHeader.size());
  if (line == std::string::npos) return std::nullopt;
  std::istringstream numbers(text.substr(kHeader.size(), line - kHeader.size()));
  size_t pathLength = 0, size = 0;
  std::string hash;
  if (!(numbers >> pathLength >> size >> hash)) return std::nullopt;
  size_t at = line + 1;
  // Compared by subtraction because at + pathLength could wrap on a huge number; at is never
  // beyond the text's size here.
  if (pathLength > text.size() - at) return std::nullopt;
  std::string path = text.substr(at, pathLength);
  at += pathLength;
  if (at >= text.size() || text[at] != '\n') return std::nullopt;
  ++at;
  if (text.size() - at != size) return std::nullopt;  // cut short, or more than was written
  std::string bytes = text.substr(at);
  // The stored path is compared too, so a copy made for another page is refused even if its bytes
  // are intact.
  if (HexOf(Fnv1a64(bytes)) != hash || path != CanonicalPagePath(target)) return std::nullopt;
  return bytes;
}

bool WriteRescueCopy(const std::string& target, const BytePieces& bytes) {
  std::string copy = CopyPath(target);
  if (copy.empty()) return false;
  size_t size = 0;
  uint64_t hash = Fnv1a64({});
  bytes([&](std::string_view piece) {
    size += piece.size();
    // Each piece continues from the hash so far, which gives the same value as hashing all the
    // bytes at once. The second walk must yield the same bytes, or the head will not match them
    // and the copy is refused when read.
    hash = Fnv1a64(piece, hash);
    return true;
  });
  const std::string head = RescueCopyHead(target, size, hash);
  int error = 0;
  BytePieces whole = [&](const std::function<bool(std::string_view)>& each) { return each(head) && bytes(each); };
  if (ReplaceByRename(copy, whole, 0600, &error)) return true;
  errno = error;
  return false;
}

bool WriteRescueCopy(const std::string& target, std::string_view bytes) {
  return WriteRescueCopy(target, [bytes](const std::function<bool(std::string_view)>& each) { return each(bytes); });
}

void RemoveRescueCopy(const std::string& target) {
  std::string copy = CopyPath(target);
  if (!copy.empty()) std::remove(copy.c_str());
}

std::optional<RescueCopy> FindRescueCopy(const std::string& target) {
  std::string copy = CopyPath(target);
  std::string text;
  if (copy.empty() || ReadRegularFile(copy, text) != ReadResult::Whole) return std::nullopt;
  auto bytes = ParseRescueCopy(text, target);
  if (!bytes) return std::nullopt;
  return RescueCopy{copy, std::move(*bytes)};
}

// The rename replaces an earlier declined copy of the same page, so only the latest one is kept.
void SetRescueCopyAside(const RescueCopy& copy) { std::rename(copy.file.c_str(), (copy.file + ".declined").c_str()); }
