#include "platform/shell_open.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

int ShellOpen(QWidget*, const std::string& pathOrAddress) {
  QString target = QString::fromStdString(pathOrAddress);
  QUrl url = QUrl::fromUserInput(target);
  if (!target.contains("://")) {
    if (!QFileInfo::exists(target)) return 2;
    url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
  }
  return QDesktopServices::openUrl(url) ? 42 : 31;
}

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& folder) {
  QStringList args;
  for (const auto& a : arguments) args << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(program), args, QString::fromStdString(folder));
}
