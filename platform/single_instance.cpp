// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/single_instance.h"

#include "platform/instance_folder.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <algorithm>
#include <cstdlib>

namespace {

// Each message is a 32-bit big-endian length followed by that many bytes.
QByteArray Frame(const QByteArray& payload) {
  QByteArray out;
  QDataStream(&out, QIODevice::WriteOnly) << static_cast<quint32>(payload.size());
  return out + payload;
}

// Nobody sends that much: a stray peer.
constexpr quint32 kMaxMessage = 16 * 1024 * 1024;

bool Oversized(const QByteArray& buffer) {
  if (buffer.size() < 4) return false;
  quint32 size = 0;
  QDataStream(buffer.left(4)) >> size;
  return size > kMaxMessage;
}

// Reads one framed message from `buffer` when complete.
std::optional<QByteArray> Unframe(QByteArray& buffer) {
  if (buffer.size() < 4 || Oversized(buffer)) return std::nullopt;
  quint32 size = 0;
  QDataStream(buffer.left(4)) >> size;
  if (static_cast<quint32>(buffer.size()) < 4 + size) return std::nullopt;
  QByteArray payload = buffer.mid(4, static_cast<int>(size));
  buffer.remove(0, 4 + static_cast<int>(size));
  return payload;
}

}  // namespace

QString InstanceSocketPath(const QString& name) {
  std::string folder = InstanceFolder();
  if (folder.empty()) return {};
  return QString::fromStdString(folder) + "/" + name + ".socket";
}

InstanceServer::InstanceServer(const QString& name, Handler handler, QObject* parent)
    : QObject(parent), name_(name), handler_(std::move(handler)), server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &InstanceServer::Accept);
}

InstanceServer::~InstanceServer() { server_->close(); }

bool InstanceServer::Listen() {
  // Listening would replace the socket of a live server, so ask first.
  if (InstanceRunning(name_)) return false;
  QString path = InstanceSocketPath(name_);
  if (path.isEmpty()) return false;
  QLocalServer::removeServer(path);  // one left behind by a copy that ended abruptly
  return server_->listen(path);
}

void InstanceServer::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
      buffer->append(socket->readAll());
      while (auto command = Unframe(*buffer)) {
        // Handled from the event loop after this signal has returned: a handler that lets
        // events run could otherwise see the socket freed (its peer gone) while Qt still
        // delivers this very signal.
        QMetaObject::invokeMethod(
            this,
            [this, alive = QPointer<QLocalSocket>(socket), command = *command] {
              QByteArray answer = handler_(command);
              if (!alive || alive->state() != QLocalSocket::ConnectedState) return;
              alive->write(Frame(answer));
              alive->flush();
            },
            Qt::QueuedConnection);
      }
      if (Oversized(*buffer)) socket->abort();
    });
  }
}

bool InstanceRunning(const QString& name, int timeoutMs) {
  QString path = InstanceSocketPath(name);
  if (path.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(path);
  bool up = socket.waitForConnected(timeoutMs);
  socket.abort();
  return up;
}

std::optional<QByteArray> SendInstanceCommand(const QString& name, const QByteArray& command, int timeoutMs) {
  // One limit for the whole exchange: a peer that takes the connection and then answers a
  // byte at a time, or never, costs no more than that.
  QDeadlineTimer deadline(timeoutMs);
  auto left = [&deadline] { return static_cast<int>(std::max<qint64>(0, deadline.remainingTime())); };
  QString path = InstanceSocketPath(name);
  if (path.isEmpty()) return std::nullopt;
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(left())) return std::nullopt;
  socket.write(Frame(command));
  if (!socket.waitForBytesWritten(left())) return std::nullopt;
  QByteArray buffer;
  while (!deadline.hasExpired() && socket.waitForReadyRead(left())) {
    buffer.append(socket.readAll());
    if (auto answer = Unframe(buffer)) return answer;
  }
  return std::nullopt;
}

namespace {

// Letters, digits, '.', '_' and '-'; anything else becomes '_'. Short enough that the
// socket's whole path stays within what a local socket's address can hold.
std::string FileNamePart(const std::string& text) {
  std::string out;
  for (char c : text.substr(0, 40)) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                 c == '-';
    out += plain ? c : '_';
  }
  return out;
}

// "host:N.S": one display whatever its screen; "unix" is the local host by another name.
std::string XScope(const std::string& display) {
  size_t colon = display.rfind(':');
  if (colon == std::string::npos) return "x" + FileNamePart(display);
  std::string host = display.substr(0, colon);
  std::string number = display.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  if (host == "unix") host.clear();
  return "x" + (host.empty() ? std::string() : FileNamePart(host) + "-") + FileNamePart(number);
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// The value of one of Qt's own options: "-name value", "--name value" or "-name=value".
std::string QtOption(const std::vector<std::string>& arguments, const std::string& name) {
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--") break;
    for (const std::string& form : {"-" + name, "--" + name}) {
      if (a == form && i + 1 < arguments.size()) return arguments[i + 1];
      if (a.rfind(form + "=", 0) == 0) return a.substr(form.size() + 1);
    }
  }
  return {};
}

}  // namespace

std::string DisplayScope(const std::string& platform, const std::string& waylandDisplay, const std::string& x11Display) {
  // "xcb:option=value" names the plugin first; "wayland;xcb" the one tried first.
  std::string plugin = platform.substr(0, platform.find_first_of(":;"));
  bool wayland = plugin.rfind("wayland", 0) == 0 || (plugin.empty() && !waylandDisplay.empty());
  if (wayland) return FileNamePart(waylandDisplay.empty() ? std::string("wayland-0") : waylandDisplay);
  if (plugin == "xcb" || (plugin.empty() && !x11Display.empty())) return XScope(x11Display);
  return FileNamePart(plugin);
}

std::string CurrentDisplayScope(const std::vector<std::string>& arguments) {
  std::string platform = QtOption(arguments, "platform");
  if (platform.empty()) platform = Environment("QT_QPA_PLATFORM");
  std::string x11 = QtOption(arguments, "display");
  if (x11.empty()) x11 = Environment("DISPLAY");
  return DisplayScope(platform, Environment("WAYLAND_DISPLAY"), x11);
}
