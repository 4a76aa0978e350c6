// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app_icon.h"

#include "shared/app_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

// Finds an icon by name, in the current icon theme first and then among the files of the share
// folder next to the executable's folder, and can make it the icon of the application's windows.
QIcon AppIcon(const char* name) {
  QString id = QString::fromLatin1(name);
  if (QIcon::hasThemeIcon(id)) return QIcon::fromTheme(id);
  QIcon icon;
  QDir hicolor(QString::fromStdString(ExecutableFolder()) + "/../share/icons/hicolor");
  // Every size the folder holds, the scalable one too: Qt takes the nearest for each use.
  for (const QFileInfo& size : hicolor.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    for (const char* context : {"apps", "mimetypes"}) {
      QString base = size.filePath() + "/" + context + "/" + id;
      // A PNG wins over an SVG of the same name in the same folder; sizes with neither add
      // nothing, so the icon can stay null.
      if (QFileInfo::exists(base + ".png")) icon.addFile(base + ".png");
      else if (QFileInfo::exists(base + ".svg")) icon.addFile(base + ".svg");
    }
  }
  return icon;
}

void UseAppIcon(const char* name) {
  QGuiApplication::setDesktopFileName(QString::fromLatin1(name));
  QGuiApplication::setWindowIcon(AppIcon(name));
}
