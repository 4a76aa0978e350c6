// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/publish_handoff.h"

#include "platform/start_program.h"
#include "shared/app_paths.h"
#include "shared/file_system.h"
#include "shared/ini_file.h"
#include "shared/paths.h"
#include "shared/site_exclusions.h"
#include "shared/string_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string PublishHandOffPath() { return DataFile("pub.ini"); }

bool PublishInfoIncomplete(const BaseFolder& site) {
  // An SFTP server takes the user's key or agent instead of a password.
  bool sftp = Trim(LowerCase(site.ftpAddress), " \t").compare(0, 7, "sftp://") == 0;
  return site.ftpAddress.empty() || (!site.HasPassword() && !sftp) || site.userId.empty();
}

std::vector<std::string> PublishableFiles(const BaseFolder& site, const std::vector<std::string>& files,
                                          std::vector<std::string>& leftOut) {
  std::string base = StripTrailingBackslash(site.baseDir);
  std::string problem;
  auto exclusions = SiteExclusions::ForSite(base, {}, problem);
  if (!exclusions) {
    leftOut.push_back(problem);
    return {};
  }
  bool ftp = Trim(LowerCase(site.ftpAddress), " \t").compare(0, 7, "sftp://") != 0;
  std::vector<std::string> kept;
  for (const auto& path : files) {
    std::string why = ReasonNotPublished(base, path, &*exclusions, ftp);
    if (why.empty()) kept.push_back(path);
    else leftOut.push_back(path + ": " + why);
  }
  return kept;
}

namespace {

// The file holds a password: it is made private before anything is written to it, and
// the writes that follow keep its permissions.
bool MakePrivate(const std::string& file) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return ::chmod(file.c_str(), 0600) == 0;
}

// Options only a site that uses them writes; a stale "True" of an unread file is reset.
void WriteOption(const char* key, bool on, const std::string& file) {
  if (on || !IniRead("*", key, file).empty()) ProfileWrite("*", key, BoolText(on));
}

void WriteOptions(const BaseFolder& site, const std::string& file) {
  WriteOption("Passive", site.passive, file);
  WriteOption("FTPS", site.tls, file);
  WriteOption("Keyring", site.passwordPlace != PasswordPlace::Store, file);
}

bool WriteConnection(const BaseFolder& site, const std::string& file) {
  if (!MakePrivate(file)) return false;
  // The first write names the file; the ones after it go to the remembered name. Values
  // that begin or end with a blank (a folder's name may) or stand in quotes are quoted, so
  // that the publisher reads them as they are.
  ProfileWrite("*", "Host", IniQuoted(site.ftpAddress), file);
  ProfileWrite("*", "User", IniQuoted(site.userId));
  bool inStore = site.passwordPlace == PasswordPlace::Store;
  ProfileWrite("*", "Pass", inStore ? IniQuoted(ScramblePassword(site.password)) : std::string());
  ProfileWrite("*", "AltDir", IniQuoted(site.htmlDir));
  return IniLoad(file).Get("*", "Host") == site.ftpAddress;
}

}  // namespace

bool WritePublishHandOff(const BaseFolder& site, const std::string& file) {
  if (!WriteConnection(site, file)) return false;
  WriteOptions(site, file);
  return true;
}

bool WriteQuickPublishHandOff(const BaseFolder& site, const std::vector<std::string>& files, const std::string& file) {
  if (!WriteConnection(site, file)) return false;
  ProfileWrite("*", "BaseDir", IniQuoted(site.baseDir));
  WriteOptions(site, file);
  int j = 0;
  for (const auto& path : files) ProfileWrite("Files", std::to_string(++j), IniQuoted(path));
  ProfileWrite("Files", "Count", std::to_string(j));
  return IniRead("Files", "Count", file) == std::to_string(j);
}

bool StartPublisher(const std::vector<std::string>& arguments) {
  // Each argument goes to the program as it is: no shell reads the folder's name.
  return StartDetached(ExecutableFolder() + "/publish", arguments, ExecutableFolder());
}

bool StartPublish(const std::string& baseDir) { return StartPublisher({"/b", baseDir}); }

bool StartQuickPublish() { return StartPublisher({"/q"}); }
