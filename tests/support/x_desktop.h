// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "tests/support/x_server.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

// An X server of the test's own and xdotool to look at it and type into it.
class XDesktop {
 public:
  // False, with the reason in `why`, when Xvfb or xdotool is missing or no display is free.
  bool Start(std::string& why) {
    xdotool_ = QStandardPaths::findExecutable("xdotool");
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || xdotool_.isEmpty()) {
      why = "needs Xvfb and xdotool (scripts/setup-deps installs them)";
      return false;
    }
    server_ = std::make_unique<XServer>();
    if (server_->display().isEmpty()) why = "no free X display";
    return !server_->display().isEmpty();
  }
  void Stop() { server_.reset(); }
  const QString& display() const { return server_->display(); }

  // The test's environment with DISPLAY naming this server.
  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", server_->display());
    return env;
  }
  // xdotool's output, one entry per line; empty when it found nothing.
  QStringList Xdo(const QStringList& arguments) const {
    QProcess tool;
    tool.setProcessEnvironment(Environment());
    tool.start(xdotool_, arguments);
    tool.waitForFinished(20000);
    return QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  }
  // The visible windows titled exactly `title`.
  QStringList Windows(const QString& title) const {
    return Xdo({"search", "--onlyvisible", "--name", "^" + QRegularExpression::escape(title) + "$"});
  }
  // Long enough for a start-up on a machine busy with other tests.
  static bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 60000); }

 private:
  QString xdotool_;
  std::unique_ptr<XServer> server_;
};
