// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/translations.h"

#include "shared/app_paths.h"
#include "shared/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <filesystem>
#include <memory>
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
QString MessagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (QString value = qEnvironmentVariable(name); !value.isEmpty()) return value;
  return "C";
}

// The languages in the order gettext takes them: LANGUAGE's list when it is set, else the
// messages' locale; none for "C" or "POSIX", whatever LANGUAGE says.
QStringList UserLanguages() {
  QString locale = MessagesLocale();
  if (locale == "C" || locale == "POSIX") return {};
  QStringList languages = qEnvironmentVariable("LANGUAGE").split(':', Qt::SkipEmptyParts);
  if (languages.isEmpty()) languages << locale;
  // "de_DE.UTF-8@euro" names the language de_DE.
  for (QString& language : languages) language = language.section('.', 0, 0).section('@', 0, 0);
  return languages;
}

bool Load(const QLocale& locale, const QString& name, const QString& folder) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(locale, name, "_", folder)) return false;
  QCoreApplication::installTranslator(translator.get());
  Installed().push_back(std::move(translator));
  return true;
}

}  // namespace

std::string TranslationsFolderFor(const std::string& programFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string data = InstalledDataFolderFor(programFolder);
  if (!data.empty() && fs::is_directory(data + "/translations", ec)) return data + "/translations";
  // publish-window lies in libexec/tamberly, whose way to share/ the build fixes.
  fs::path internal = fs::path(programFolder) / TAMBERLY_DATA_FROM_INTERNAL / "translations";
  if (fs::is_directory(internal, ec)) return fs::weakly_canonical(internal, ec).string();
  return {};
}

std::string TranslationsFolder() { return TranslationsFolderFor(ExecutableFolder()); }

std::string InstallTranslations(const std::string& program) {
  RemoveTranslations();
  if (!QCoreApplication::instance()) return {};
  const QString folder = QString::fromStdString(TranslationsFolder());
  if (folder.isEmpty()) return {};
  for (const QString& language : UserLanguages()) {
    QLocale locale(language);
    // English is the texts' own language: a user who puts it before another gets it. A
    // name Qt does not know is passed over.
    if (locale.language() == QLocale::English) return {};
    if (locale.language() == QLocale::C) continue;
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
