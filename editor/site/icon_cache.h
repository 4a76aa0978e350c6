// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QIcon>

#include <string>
#include <unordered_map>
#include <vector>

// The project view's image list `tree`: eight built-in pictures (folders, base folders,
// unknown, HTML, changed HTML, file), then the file-type icons fetched from the desktop,
// each once under its key, kept until the cache is cleared.
class IconCache {
 public:
  IconCache();

  // 1-based image numbers as the tree and the list use them.
  const QIcon& Image(int number) const;
  int Count() const { return static_cast<int>(images_.size()); }
  // The image under `key`, 0 when there is none.
  int Find(const std::string& key) const;
  // Adds a 16x16 picture of `icon` under `key` (an empty picture for a null icon).
  int Add(const std::string& key, const QIcon& icon);
  // Removes every added picture; the number removed.
  int Clear();

 private:
  std::vector<QIcon> images_;
  std::unordered_map<std::string, int> keys_;
};
