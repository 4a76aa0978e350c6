// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop.h"

#include "platform/file_types.h"
#include "shared/event_pump.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFontDatabase>
#include <QIcon>
#include <QLocale>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// What a window manager does when a dialog closes: the keyboard goes back to the dialog
// still open under it, else to the window the dialog belonged to. On a bare X server
// nobody does, and typing would go nowhere. A window manager frames the windows it
// manages; an unframed window has none.
class FocusBackFromDialogs : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Hide) return false;
    auto* closing = qobject_cast<QDialog*>(watched);
    if (!closing || !closing->isWindow() || !closing->parentWidget()) return false;
    QPointer<QWidget> owner = closing->parentWidget()->window();
    QTimer::singleShot(0, owner, [owner] {
      QWidget* next = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : owner.data();
      if (!next || !next->isVisible() || !next->windowHandle()) return;
      if (next->windowHandle()->frameMargins().isNull()) next->activateWindow();
    });
    return false;
  }
};

}  // namespace

void InstallDesktopServices() {
  SetEventPump([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); });
  if (QGuiApplication::platformName() == "xcb")
    qApp->installEventFilter(new FocusBackFromDialogs(qApp));
  InstallClassesRootView();
  // Without a desktop session (offscreen, a bare X server) Qt knows neither where the icon
  // themes lie nor which one to use.
  QStringList paths = QIcon::themeSearchPaths();
  QStringList dataDirs = qEnvironmentVariable("XDG_DATA_DIRS", "/usr/local/share:/usr/share").split(':');
  dataDirs.prepend(qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + "/.local/share"));
  for (const QString& dir : dataDirs)
    if (!dir.isEmpty() && !paths.contains(dir + "/icons")) paths << dir + "/icons";
  QIcon::setThemeSearchPaths(paths);
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor") {
    for (const QString& theme : {QStringLiteral("Adwaita"), QStringLiteral("breeze"), QStringLiteral("gnome")}) {
      bool found = false;
      for (const QString& dir : paths) found = found || QDir(dir + "/" + theme).exists();
      if (found) {
        QIcon::setThemeName(theme);
        break;
      }
    }
  }
}

NumberSeparators LocaleSeparators() {
  QLocale locale;
  return {locale.groupSeparator().toStdString(), locale.decimalPoint().toStdString()};
}

std::string FormatSize(int64_t count, int unit) { return FormatSize(count, unit, LocaleSeparators()); }

std::vector<std::string> FontFamilies(const std::vector<std::string>& listed) {
  std::vector<std::string> names;
  QSet<QString> seen;
  for (const std::string& family : listed) {
    std::string name = family;
    if (size_t open = name.rfind(" ["); open != std::string::npos && name.back() == ']') name.erase(open);
    if (name.empty()) continue;
    // Font names match ignoring letter case, in pages as in the font system.
    QString key = QString::fromStdString(name).toCaseFolded();
    if (seen.contains(key)) continue;
    seen.insert(key);
    names.push_back(name);
  }
  return names;
}

std::vector<std::string> FontFamilies() {
  std::vector<std::string> listed;
  for (const QString& family : QFontDatabase::families()) listed.push_back(family.toStdString());
  return FontFamilies(listed);
}
