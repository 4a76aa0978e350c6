// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell_open.h"

// GLib before Qt: its headers name members "signals", which Qt's headers define away.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "platform/app_icon.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>

#include <memory>

namespace {

// Some openers run the program they chose in the foreground and end with it; one still
// running after this long has handed the file over, and how its program ends later is
// no failure of the launch.
constexpr qint64 kLaunchMs = 30000;

}  // namespace

void ShellOpen(QObject* context, const std::string& pathOrAddress, std::function<void()> failed) {
  QPointer<QObject> alive(context);
  auto fail = [alive, failed] {
    if (alive && failed) failed();
  };
  QString target = QString::fromStdString(pathOrAddress);
  bool address = target.contains("://") || target.startsWith("mailto:");
  if (!address) {
    if (!QFileInfo::exists(target)) return fail();
    target = QFileInfo(target).absoluteFilePath();
  }
  if (target.isEmpty() || target.startsWith('-')) return fail();  // never taken for an option

  auto* opener = new QProcess(QCoreApplication::instance());
  opener->setProcessChannelMode(QProcess::ForwardedChannels);
  opener->setStandardInputFile(QProcess::nullDevice());
  auto clock = std::make_shared<QElapsedTimer>();
  QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, fail](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    fail();
    opener->deleteLater();
  });
  QObject::connect(opener, &QProcess::finished, opener, [opener, fail, clock](int code, QProcess::ExitStatus status) {
    if ((status != QProcess::NormalExit || code != 0) && clock->elapsed() < kLaunchMs) fail();
    opener->deleteLater();
  });
  clock->start();
  opener->start("xdg-open", {target});
}

FileTypeApp WebBrowser() {
  for (const char* scheme : {"x-scheme-handler/http", "x-scheme-handler/https"}) {
    FileTypeApp browser = DefaultAppForType(scheme);
    if (browser.id == std::string(kLarkpadIcon) + ".desktop") continue;
    if (!browser.id.empty()) return browser;
  }
  return {};
}

std::optional<std::string> ShowInWebBrowser(const std::string& pageOrAddress) {
  FileTypeApp browser = WebBrowser();
  if (browser.id.empty() || pageOrAddress.empty()) return std::nullopt;
  GDesktopAppInfo* info = g_desktop_app_info_new(browser.id.c_str());
  if (!info) return std::nullopt;
  // A page goes as its file:// address; the launcher hands it to the browser as its entry
  // asks, as an address or as the file's path.
  std::string uri = pageOrAddress;
  if (pageOrAddress.front() == '/') {
    GFile* file = g_file_new_for_path(pageOrAddress.c_str());
    char* text = g_file_get_uri(file);
    uri = text;
    g_free(text);
    g_object_unref(file);
  }
  GList uris{uri.data(), nullptr, nullptr};
  GError* error = nullptr;
  gboolean started = g_app_info_launch_uris(G_APP_INFO(info), &uris, nullptr, &error);
  if (error) g_error_free(error);
  g_object_unref(info);
  if (!started) return std::nullopt;
  return browser.name.empty() ? browser.id : browser.name;
}
