#include "shared/app_paths.h"

#include "shared/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string Home() {
  std::string home = Env("HOME");
  return home.empty() ? "/tmp" : home;
}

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
  std::set<std::string> seeded;
  {
    std::ifstream list(listPath);
    for (std::string line; std::getline(list, line);)
      if (!line.empty()) seeded.insert(line);
  }
  std::error_code ec;
  std::ofstream list(listPath, std::ios::app);
  for (const auto& entry : std::filesystem::directory_iterator(from, ec)) {
    std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(ec) || seeded.count(name)) continue;
    auto target = std::filesystem::path(to) / name;
    if (!std::filesystem::exists(target, ec)) std::filesystem::copy_file(entry.path(), target, ec);
    list << name << "\n";
  }
}
