/*
 * Shows a test whether a client went through a proxy. A client's bytes are gathered until the
 * request head is complete; an accepted CONNECT then gets an upstream socket, and signal handlers
 * copy data and pass on disconnects in both directions. Nothing moves unless the event loop of the
 * owning thread runs.
 */
#pragma once
// A tiny HTTP proxy on 127.0.0.1 that only tunnels (CONNECT), and only to 127.0.0.1: it records
// each tunnel's target and pipes the bytes both ways, on the event loop.
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <string>
#include <vector>

namespace zem::test {

class LocalConnectProxy {
 public:
  LocalConnectProxy() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }
  // "127.0.0.1:PORT" for each tunnel asked for.
  const std::vector<std::string>& tunnels() const { return tunnels_; }

 private:
  void accept() {
    while (QTcpSocket* client = server_.nextPendingConnection()) {
      client->setParent(&server_);
      auto head = std::make_shared<QByteArray>();
      QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, head] {
        // Once the tunnel is set up, the bytes belong to the piping handler below; reading them
        // here would swallow them.
        if (client->property("tunnel").toBool()) return;
        *head += client->readAll();
        qsizetype end = head->indexOf("\r\n\r\n");
        if (end < 0) return;
        QList<QByteArray> request = head->left(head->indexOf("\r\n")).split(' ');
        // Anything but a three-word CONNECT line leaves the target empty. That splits into one
        // part, not two, and so ends in the 403 below.
        QByteArray target = request.size() == 3 && request[0] == "CONNECT" ? request[1] : QByteArray();
        QList<QByteArray> hostPort = target.split(':');
        if (hostPort.size() != 2 || hostPort[0] != "127.0.0.1") {
          client->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
          client->disconnectFromHost();
          return;
        }
        // Recorded before the upstream connects, so a tunnel that then fails is listed too.
        tunnels_.push_back(target.toStdString());
        client->setProperty("tunnel", true);
        auto* upstream = new QTcpSocket(client);
        QByteArray early = head->mid(end + 4);
        QObject::connect(upstream, &QTcpSocket::connected, client, [client, upstream, early] {
          client->write("HTTP/1.1 200 Connection established\r\n\r\n");
          if (!early.isEmpty()) upstream->write(early);
          QObject::connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] { upstream->write(client->readAll()); });
          // Bytes that came while the upstream was connecting still wait in the client's buffer,
          // and no new readyRead is due for them.
          upstream->write(client->readAll());
        });
        QObject::connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
        QObject::connect(upstream, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
        QObject::connect(client, &QTcpSocket::disconnected, upstream, [upstream] { upstream->disconnectFromHost(); });
        upstream->connectToHost(QHostAddress::LocalHost, hostPort[1].toUShort());
      });
    }
  }

  QTcpServer server_;
  std::vector<std::string> tunnels_;
};

}  // namespace zem::test
