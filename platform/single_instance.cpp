// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/single_instance.h"

#include "shared/app_paths.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

#include <unistd.h>

#include <algorithm>

namespace {

// Each message is a 32-bit big-endian length followed by that many bytes.
QByteArray Frame(const QByteArray& payload) {
  QByteArray out;
  QDataStream(&out, QIODevice::WriteOnly) << static_cast<quint32>(payload.size());
  return out + payload;
}

// Reads one framed message from `buffer` when complete.
std::optional<QByteArray> Unframe(QByteArray& buffer) {
  if (buffer.size() < 4) return std::nullopt;
  quint32 size = 0;
  QDataStream(buffer.left(4)) >> size;
  if (size > 16 * 1024 * 1024) {  // nobody sends that much: a stray peer
    buffer.clear();
    return QByteArray();
  }
  if (static_cast<quint32>(buffer.size()) < 4 + size) return std::nullopt;
  QByteArray payload = buffer.mid(4, static_cast<int>(size));
  buffer.remove(0, 4 + static_cast<int>(size));
  return payload;
}

}  // namespace

QString InstanceSocketPath(const QString& name) {
  QString folder = qEnvironmentVariable("TAMBERLY_HOME");
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath() + "/tamberly-" + QString::number(::getuid());
  QDir().mkpath(folder);
  return folder + "/" + name + ".socket";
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
        QPointer<QLocalSocket> alive(socket);
        QByteArray answer = handler_(*command);  // may run a modal question
        if (!alive) return;
        socket->write(Frame(answer));
        socket->flush();
      }
    });
  }
}

bool InstanceRunning(const QString& name, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(InstanceSocketPath(name));
  bool up = socket.waitForConnected(timeoutMs);
  socket.abort();
  return up;
}

std::optional<QByteArray> SendInstanceCommand(const QString& name, const QByteArray& command, int timeoutMs) {
  // One limit for the whole exchange: a peer that takes the connection and then answers a
  // byte at a time, or never, costs no more than that.
  QDeadlineTimer deadline(timeoutMs);
  auto left = [&deadline] { return static_cast<int>(std::max<qint64>(0, deadline.remainingTime())); };
  QLocalSocket socket;
  socket.connectToServer(InstanceSocketPath(name));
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
