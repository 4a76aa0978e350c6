// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QIcon>

#include <map>
#include <string>
#include <vector>

// The small images of both lists: fixed ones first (1 folder, 7 parent folder, 9 file
// without an icon of its own, 10 HTML page), then one per file type as they are met.
class IconList {
 public:
  static constexpr int kFolder = 1;
  static constexpr int kParent = 7;
  static constexpr int kGenericFile = 9;
  static constexpr int kHtmlPage = 10;

  IconList();
  // The image of a file's type, added on first use. Programs and icon files carry their
  // own picture, so each of those gets an image of its own.
  int FileTypeIcon(const std::string& path);
  QIcon Icon(int index) const;
  int Count() const { return static_cast<int>(images_.size()); }

 private:
  int Add(const QIcon& icon);
  std::vector<QIcon> images_;
  std::map<std::string, int> byExtension_;
};
