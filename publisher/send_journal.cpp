// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/send_journal.h"

#include "shared/app_paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <set>

namespace {

std::mutex journalMutex;  // the connections of a run write one journal

// "%", control characters and DEL as %XX, so that a name holds no tab or line end.
std::string Encoded(const std::string& text) {
  static const char* const digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char u : text) {
    bool plain = u >= 0x20 && u != 0x7f && u != '%';
    out += plain ? std::string(1, static_cast<char>(u)) : std::string{'%', digits[u >> 4], digits[u & 15]};
  }
  return out;
}

std::string Decoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    int value = 0;
    if (text[i] == '%' && i + 2 < text.size() && std::sscanf(text.c_str() + i + 1, "%2x", &value) == 1) {
      out += static_cast<char>(value);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[8192];
  ::lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  return text;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The lines of a journal: each name begun and not settled, by site.
std::vector<std::pair<std::string, std::string>> OpenNames(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> open;
  std::set<std::string> settled;
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) break;  // a line the dead run did not finish
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // Read from the end, so that a name begun again after it was settled counts as open.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    const std::string& line = *it;
    if (line.size() < 2 || (line[0] != '+' && line[0] != '-')) continue;
    std::string key = line.substr(1);
    if (line[0] == '-') {
      settled.insert(key);
    } else if (settled.insert(key).second) {
      size_t tab = key.rfind('\t');
      if (tab != std::string::npos) open.emplace_back(key.substr(0, tab), Decoded(key.substr(tab + 1)));
    }
  }
  return open;
}

}  // namespace

std::string SendJournalSite(const std::string& address, const std::string& user) {
  return Encoded(address) + "\t" + Encoded(user);
}

std::string SendJournalFolder() { return DataFolder() + "/sends"; }

SendJournal::SendJournal(const std::string& folder, std::string site) : site_(std::move(site)) {
  MakeFolders(folder);
  path_ = folder + "/" + std::to_string(::getpid()) + ".journal";
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
  // Held as long as the run lives: the kernel lets go of it when the run dies.
  if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

SendJournal::~SendJournal() {
  if (fd_ < 0) return;
  if (open_ == 0) ::unlink(path_.c_str());
  ::close(fd_);
}

void SendJournal::Append(char kind, const std::string& remoteName) {
  if (fd_ < 0) return;
  std::lock_guard lock(journalMutex);
  open_ += kind == '+' ? 1 : -1;
  // No fsync: what a killed process wrote is kept; a machine that loses power loses at
  // most a note of a temporary file, which a sync with --delete also finds.
  WriteAll(fd_, std::string(1, kind) + site_ + "\t" + Encoded(remoteName) + "\n");
}

void SendJournal::Begin(const std::string& remoteName) { Append('+', remoteName); }
void SendJournal::Settle(const std::string& remoteName) { Append('-', remoteName); }

LeftoverSends::LeftoverSends(const std::string& folder, const std::string& site) : site_(site) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name.size() < 9 || name.compare(name.size() - 8, 8, ".journal") != 0) continue;
    Journal j;
    j.path = folder + "/" + name;
    j.fd = ::open(j.path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (j.fd < 0) continue;
    // A journal still locked is a live run's.
    if (::flock(j.fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(j.fd);
      continue;
    }
    bool mine = false;
    for (const auto& [lineSite, remote] : OpenNames(ReadAll(j.fd))) {
      if (lineSite == site_) {
        names_.push_back(remote);
        mine = true;
      } else {
        j.kept.push_back("+" + lineSite + "\t" + Encoded(remote) + "\n");
      }
    }
    // A dead run's journal without open names is of no use to anyone.
    if (!mine && j.kept.empty()) {
      ::unlink(j.path.c_str());
      ::close(j.fd);
      continue;
    }
    if (!mine) {
      ::close(j.fd);
      continue;
    }
    journals_.push_back(std::move(j));
  }
  ::closedir(dir);
}

LeftoverSends::~LeftoverSends() {
  for (auto& j : journals_) ::close(j.fd);
}

void LeftoverSends::Settle() {
  for (auto& j : journals_) {
    if (j.kept.empty()) {
      ::unlink(j.path.c_str());
      continue;
    }
    std::string text;
    for (const auto& line : j.kept) text += line;
    if (::ftruncate(j.fd, 0) == 0) WriteAll(j.fd, text);
  }
  names_.clear();
}
