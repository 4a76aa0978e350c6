// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell_icons.h"

#include "shared/paths.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStyle>

// Finds small icons by a name's extension through the MIME database and the icon theme, falling
// back to Qt's own icons where the theme has none.
QPixmap ShellSmallIcon(const std::string& path, int size) {
  QFileInfo info(QString::fromStdString(path));
  if (ExtensionOfPath(path).empty()) {
    // "/usr" gives a null pixmap, while "/" goes on to the folder icon.
    if (path.size() > 1 || !info.isDir()) return {};
    return FolderIcon().pixmap(size, size);
  }
  QMimeType type = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
  if (!type.isValid() || type.isDefault()) return {};
  QIcon icon = QIcon::fromTheme(type.iconName());
  if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
  if (icon.isNull()) icon = QFileIconProvider().icon(QFileIconProvider::File);
  return icon.pixmap(size, size);
}

QIcon FolderIcon() {
  QIcon icon = QIcon::fromTheme("folder");
  // The style belongs to the application, so without one the icon may stay null.
  if (icon.isNull() && qApp) icon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
  return icon;
}
