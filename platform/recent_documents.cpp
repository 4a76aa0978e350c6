// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/recent_documents.h"

#include "shared/recently_used.h"

#include <QDir>
#include <QMimeDatabase>

#include <cstdlib>

std::string RecentlyUsedListPath() {
  // Set but empty counts as unset.
  if (const char* home = std::getenv("TAMBERLY_HOME"); home && *home) return std::string(home) + "/recently-used.xbel";
  QString data = qEnvironmentVariable("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the base directory specification asks, so the list
  // cannot depend on the working folder.
  if (data.isEmpty() || !QDir::isAbsolutePath(data)) data = QDir::homePath() + "/.local/share";
  return (data + "/recently-used.xbel").toStdString();
}

bool AddToDesktopRecentFiles(const std::string& path) {
  // Only absolute paths are recorded; an empty one is refused first, since front() needs a
  // character.
  if (path.empty() || path.front() != '/') return false;
  QMimeDatabase types;
  std::string type = types.mimeTypeForFile(QString::fromStdString(path)).name().toStdString();
  return RecordRecentUseIn(RecentlyUsedListPath(), {path, type.empty() ? "text/plain" : type, RecentUseTimeNow()});
}
