// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/opened_for_sending.h"
#include "shared/translation.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <mutex>
#include <unordered_map>

namespace {

struct Registry {
  std::mutex mutex;
  std::multiset<std::string> roots;  // canonical folders of the runs under way
  std::unordered_map<std::string, FileStamp> stamps;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

std::string Canonical(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.empty() ? "/" : path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// Where the open descriptor really is: the kernel knows, whatever links led there.
std::string OpenedPath(const std::string& localPath, int fd, const struct stat& st) {
  char link[PATH_MAX];
  std::string proc = "/proc/self/fd/" + std::to_string(fd);
  ssize_t n = ::readlink(proc.c_str(), link, sizeof link - 1);
  if (n > 0) {
    std::string path(link, static_cast<size_t>(n));
    // A file removed since it was opened is shown so by the kernel; it is still the one.
    const std::string removed = " (deleted)";
    if (st.st_nlink == 0 && path.size() > removed.size() &&
        path.compare(path.size() - removed.size(), removed.size(), removed) == 0)
      path.resize(path.size() - removed.size());
    return path;
  }
  // Without /proc: the name resolved now, if it still names the opened file.
  std::string resolved = Canonical(localPath);
  struct stat now {};
  if (resolved.empty() || ::stat(resolved.c_str(), &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino)
    return {};
  return resolved;
}

}  // namespace

bool PathInsideFolder(const std::string& path, const std::string& root) {
  if (root.empty() || root == "/") return !path.empty() && path[0] == '/';
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

SendingFolder::SendingFolder(const std::string& baseDir) {
  root_ = Canonical(baseDir);
  // A folder that cannot be resolved holds nothing that may be sent.
  if (root_.empty()) root_ = "//missing:" + baseDir;
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.roots.insert(root_);
}

SendingFolder::~SendingFolder() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.roots.erase(r.roots.find(root_));
  // Stamps of sends that failed are of no use to a later run.
  if (r.roots.empty()) r.stamps.clear();
}

std::string CheckOpenedForSending(const std::string& localPath, int fd, const struct stat& st) {
  Registry& r = TheRegistry();
  bool checked;
  {
    std::lock_guard lock(r.mutex);
    checked = !r.roots.empty();
  }
  if (checked) {
    std::string where = OpenedPath(localPath, fd, st);
    std::lock_guard lock(r.mutex);
    bool inside = false;
    for (const auto& root : r.roots) inside = inside || (!where.empty() && PathInsideFolder(where, root));
    if (!inside)
      return where.empty()
                 ? Fill(Tr("OpenedForSending", "%1 leads out of the site's folder, so it is not sent."), {localPath})
                 : Fill(Tr("OpenedForSending", "%1 leads out of the site's folder (to %2), so it is not sent."),
                        {localPath, where});
  }
  std::lock_guard lock(r.mutex);
  r.stamps[localPath] = StampOf(st);
  return {};
}

std::optional<FileStamp> TakeOpenedStamp(const std::string& localPath) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.stamps.find(localPath);
  if (it == r.stamps.end()) return std::nullopt;
  FileStamp stamp = it->second;
  r.stamps.erase(it);
  return stamp;
}
