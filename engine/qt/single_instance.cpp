/*
 * Carries a URL from a later start of the application to the one already running, as one
 * newline-terminated line over a local socket. The sender connects, writes and leaves; the
 * listener gathers bytes per connection until the newline and then raises the event. Both sides
 * must use the same name to meet.
 */
#include "engine/qt/single_instance.hpp"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace engine::qt {

QString singleInstanceName(const std::string& applicationName) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  QString name = QString::fromStdString(applicationName) + ".instance";
  return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

bool forwardToRunningInstance(const QString& name, const std::string& url, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(QByteArray::fromStdString(url + "\n"));
  // True means the bytes left this socket's buffer, not that the other side has read them.
  bool written = socket.waitForBytesWritten(timeoutMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
  return written;
}

SingleInstance::SingleInstance(const QString& name, Runtime& runtime) : runtime_(runtime) {
  // Listening would replace the running instance's socket, so ask first whether one answers.
  QLocalSocket probe;
  probe.connectToServer(name);
  if (probe.waitForConnected(200)) return;
  QLocalServer::removeServer(name);
  // The access option takes effect only when set before listen().
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  server_.listen(name);
  QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { accept(); });
}

void SingleInstance::accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    // A URL may arrive in several reads, so each connection keeps its own buffer, owned by its
    // handler.
    auto received = std::make_shared<QByteArray>();
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, received] {
      received->append(socket->readAll());
      // The newline counts too: 8191 bytes of URL pass, 8192 do not.
      if (received->size() > maxUrlBytes) {
        received->clear();
        socket->abort();
        return;
      }
      qsizetype end = received->indexOf('\n');
      if (end < 0) return;
      std::string url = received->left(end).toStdString();
      received->clear();
      socket->disconnectFromServer();
      if (!url.empty()) runtime_.systemEvent("applicationOpen", url);
    });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  }
}

}  // namespace engine::qt
