/*
 * Plays the server side of plain HTTP exchanges under a test's control. Bytes from each connection
 * are buffered until the head and the announced body are complete, then parsed, recorded and
 * passed to the handler registered for the exact path. The handler owns the reply and decides
 * whether the socket is closed. It all happens in socket signals, so the thread's event loop must
 * run.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the HTTP tests: it records each request and hands the
// socket to the test's handler, which answers (or, to test time-outs, does not).
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zem::test {

struct ReceivedRequest {
  std::string method, path, body;
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
  bool has(const std::string& name) const {
    for (const auto& h : headers) {
      if (h.first == name) return true;
    }
    return false;
  }
  // Gives the first match, or an empty string when there is none; has() tells a missing header
  // from an empty one.
  std::string header(const std::string& name) const {
    for (const auto& h : headers) {
      if (h.first == name) return h.second;
    }
    return {};
  }
};

class LocalHttpServer {
 public:
  using Handler = std::function<void(const ReceivedRequest&, QTcpSocket&)>;

  LocalHttpServer() { server_.listen(QHostAddress::LocalHost, 0); QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); }); }
  std::string url(const std::string& path, const std::string& host = "127.0.0.1") const {
    return "http://" + host + ":" + std::to_string(server_.serverPort()) + path;
  }
  // A second handler for a path replaces the first. The path is matched with its query, if it has
  // one.
  void on(const std::string& path, Handler handler) { handlers_[path] = std::move(handler); }
  const std::vector<ReceivedRequest>& received() const { return received_; }
  int disconnects = 0;

  static std::string response(int status, const std::string& body, const std::vector<std::string>& headerLines = {}) {
    std::string out = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
                      "\r\nConnection: close\r\n";
    for (const auto& line : headerLines) out += line + "\r\n";
    return out + "\r\n" + body;
  }

 private:
  void accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      auto buffer = std::make_shared<std::string>();
      QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
        ++disconnects;
        // Deletion is deferred because this runs inside a signal of the same socket.
        socket->deleteLater();
      });
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        *buffer += socket->readAll().toStdString();
        auto end = buffer->find("\r\n\r\n");
        if (end == std::string::npos) return;
        ReceivedRequest request;
        std::string head = buffer->substr(0, end);
        std::size_t lineEnd = head.find("\r\n");
        std::string first = head.substr(0, lineEnd);
        request.method = first.substr(0, first.find(' '));
        // Takes what lies between the first and last space. In "GET /a?b=1 HTTP/1.1" these are at
        // 3 and 10, so 6 characters from position 4 give "/a?b=1".
        request.path = first.substr(first.find(' ') + 1, first.rfind(' ') - first.find(' ') - 1);
        std::size_t length = 0;
        // The position rests on the line break before a header, so the text starts two characters
        // on. The last header has no break after it, which ends the loop.
        for (std::size_t at = lineEnd; at != std::string::npos && at < head.size();) {
          std::size_t next = head.find("\r\n", at + 2);
          std::string line = head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
          auto colon = line.find(':');
          if (colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            if (name == "content-length") length = std::stoul(value);
            request.headers.emplace_back(name, value);
          }
          at = next;
        }
        // The 4 is the blank line's length. While the body is incomplete the buffer is kept, and
        // the head is parsed again when more arrives.
        if (buffer->size() < end + 4 + length) return;
        request.body = buffer->substr(end + 4, length);
        // Cleared before the handler runs, so further data on this connection starts a new
        // request.
        buffer->clear();
        received_.push_back(request);
        auto handler = handlers_.find(request.path);
        if (handler != handlers_.end()) {
          handler->second(request, *socket);
        } else {
          socket->write(QByteArray::fromStdString(response(404, "no such path")));
          socket->disconnectFromHost();
        }
      });
    }
  }

  QTcpServer server_;
  std::map<std::string, Handler> handlers_;
  std::vector<ReceivedRequest> received_;
};

// Writes a whole reply and closes.
inline LocalHttpServer::Handler reply(int status, const std::string& body, std::vector<std::string> headers = {}) {
  // Captures copies, since the handler is stored and called after the arguments are gone.
  return [=](const ReceivedRequest&, QTcpSocket& socket) {
    socket.write(QByteArray::fromStdString(LocalHttpServer::response(status, body, headers)));
    socket.disconnectFromHost();
  };
}

}  // namespace zem::test
