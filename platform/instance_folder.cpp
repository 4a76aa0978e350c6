// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/instance_folder.h"

#include "shared/app_paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string WithoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string TempFolder() {
  std::string folder = Environment("TMPDIR");
  return folder.empty() || folder.front() != '/' ? std::string("/tmp") : WithoutTrailingSlash(folder);
}

// The user's own folder under the fixed name, made when missing. One an earlier version
// made with the umask's mode is the user's and not a link: its mode is put right, through
// a descriptor of that very folder so that nothing swapped in meanwhile is changed.
bool TakeFixedFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  if (IsPrivateFolder(path)) return true;
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool own = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
  if (own) ::fchmod(fd, 0700);
  ::close(fd);
  return own && IsPrivateFolder(path);
}

// The user's private folders named `prefix`XXXXXX in `parent`, sorted, so that every copy
// of the programs takes the same one.
std::vector<std::string> OwnFolders(const std::string& parent, const std::string& prefix) {
  std::vector<std::string> found;
  DIR* dir = ::opendir(parent.c_str());
  if (!dir) return found;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
        IsPrivateFolder(parent + "/" + name))
      found.push_back(parent + "/" + name);
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end());
  return found;
}

std::string PrivateFallback(const std::string& parent, const std::string& prefix) {
  std::vector<std::string> own = OwnFolders(parent, prefix);
  if (!own.empty()) return own.front();
  std::string pattern = parent + "/" + prefix + "XXXXXX";
  if (!::mkdtemp(pattern.data())) return {};
  // Two copies starting at the same moment may each have made one: both keep the first.
  own = OwnFolders(parent, prefix);
  if (!own.empty() && own.front() != pattern) {
    ::rmdir(pattern.c_str());
    return own.front();
  }
  return pattern;
}

}  // namespace

bool IsPrivateFolder(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
}

std::string InstanceFolder() {
  // The programs' own folder is made here when this is the first to need it, so that every
  // copy decides on the same folder whether it existed before or not.
  std::string home = WithoutTrailingSlash(Environment("TAMBERLY_HOME"));
  if (!home.empty()) MakeFolders(home, 0700);
  if (IsPrivateFolder(home)) return home;
  std::string runtime = WithoutTrailingSlash(Environment("XDG_RUNTIME_DIR"));
  if (IsPrivateFolder(runtime)) return runtime;
  std::string parent = TempFolder();
  std::string fixed = parent + "/tamberly-" + std::to_string(::geteuid());
  if (TakeFixedFolder(fixed)) return fixed;
  return PrivateFallback(parent, "tamberly-" + std::to_string(::geteuid()) + "-");
}
