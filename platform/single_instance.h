// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLocalServer;

// A per-user local socket on which a running program takes commands from others: the
// editor takes "activate" or a file path from a second copy, the publisher answers the
// editor's questions about its windows. Each command is one message, each answer one
// message back.
class InstanceServer : public QObject {
  Q_OBJECT
 public:
  // The handler answers at once. It runs from the event loop once the socket's own signal
  // has returned, so a socket that goes away meanwhile is never touched; still, work that
  // asks the user belongs after it (a sender gives up waiting long before a person answers).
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

// The socket path for a channel name, in the user's private channel folder
// (platform/instance_folder.h); empty when there is none.
QString InstanceSocketPath(const QString& name);
// True when a program serves `name` now.
bool InstanceRunning(const QString& name, int timeoutMs = 500);
// Sends one command and waits for the answer, at most `timeoutMs` in all; nullopt when
// nobody answers in that time.
std::optional<QByteArray> SendInstanceCommand(const QString& name, const QByteArray& command, int timeoutMs = 3000);

// What keeps the channels of two copies on different displays apart: the display the
// windows go to, from the platform (QT_QPA_PLATFORM, or Qt's -platform option), then
// WAYLAND_DISPLAY, then DISPLAY (or -display). "x0" for DISPLAY ":0" or ":0.0", "xhost-10"
// for "host:10.0", "wayland-0", "offscreen"; letters, digits, '.', '_' and '-' only, so that
// it can be part of a file name. Empty when nothing names a display.
std::string DisplayScope(const std::string& platform, const std::string& waylandDisplay, const std::string& x11Display);
// The same from this program's environment and its command line (before Qt takes its options).
std::string CurrentDisplayScope(const std::vector<std::string>& arguments);
