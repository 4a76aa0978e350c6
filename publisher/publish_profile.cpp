// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/publish_profile.h"

#include "publisher/remote_names.h"
#include "shared/ini_file.h"
#include "shared/paths.h"
#include "shared/registry.h"
#include "shared/string_ops.h"
#include "shared/translation.h"

#include <map>

void PublishProfile::SetBaseDir(const std::string& folder) {
  // "/site//" names the folder "/site" names: a profile saved with it loads the same again.
  size_t end = folder.find_last_not_of('/');
  baseDir = end == std::string::npos ? std::string() : folder.substr(0, end + 1);
}

std::string RemoteNameFor(const PublishProfile& profile, const std::string& localPath) {
  size_t below = profile.baseDir.size() + 1;
  std::string rest = localPath.size() > below ? localPath.substr(below) : std::string();
  // A backslash is an ordinary character of a name here, so nothing is replaced (the
  // upload refuses such names). A folder given with a trailing "/", or the server's
  // root "/", is joined without a doubled "/".
  return RemoteFolderPrefix(profile.altDir) + rest;
}

QueueEntry EntryFor(const PublishProfile& profile, const std::string& localPath) {
  QueueEntry entry;
  entry.key = localPath;
  entry.name = FileNameOfPath(localPath);
  entry.localPath = localPath;
  entry.remotePath = RemoteNameFor(profile, localPath);
  entry.transferType = TransferTypeFor(localPath);
  return entry;
}

std::string PlainTransferTypeFor(const std::string& localPath) {
  std::string ext = ExtensionOfPath(localPath);
  return ext == "htm" || ext == "html" || ext == "txt" || ext == "p" ? kAscii : kBinary;
}

std::string TransferTypeFor(const std::string& localPath) {
  if (PlainTransferTypeFor(localPath) == kAscii) return kAscii;
  std::string ext = ExtensionOfPath(localPath);
  if (ext.empty()) return kBinary;
  std::string type = LowerCase(RegReadString(RegRoot::ClassesRoot, "." + ext, "Content Type"));
  return type.find("text") != std::string::npos ? kAscii : kBinary;
}

namespace {

// Every "/"-separated part is a real name: not empty, ".", or "..".
bool PlainParts(const std::string& path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = slash + 1;
  }
  return true;
}

}  // namespace

bool LiesInsideBase(const PublishProfile& profile, const std::string& localPath) {
  std::string prefix = profile.baseDir + "/";
  if (localPath.size() <= prefix.size() || localPath.compare(0, prefix.size(), prefix) != 0) return false;
  return PlainParts(localPath.substr(prefix.size()));
}

std::string OutsideBaseMessage(const std::string& baseDir, const std::vector<std::string>& paths) {
  return Fill(Tr("PublishProfile", "These files do not lie inside the base folder %1 and were not queued:"),
              {baseDir.empty() ? "/" : baseDir}) +
         "\r\n" + NamesForMessage(paths);
}

int CountOf(const std::string& text) {
  std::string t = Trim(text);
  if (t.empty() || t.size() > 5) return 0;
  for (char c : t)
    if (c < '0' || c > '9') return 0;
  int n = std::stoi(t);
  return n > 32767 ? 0 : n;
}

namespace {

// A count or key of decimal digits as the writer makes them (no sign, no leading zero);
// -1 for anything else.
int64_t NumberOf(const std::string& text) {
  if (text.empty() || text.size() > 18 || (text[0] == '0' && text.size() > 1)) return -1;
  for (char c : text)
    if (c < '0' || c > '9') return -1;
  return std::stoll(text);
}

}  // namespace

ListedFiles ReadListedFiles(const IniFile& ini, const std::string& countSection, const std::string& countKey,
                            const std::string& filesSection) {
  int64_t count = NumberOf(Trim(ini.Get(countSection, countKey).value_or("")));
  // One pass over the section: a look-up per number would take long for 40,000 files.
  std::map<int64_t, std::string> numbered;
  for (const auto& [key, value] : ini.Entries(filesSection)) {
    int64_t number = NumberOf(key);
    if (number > 0 && (count < 0 || number <= count)) numbered.emplace(number, value);
  }
  ListedFiles listed;
  for (auto& [number, path] : numbered) listed.paths.push_back(path);
  if (count >= 0) listed.missing = count - static_cast<int64_t>(numbered.size());
  return listed;
}
