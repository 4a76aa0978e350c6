// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/recovery/journal_writer.h"

#include "shared/atomic_write.h"
#include "shared/recovery_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

namespace {

// Keeps one document's recovery journal on disk, and names, lists and tests the journals in the
// recovery folder. Start sets the file and the head, the Append calls gather records in memory,
// and Flush either writes head and records as a whole new file or appends to the open one. fd_
// tells the two cases apart: it is -1 until a whole file has been written, and then carries both
// the appends and the lock that JournalInUse probes.
constexpr std::string_view kSuffix = ".journal";
constexpr std::string_view kUntitled = "untitled-";

// One write may take only part of the bytes, so the rest is offered again until none is left; an
// interrupting signal is no error.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

// Only closes, which also drops the lock: the file stays in the folder, where Discard would have
// removed it.
JournalWriter::~JournalWriter() {
  if (fd_ >= 0) ::close(fd_);
}

void JournalWriter::Start(const std::string& file, const JournalHead& head) {
  Discard();
  file_ = file;
  head_ = JournalStart(head);
  pending_.clear();
  written_ = 0;
}

void JournalWriter::AppendEdit(uint64_t at, uint64_t removed, std::string_view inserted) {
  if (Active()) pending_ += JournalEditRecord(at, removed, inserted);
}

void JournalWriter::AppendText(std::string_view text) {
  if (Active()) pending_ += JournalTextRecord(text);
}

bool JournalWriter::WriteWhole(const std::string& bytes) {
  int error = 0;
  if (!ReplaceByRename(file_, bytes, 0600, &error)) return false;
  // The old descriptor still points at the file that the rename replaced, so later appends need
  // one opened anew by name.
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd_ >= 0) ::flock(fd_, LOCK_EX | LOCK_NB);
  written_ = bytes.size();
  return fd_ >= 0;
}

bool JournalWriter::Flush() {
  if (!Active() || pending_.empty()) return true;
  bool ok = false;
  if (fd_ < 0) {
    ok = WriteWhole(head_ + pending_);
  } else {
    // Only the data: a journal is recovered by its content, its times do not matter.
    ok = WriteAll(fd_, pending_) && ::fdatasync(fd_) == 0;
    if (ok) written_ += pending_.size();
  }
  if (ok) pending_.clear();
  return ok;
}

bool JournalWriter::Compact(std::string_view text) {
  if (!Active()) return false;
  std::string whole = head_ + JournalTextRecord(text);
  if (!WriteWhole(whole)) return false;
  // The records still pending are dropped, so `text` must already contain their edits.
  pending_.clear();
  return true;
}

void JournalWriter::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  // While nothing has been written, a file of that name is an older journal, and it is left alone.
  if (!file_.empty() && written_ > 0) std::remove(file_.c_str());
  file_.clear();
  pending_.clear();
  written_ = 0;
}

std::string JournalFileOf(const std::string& page) {
  std::string folder = RecoveryFolder();
  return folder.empty() ? std::string() : RecoveryFileFor(folder, page, std::string(kSuffix));
}

std::string UntitledJournalFile() {
  std::string folder = RecoveryFolder();
  if (folder.empty()) return {};
  return folder + "/" + std::string(kUntitled) + std::to_string(std::time(nullptr)) + "-" + std::to_string(::getpid()) +
         std::string(kSuffix);
}

std::vector<std::string> UntitledJournals() {
  std::vector<std::pair<long long, std::string>> found;
  std::string folder = RecoveryFolder();
  DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
  if (!dir) return {};
  while (dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name.substr(0, kUntitled.size()) != kUntitled || name.size() <= kSuffix.size() ||
        name.substr(name.size() - kSuffix.size()) != kSuffix)
      continue;
    std::string path = folder + "/" + std::string(name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) found.emplace_back(st.st_mtime, path);
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> files;
  for (auto& [time, path] : found) files.push_back(std::move(path));
  return files;
}

bool JournalInUse(const std::string& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  // The lock belongs to this one opening of the file, so it clashes even with a writer in the same
  // process; if it is obtained, the close gives it back.
  bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

std::string SetJournalAside(const std::string& file) {
  // The new name no longer ends in kSuffix, so UntitledJournals passes it over. If the rename
  // fails the old name is returned.
  std::string aside = file + ".kept-" + std::to_string(std::time(nullptr));
  return std::rename(file.c_str(), aside.c_str()) == 0 ? aside : file;
}
