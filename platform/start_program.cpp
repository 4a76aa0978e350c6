// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/start_program.h"

#include <QProcess>
#include <QStringList>

// Hands the program, its arguments and the working folder to Qt as separate strings, so a blank
// inside an argument needs no quoting.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& folder) {
  QStringList args;
  for (const auto& a : arguments) args << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(program), args, QString::fromStdString(folder));
}
