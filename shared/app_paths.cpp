// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/app_paths.h"

#include "shared/atomic_write.h"
#include "shared/file_read.h"
#include "shared/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

namespace {

// Works out where the programs keep settings and data, and fills the data folder with the
// installed defaults. User paths come from the environment through XdgFolder, installed ones from
// the place of the running executable. Nothing is cached: the environment or /proc is read again
// at each call, and asking for the data folder also creates it, while asking for the settings path
// does not.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string Home() {
  std::string home = Env("HOME");
  return home.empty() ? "/tmp" : home;
}

// TAMBERLY_HOME wins and is used without "/tamberly" added. Otherwise a base that is empty or not
// absolute is replaced: with HOME=/home/u and XDG_DATA_HOME=data the data folder is
// /home/u/.local/share/tamberly.
std::string XdgFolder(const char* variable, const char* fallback) {
  std::string home = Env("TAMBERLY_HOME");
  if (!home.empty()) return StripTrailingBackslash(home);
  std::string base = Env(variable);
  if (base.empty() || base[0] != '/') base = Home() + fallback;
  return StripTrailingBackslash(base) + "/tamberly";
}

}  // namespace

bool MakeFolders(const std::string& folder, int mode) {
  std::error_code ec;
  // A folder that is there already keeps its mode; only a newly made one gets it, and its missing
  // parents are made with the default mode.
  if (std::filesystem::is_directory(folder, ec)) return true;
  std::filesystem::create_directories(folder, ec);
  if (ec) return false;
  ::chmod(folder.c_str(), static_cast<mode_t>(mode));
  return true;
}

std::string ConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", "/.config"); }

std::string DataFolder() {
  std::string folder = XdgFolder("XDG_DATA_HOME", "/.local/share");
  MakeFolders(folder);
  return folder;
}

std::string DataFile(const std::string& name) { return DataFolder() + "/" + name; }

std::string StorePath() { return ConfigFolder() + "/settings.store"; }

std::string ExecutableFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return exe.parent_path().string();
}

// The fallback path is returned without a check that the program is there.
std::string InternalProgramFor(const std::string& programFolder, const std::string& name) {
  std::error_code ec;
  std::filesystem::path installed = std::filesystem::path(programFolder) / TAMBERLY_INTERNAL_FROM_BIN / name;
  if (std::filesystem::is_regular_file(installed, ec)) return installed.lexically_normal().string();
  return programFolder + "/" + name;
}

std::string InternalProgram(const std::string& name) { return InternalProgramFor(ExecutableFolder(), name); }

std::string InstalledDataFolderFor(const std::string& programFolder) {
  std::error_code ec;
  std::filesystem::path candidate = std::filesystem::path(programFolder) / ".." / "share" / "tamberly";
  if (!std::filesystem::is_directory(candidate, ec)) return {};
  return std::filesystem::weakly_canonical(candidate, ec).string();
}

std::string InstalledDataFolder() { return InstalledDataFolderFor(ExecutableFolder()); }

void SeedDataFolder() {
  // Each default is copied once: a file the user removed later stays removed.
  std::string from = InstalledDataFolder();
  if (from.empty()) return;
  std::string to = DataFolder();
  std::string listPath = to + "/seeded.lst";
  std::string listed;
  // A list that cannot be read whole tells nothing: seeding then might bring back what the
  // user removed.
  if (ReadRegularFile(listPath, listed) != ReadResult::Whole && PathTaken(listPath)) return;
  std::set<std::string> seeded;
  // Empty lines are skipped, and a last line without a line break still counts: min turns npos
  // into the end of the text.
  for (size_t start = 0; start < listed.size();) {
    size_t end = std::min(listed.find('\n', start), listed.size());
    if (end > start) seeded.insert(listed.substr(start, end - start));
    start = end + 1;
  }
  std::string added;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(from, ec)) {
    std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(ec) || seeded.count(name)) continue;
    auto target = std::filesystem::path(to) / name;
    // Read and written anew rather than copied: a copy would take the installed file's mode
    // (0644), where the user's umask decides for a new file of theirs.
    std::string bytes;
    if (!PathTaken(target.string()) && ReadRegularFile(entry.path().string(), bytes) == ReadResult::Whole)
      AtomicWriteFile(target.string(), bytes);
    // Also listed when the target was already there: if the user removes that file later, it must
    // not come back.
    added += name + "\n";
  }
  if (!added.empty()) {
    // Keeps an unfinished last line apart: "a" followed by "b" would otherwise become the one name
    // "ab".
    if (!listed.empty() && listed.back() != '\n') listed += '\n';
    AtomicWriteFile(listPath, listed + added);
  }
}
