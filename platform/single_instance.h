// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QLocalServer;

// A per-user local socket on which a running program takes commands from others: the
// editor takes "activate" or a file path from a second copy, the publisher answers the
// editor's questions about its windows. Each command is one message, each answer one
// message back.
class InstanceServer : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<QByteArray(const QByteArray& command)>;
  InstanceServer(const QString& name, Handler handler, QObject* parent = nullptr);
  ~InstanceServer() override;
  // False when another live server already holds the name.
  bool Listen();

 private:
  void Accept();
  QString name_;
  Handler handler_;
  QLocalServer* server_;
};

// The socket path for a channel name, in the user's runtime folder (or TAMBERLY_HOME).
QString InstanceSocketPath(const QString& name);
// True when a program serves `name` now.
bool InstanceRunning(const QString& name, int timeoutMs = 500);
// Sends one command and waits for the answer, at most `timeoutMs` in all; nullopt when
// nobody answers in that time.
std::optional<QByteArray> SendInstanceCommand(const QString& name, const QByteArray& command, int timeoutMs = 3000);
