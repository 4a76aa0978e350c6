// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>

#include <fcntl.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

// The displays the tests may take: TAMBERLY_TEST_DISPLAYS ("160-189" unless set).
inline std::pair<int, int> DisplayRange() {
  QString range = qEnvironmentVariable("TAMBERLY_TEST_DISPLAYS", "160-189");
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

// A program a test starts (an X server, a window manager) ends with the test's process even
// when the test crashes or is killed: a server left running would hold its display, and once
// every display of the range is held the later tests find none.
inline void EndWithTheTest(QProcess& process) {
  process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// Whether display `n` belongs to a running server: its lock names a process that is alive.
// A lock left by a server that was killed does not hold the display; Xvfb takes it over.
inline bool DisplayHeld(int n) {
  QFile lock(QString("/tmp/.X%1-lock").arg(n));
  if (!lock.open(QIODevice::ReadOnly)) return QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(n));
  bool ok = false;
  qint64 pid = QString::fromLatin1(lock.read(64)).trimmed().toLongLong(&ok);
  if (!ok || pid <= 0) return true;  // a lock being written this moment
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// An X server of its own, stopped again at the end of the test.
class XServer {
 public:
  XServer() {
    QString program = QStandardPaths::findExecutable("Xvfb");
    if (program.isEmpty()) return;
    // With more tests side by side than displays in the range, a test waits for one to
    // come free (up to five minutes) instead of failing.
    QDeadlineTimer deadline(300000);
    while (!TakeAFreeDisplay(program) && !deadline.hasExpired()) QTest::qWait(250);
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
  bool TakeAFreeDisplay(const QString& program) {
    DisplayLock lock;
    auto [first, last] = DisplayRange();
    for (int n = first; n <= last && display_.isEmpty(); ++n) {
      if (DisplayHeld(n)) continue;
      // The server writes its display number to standard output once it takes clients;
      // it ends instead when another server has the display. It never resets: a server
      // resetting after its last client left (a finished xdotool) refuses the next one.
      auto server = std::make_unique<QProcess>();
      server->setStandardErrorFile(QProcess::nullDevice());
      EndWithTheTest(*server);
      server->start(program,
                    {QString(":%1").arg(n), "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
      if (!server->waitForStarted()) continue;
      auto ready = [&] { return server->canReadLine() || server->state() == QProcess::NotRunning; };
      bool decided = QTest::qWaitFor(ready, 20000);
      if (!decided || server->state() != QProcess::Running) continue;
      server_ = std::move(server);
      display_ = QString(":%1").arg(n);
    }
    return !display_.isEmpty();
  }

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
