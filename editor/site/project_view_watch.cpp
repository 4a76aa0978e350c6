// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/site/project_view_watch.h"

#include "editor/site/folder_walk.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QSet>
#include <QTimer>

// Folder notices collect in changed_, and two single-shot timers decide when changed() is emitted.
// Noted() restarts the quiet timer at every notice but leaves a running longest timer alone, and
// whichever expires first calls Due(). The set survives the signal until TakeChanged() empties it,
// so a receiver that cannot take it yet calls Later() to have it offered again.
DiskWatch::DiskWatch(QObject* parent)
    : QObject(parent), watcher_(new QFileSystemWatcher(this)), quiet_(new QTimer(this)), longest_(new QTimer(this)) {
  quiet_->setSingleShot(true);
  longest_->setSingleShot(true);
  longest_->setInterval(kLongestWait);
  connect(quiet_, &QTimer::timeout, this, &DiskWatch::Due);
  connect(longest_, &QTimer::timeout, this, &DiskWatch::Due);
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &DiskWatch::Noted);
}

void DiskWatch::WatchOnly(const std::set<std::string>& folders) {
  QHash<QString, std::string> wanted;
  for (const std::string& folder : folders) wanted.insert(QFile::decodeName(QByteArray::fromStdString(folder)), folder);
  // The watcher's own list is the truth: it drops a folder that was removed.
  const QStringList current = watcher_->directories();
  QStringList drop, add;
  for (const QString& path : current)
    if (!wanted.contains(path)) drop << path;
  QSet<QString> present(current.begin(), current.end());
  for (auto it = wanted.begin(); it != wanted.end(); ++it)
    if (!present.contains(it.key()) && FolderReadable(it.value())) add << it.key();
  if (!drop.isEmpty()) watcher_->removePaths(drop);
  if (!add.isEmpty()) watcher_->addPaths(add);
  // Folders left out as unreadable are kept here too; since they are missing from the watcher's
  // own list, the next call tries them again.
  paths_ = std::move(wanted);
}

std::set<std::string> DiskWatch::Watched() const {
  std::set<std::string> watched;
  for (const QString& path : watcher_->directories())
    watched.insert(paths_.value(path, QFile::encodeName(path).toStdString()));
  return watched;
}

std::set<std::string> DiskWatch::TakeChanged() {
  quiet_->stop();
  longest_->stop();
  return std::exchange(changed_, {});
}

void DiskWatch::Later() {
  longest_->stop();
  quiet_->start(kRetry);
}

void DiskWatch::Noted(const QString& path) {
  changed_.insert(paths_.value(path, QFile::encodeName(path).toStdString()));
  quiet_->start(kQuiet);
  // Not restarted while running: with a notice every 100 ms the 150 ms quiet timer never expires,
  // and this one fires 700 ms after the first.
  if (!longest_->isActive()) longest_->start();
}

void DiskWatch::Due() {
  quiet_->stop();
  longest_->stop();
  if (!changed_.empty()) emit changed();
}
