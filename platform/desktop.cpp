#include "platform/desktop.h"

#include "platform/file_types.h"
#include "shared/event_pump.h"

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QLocale>

void InstallDesktopServices() {
  SetEventPump([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); });
  InstallClassesRootView();
  // Without a desktop session (offscreen, a bare X server) no theme is named.
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor") {
    for (const char* theme : {"Adwaita", "breeze", "gnome"})
      if (QDir(QStringLiteral("/usr/share/icons/") + theme).exists()) {
        QIcon::setThemeName(theme);
        break;
      }
  }
}

NumberSeparators LocaleSeparators() {
  QLocale locale;
  return {locale.groupSeparator().toStdString(), locale.decimalPoint().toStdString()};
}

std::string FormatSize(int64_t count, int unit) { return FormatSize(count, unit, LocaleSeparators()); }
