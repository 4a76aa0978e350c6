// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/translations.h"

#include "shared/app_paths.h"
#include "shared/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace {

std::vector<std::unique_ptr<QTranslator>>& Installed() {
  static std::vector<std::unique_ptr<QTranslator>> translators;
  return translators;
}

std::string TranslateWithQt(const char* context, const char* source) {
  return QCoreApplication::translate(context, source).toStdString();
}

// The C library's rule: the first of LC_ALL, LC_MESSAGES and LANG that is set names the
// messages' locale, "C" when none is.
bool MessagesLocaleIsC() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string_view locale(value);
    return locale == "C" || locale == "POSIX";
  }
  return true;
}

bool Load(const QLocale& locale, const QString& name, const QString& folder) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(locale, name, "_", folder)) return false;
  QCoreApplication::installTranslator(translator.get());
  Installed().push_back(std::move(translator));
  return true;
}

}  // namespace

std::string TranslationsFolder() {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string data = InstalledDataFolder();
  if (!data.empty() && fs::is_directory(data + "/translations", ec)) return data + "/translations";
  // publish-window lies in libexec/tamberly, whose way to share/ the build fixes.
  fs::path internal = fs::path(ExecutableFolder()) / TAMBERLY_DATA_FROM_INTERNAL / "translations";
  if (fs::is_directory(internal, ec)) return fs::weakly_canonical(internal, ec).string();
  return {};
}

std::string InstallTranslations(const std::string& program) {
  RemoveTranslations();
  if (!QCoreApplication::instance() || MessagesLocaleIsC()) return {};
  const QString folder = QString::fromStdString(TranslationsFolder());
  if (folder.isEmpty()) return {};
  for (const QString& language : QLocale::system().uiLanguages()) {
    QLocale locale(language);
    // English is the texts' own language: a user who puts it before another gets it.
    if (locale.language() == QLocale::C || locale.language() == QLocale::English) return {};
    if (!Load(locale, QString::fromStdString(program), folder)) continue;
    Load(locale, "tamberly", folder);
    Load(locale, "qtbase", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    SetTranslateFunction(TranslateWithQt);
    return QLocale::languageToCode(locale.language()).toStdString();
  }
  return {};
}

void RemoveTranslations() {
  SetTranslateFunction(nullptr);
  for (auto& translator : Installed()) QCoreApplication::removeTranslator(translator.get());
  Installed().clear();
}
