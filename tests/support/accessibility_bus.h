// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

#include <memory>
#include <vector>

// A private session bus with the desktop's accessibility bus on it (Debian's at-spi2-core),
// for one test: the programs started with AddTo's environment register their windows
// there, as on a desktop with a screen reader running, and Read lists what a screen
// reader finds, through tests/support/atspi_reader.py (python3-pyatspi). Both buses and
// the registry end with the object.
class AccessibilityBus {
 public:
  struct Node {
    int depth = 0;
    QString role, name, description;
    // Read with `withText`, for a node that offers its text: the caret's offset and the text.
    bool hasText = false;
    int caret = -1;
    QString text;
  };

  AccessibilityBus() {
    if (error_ = MissingTools(); !error_.isEmpty()) return;
    session_ = std::make_unique<QProcess>();
    session_->setStandardErrorFile(QProcess::nullDevice());
    session_->start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!session_->waitForStarted() || !QTest::qWaitFor([&] { return session_->canReadLine(); }, 10000)) {
      error_ = "the private session bus did not start";
      return;
    }
    address_ = QString::fromUtf8(session_->readLine()).trimmed();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", address_);
    launcher_ = std::make_unique<QProcess>();
    launcher_->setProcessEnvironment(env);
    launcher_->setStandardOutputFile(QProcess::nullDevice());
    launcher_->setStandardErrorFile(QProcess::nullDevice());
    launcher_->start(Launcher(), {"--launch-immediately"});
    // Up once the session bus knows the accessibility bus by its name.
    bool up = launcher_->waitForStarted() && QTest::qWaitFor(
                                                 [&] {
                                                   QProcess ask;
                                                   ask.setProcessEnvironment(env);
                                                   ask.start("dbus-send", {"--session", "--print-reply",
                                                                           "--dest=org.a11y.Bus", "/org/a11y/bus",
                                                                           "org.a11y.Bus.GetAddress"});
                                                   return ask.waitForFinished(5000) && ask.exitCode() == 0;
                                                 },
                                                 15000);
    if (!up) error_ = "the accessibility bus did not start";
  }
  ~AccessibilityBus() {
    for (auto* p : {launcher_.get(), session_.get()}) {
      if (!p || p->state() == QProcess::NotRunning) continue;
      p->terminate();
      if (!p->waitForFinished(10000)) p->kill();
      p->waitForFinished(10000);
    }
  }
  AccessibilityBus(const AccessibilityBus&) = delete;
  AccessibilityBus& operator=(const AccessibilityBus&) = delete;

  // Why the buses are not there; empty when they are.
  const QString& error() const { return error_; }

  // What a program needs to register with the buses: their address, and Qt's bridge on
  // whether or not a screen reader asked for it.
  void AddTo(QProcessEnvironment& env) const {
    env.insert("DBUS_SESSION_BUS_ADDRESS", address_);
    env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  }

  // The tree of `application` once it has a frame titled `frame`, depth first; empty,
  // with `why`, when it did not come within 30 s.
  std::vector<Node> Read(const QString& application, const QString& frame, QString* why = nullptr,
                         bool withText = false) const {
    QProcess reader;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", address_);
    reader.setProcessEnvironment(env);
    QStringList arguments = {TAMBERLY_ATSPI_READER, application, "--frame", frame, "--wait", "30"};
    if (withText) arguments << "--text";
    reader.start("/usr/bin/python3", arguments);
    std::vector<Node> nodes;
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
      if (why) *why = QString::fromUtf8(reader.readAllStandardError());
      return nodes;
    }
    for (const QString& line : QString::fromUtf8(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
      QStringList fields = line.split('\t');
      if (fields[0] == "TEXT") {  // the text of the node just read
        if (fields.size() >= 5 && !nodes.empty()) {
          nodes.back().hasText = true;
          nodes.back().caret = fields[3].toInt();
          nodes.back().text = Unescaped(fields[4]);
        }
        continue;
      }
      if (fields.size() < 4) continue;
      nodes.push_back({fields[0].toInt(), Unescaped(fields[1]), Unescaped(fields[2]), Unescaped(fields[3])});
    }
    return nodes;
  }

  // A reader that listens for the text changes and caret moves of `application` (whose
  // frame `frame` is up) until `count` have come, once Listening returned true; Heard gives
  // them, one {type, detail1, detail2, data} a line, once it has ended.
  bool Listen(QProcess& reader, const QString& application, const QString& frame, int count) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", address_);
    reader.setProcessEnvironment(env);
    reader.start("/usr/bin/python3", {TAMBERLY_ATSPI_READER, application, "--frame", frame, "--wait", "30",
                                      "--events", QString::number(count)});
    return reader.waitForStarted() && QTest::qWaitFor(
                                          [&] {
                                            while (reader.canReadLine())
                                              if (reader.readLine().trimmed() == "READY") return true;
                                            return reader.state() == QProcess::NotRunning;
                                          },
                                          60000) &&
           reader.state() == QProcess::Running;
  }
  static std::vector<QStringList> Heard(QProcess& reader) {
    std::vector<QStringList> events;
    reader.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
      QStringList fields = line.split('\t');
      if (fields.size() < 5 || fields[0] != "EVENT") continue;
      fields.removeFirst();
      fields.last() = Unescaped(fields.last());
      events.push_back(fields);
    }
    return events;
  }

  // The programs and the module the test needs; empty when all are there.
  static QString MissingTools() {
    QStringList missing;
    for (const char* tool : {"dbus-daemon", "dbus-send"})
      if (QStandardPaths::findExecutable(tool).isEmpty()) missing << tool;
    if (Launcher().isEmpty()) missing << "at-spi-bus-launcher";
    QProcess probe;
    probe.start("/usr/bin/python3", {"-c", "import pyatspi"});
    if (!probe.waitForFinished(20000) || probe.exitCode() != 0) missing << "python3-pyatspi";
    if (missing.isEmpty()) return {};
    return "needs " + missing.join(", ") + " (scripts/setup-deps installs them)";
  }

 private:
  static QString Launcher() {
    for (const char* path : {"/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"})
      if (QFileInfo(path).isExecutable()) return path;
    return {};
  }
  static QString Unescaped(const QString& field) {
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
      if (field[i] != '\\' || i + 1 == field.size()) {
        out += field[i];
        continue;
      }
      QChar c = field[++i];
      out += c == 't' ? QChar('\t') : c == 'n' ? QChar('\n') : c == 'r' ? QChar('\r') : c;
    }
    return out;
  }

  QString error_, address_;
  std::unique_ptr<QProcess> session_, launcher_;
};
