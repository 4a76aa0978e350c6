// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <utility>

// The displays the tests may take: TAMBERLY_TEST_DISPLAYS ("160-169" unless set).
inline std::pair<int, int> DisplayRange() {
  QString range = qEnvironmentVariable("TAMBERLY_TEST_DISPLAYS", "160-169");
  QStringList ends = range.split('-');
  int first = ends.value(0).toInt(), last = ends.value(1, ends.value(0)).toInt();
  return {first, std::max(first, last)};
}

// Test processes running side by side start and stop their X servers one at a time: a
// server that is ending removes its socket after its lock, so a server started on the same
// display in between would lose its socket to it.
class DisplayLock {
 public:
  DisplayLock() : fd_(::open("/tmp/tamberly-test-displays.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0666)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~DisplayLock() {
    if (fd_ >= 0) ::close(fd_);  // and the lock with it
  }
  DisplayLock(const DisplayLock&) = delete;
  DisplayLock& operator=(const DisplayLock&) = delete;

 private:
  int fd_;
};

// An X server of its own, stopped again at the end of the test.
class XServer {
 public:
  XServer() {
    QString program = QStandardPaths::findExecutable("Xvfb");
    if (program.isEmpty()) return;
    DisplayLock lock;
    auto [first, last] = DisplayRange();
    for (int n = first; n <= last && display_.isEmpty(); ++n) {
      if (QFileInfo::exists(QString("/tmp/.X%1-lock").arg(n)) || QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(n)))
        continue;
      // The server writes its display number to standard output once it takes clients;
      // it ends instead when another server has the display. It never resets: a server
      // resetting after its last client left (a finished xdotool) refuses the next one.
      auto server = std::make_unique<QProcess>();
      server->setStandardErrorFile(QProcess::nullDevice());
      server->start(program,
                    {QString(":%1").arg(n), "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
      if (!server->waitForStarted()) continue;
      auto ready = [&] { return server->canReadLine() || server->state() == QProcess::NotRunning; };
      bool decided = QTest::qWaitFor(ready, 20000);
      if (!decided || server->state() != QProcess::Running) continue;
      server_ = std::move(server);
      display_ = QString(":%1").arg(n);
    }
  }
  ~XServer() {
    if (!server_) return;
    DisplayLock lock;
    server_->terminate();
    if (!server_->waitForFinished(10000)) server_->kill();
    server_->waitForFinished(10000);
  }
  const QString& display() const { return display_; }

 private:
  std::unique_ptr<QProcess> server_;
  QString display_;
};

// Why a test on an X server cannot run here: the programs of `tools` (and Xvfb) that are
// missing; empty when all are there.
inline QString MissingXTools(const QStringList& tools) {
  QStringList missing;
  for (const QString& tool : QStringList{"Xvfb"} + tools)
    if (QStandardPaths::findExecutable(tool).isEmpty()) missing << tool;
  if (missing.isEmpty()) return {};
  return "needs " + missing.join(", ") + " (scripts/setup-deps installs them)";
}

// The standard output of `program` (xdotool, xprop ...) run to its end on `display`, at
// most 20 seconds, without its last line end.
inline QString RunOnDisplay(const QString& display, const QString& program, const QStringList& arguments) {
  QProcess tool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display);
  tool.setProcessEnvironment(env);
  tool.start(program, arguments);
  tool.waitForFinished(20000);
  return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}
