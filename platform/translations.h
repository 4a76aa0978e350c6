// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The translations of the user's language, for a program whose QCoreApplication (or
// QApplication) exists: Qt's own (qtbase, so that the standard buttons and dialogs speak
// it too), the texts both programs share (tamberly_LANG.qm: shared/, platform/) and the
// program's own (`program`_LANG.qm: "publish", "larkpad"). Tr (shared/translation.h)
// and every tr() then give them.
//
// The language is the desktop's: LANGUAGE (a list such as "fr:de", the first language
// that has the program's translation wins), else LC_ALL, LC_MESSAGES or LANG. As with
// every program of the system, a locale of "C" or "POSIX" keeps the texts English
// whatever LANGUAGE says, so that `LC_ALL=C publish ...` in a script reads English.
//
// Returns the language loaded ("de"), empty when the texts stay English.
std::string InstallTranslations(const std::string& program);
// Takes them away again (the texts are English from then on); for tests.
void RemoveTranslations();

// Where the .qm files are: share/tamberly/translations of the installation (as seen from
// bin/ or from libexec/tamberly/), or of the build, beside build/bin; empty when neither.
std::string TranslationsFolder();
// The same for a program in `programFolder`.
std::string TranslationsFolderFor(const std::string& programFolder);
