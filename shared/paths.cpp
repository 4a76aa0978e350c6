// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/paths.h"

#include "shared/string_ops.h"

std::string FolderOfPath(const std::string& path) {
  auto slash = path.rfind('/');
  // The slash stays with the folder, so FolderOfPath and FileNameOfPath joined give the path back:
  // "a/b.htm" splits into "a/" and "b.htm".
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNameOfPath(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtensionOfPath(const std::string& path) {
  auto dot = path.rfind('.');
  auto slash = path.rfind('/');
  if (dot == std::string::npos) return {};
  // In "v1.2/readme" the dot at 2 stands before the slash at 4: it belongs to a folder.
  if (slash != std::string::npos && dot < slash) return {};
  return LowerCase(path.substr(dot + 1));
}

std::string StripTrailingBackslash(const std::string& path) {
  if (!path.empty() && path.back() == '/') return path.substr(0, path.size() - 1);
  return path;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  // A slash added here would make a relative name absolute.
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}
