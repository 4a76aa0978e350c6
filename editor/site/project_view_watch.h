// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QHash>
#include <QObject>
#include <QString>

#include <set>
#include <string>

class QFileSystemWatcher;
class QTimer;

// The folders the project view shows, watched on disk. A change in one (a file or a folder
// made, removed or renamed) is reported once the burst it belongs to has passed, so that a
// site unpacked into a folder costs one look instead of thousands, yet never later than
// `kLongestWait` after it began. Nothing runs while nothing changes: the kernel reports
// changes (inotify), nothing polls.
class DiskWatch : public QObject {
  Q_OBJECT
 public:
  static constexpr int kQuiet = 150;        // ms without a change that end a burst
  static constexpr int kLongestWait = 700;  // ms a change waits at most while a burst goes on
  static constexpr int kRetry = 400;        // ms until changes that could not be taken are offered again

  explicit DiskWatch(QObject* parent);

  // Watches exactly these folders from now on: the new ones are added (those that cannot be
  // read are left out), the others dropped.
  void WatchOnly(const std::set<std::string>& folders);
  std::set<std::string> Watched() const;
  // The watched folders that changed since the last time, and whether any did.
  std::set<std::string> TakeChanged();
  bool Pending() const { return !changed_.empty(); }
  // The changes could not be taken now (the user is renaming, dragging, answering a
  // question): they are offered again shortly, together with those that come meanwhile.
  void Later();

 signals:
  void changed();

 private:
  void Noted(const QString& path);
  void Due();

  QFileSystemWatcher* watcher_;
  QTimer* quiet_;
  QTimer* longest_;
  QHash<QString, std::string> paths_;  // each watched folder's name on disk, as given
  std::set<std::string> changed_;
};
