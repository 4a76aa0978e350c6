// SPDX-License-Identifier: GPL-3.0-or-later
#include "publisher/remote_names.h"
#include "shared/translation.h"

#include <cstdio>

namespace {

// Shared by the function that makes temporary names and the one that recognises them, so the two
// cannot drift apart.
constexpr const char* kTemporarySuffix = ".tamberly-upload";

RemoteNameProblem CheckParts(const std::string& path) {
  size_t start = 0;
  // The "<=" lets a trailing "/" yield a last, empty part: "a/" is refused, as are "a//b" and an
  // empty path.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return RemoteNameProblem::LeavesSite;
    start = slash + 1;
  }
  return NotAllowedOnFtp(path) ? RemoteNameProblem::NotAllowedOnFtp : RemoteNameProblem::None;
}

}  // namespace

std::string RemoteFolderPrefix(const std::string& altDir) {
  std::string folder = altDir;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder.empty()) return {};
  // "/www//" and "/www" both give "/www/", while "/" stays as it is, since a second slash would
  // add an empty part.
  return folder == "/" ? folder : folder + "/";
}

RemoteNameProblem CheckRemoteFolder(const std::string& altDir) {
  std::string folder = altDir;
  if (!folder.empty() && folder.front() == '/') folder.erase(0, 1);
  // Just one slash is taken off each end, so "www//" keeps an empty part and is refused.
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder.empty() ? RemoteNameProblem::None : CheckParts(folder);
}

RemoteNameProblem CheckRemotePath(const PublishProfile& profile, const std::string& remotePath) {
  RemoteNameProblem folder = CheckRemoteFolder(profile.altDir);
  std::string prefix = RemoteFolderPrefix(profile.altDir);
  // The prefix ends in "/", so with the folder "/www" the path "/www2/a.htm" does not pass as
  // lying inside it.
  if (remotePath.compare(0, prefix.size(), prefix) != 0) return RemoteNameProblem::LeavesSite;
  RemoteNameProblem below = CheckParts(remotePath.substr(prefix.size()));
  if (folder == RemoteNameProblem::LeavesSite || below == RemoteNameProblem::LeavesSite)
    return RemoteNameProblem::LeavesSite;
  return folder != RemoteNameProblem::None ? folder : below;
}

bool NotAllowedOnFtp(const std::string& name) {
  return name.find_first_of(std::string("\r\n\0\\", 4)) != std::string::npos;
}

std::string RemoteTemporaryName(const std::string& remotePath) {
  size_t slash = remotePath.rfind('/');
  size_t start = slash == std::string::npos ? 0 : slash + 1;
  // "css/index.htm" becomes "css/.index.htm.tamberly-upload".
  return remotePath.substr(0, start) + "." + remotePath.substr(start) + kTemporarySuffix;
}

bool IsRemoteTemporaryName(const std::string& fileName) {
  const std::string suffix = kTemporarySuffix;
  // The + 1 stands for the dot: at least one character must lie between it and the suffix.
  return fileName.size() > suffix.size() + 1 && fileName[0] == '.' &&
         fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string EscapeControlCharacters(const std::string& text) {
  std::string out;
  for (char c : text) {
    // As a signed char, a UTF-8 byte from 0x80 up would be negative and be escaped as a control
    // character; unsigned, it passes unchanged.
    auto u = static_cast<unsigned char>(c);
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (u < 0x20 || u == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::string NamesForMessage(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    // Reached only with eleven names or more: twelve give ten lines and "... and 2 more".
    if (i == 10) {
      text += "\r\n" + Fill(Tr("RemoteNames", "... and %1 more"), {std::to_string(names.size() - 10)});
      break;
    }
    text += "\r\n" + EscapeControlCharacters(names[i]);
  }
  return text;
}
