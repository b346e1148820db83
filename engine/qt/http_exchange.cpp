#include "engine/qt/http_exchange.hpp"

#include <QSslSocket>
#include <QTimer>

#include <algorithm>
#include <charconv>

namespace engine::qt {

namespace {

// A reply head longer than this is no reply of our service.
constexpr qsizetype kLongestHead = 64 * 1024;

bool equalsIgnoringCase(const std::string& a, const char* b) {
  return QByteArray::fromStdString(a).compare(b, Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// The target of the request line: the path (at least "/") and the query, as the URL encodes them.
QByteArray target(const QUrl& url) {
  QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
  if (path.isEmpty()) path = "/";
  if (url.hasQuery()) path += "?" + url.query(QUrl::FullyEncoded).toLatin1();
  return path;
}

QByteArray hostHeader(const QUrl& url) {
  QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
  if (host.contains(':')) host = "[" + host + "]";
  if (url.port() != -1) host += ":" + QByteArray::number(url.port());
  return host;
}

// Repeated names go out as one header, their values joined by ", ".
std::optional<QByteArray> requestBytes(const std::string& method, const QUrl& url, const Headers& headers,
                                       const std::string& body) {
  Headers joined;
  for (const auto& [name, value] : headers) {
    if (hasLineBreak(name) || hasLineBreak(value)) return std::nullopt;
    auto same = std::find_if(joined.begin(), joined.end(),
                             [&](const auto& header) { return equalsIgnoringCase(header.first, name.c_str()); });
    if (same == joined.end()) {
      joined.emplace_back(name, value);
    } else {
      same->second += ", " + value;
    }
  }
  QByteArray bytes = QByteArray::fromStdString(method) + " " + target(url) + " HTTP/1.1\r\nHost: " + hostHeader(url) +
                     "\r\n";
  for (const auto& [name, value] : joined) bytes += QByteArray::fromStdString(name + ": " + value + "\r\n");
  // A POST without a body still says so; servers may refuse one that does not.
  if (!body.empty() || method == "POST" || method == "PUT" || method == "PATCH") {
    bytes += "Content-Length: " + QByteArray::number(static_cast<qint64>(body.size())) + "\r\n";
  }
  return bytes + "\r\n" + QByteArray::fromStdString(body);
}

std::string trimmed(const QByteArray& text) { return text.trimmed().toStdString(); }

std::optional<std::int64_t> number(const std::string& text, int base) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

HttpExchange::HttpExchange(const std::string& method, const QUrl& url, const Headers& headers,
                           const std::string& body, Listener listener)
    : method_(method), listener_(std::move(listener)) {
  auto bytes = requestBytes(method, url, headers, body);
  if (!bytes) {
    QTimer::singleShot(0, [this, alive = std::weak_ptr<bool>(alive_)] {
      if (alive.lock()) end("a header holds a line break");
    });
    return;
  }
  request_ = *bytes;
  connectSocket(url);
}

HttpExchange::~HttpExchange() {
  *alive_ = false;
  if (socket_) {
    socket_->disconnect();
    socket_->abort();
    // It may be the sender of the signal that is being handled.
    socket_.release()->deleteLater();
  }
}

void HttpExchange::connectSocket(const QUrl& url) {
  bool secure = url.scheme() == "https";
  int port = url.port(secure ? 443 : 80);
  QString host = url.host();
  QTcpSocket* socket = nullptr;
  if (secure) {
    auto* ssl = new QSslSocket();
    socket = ssl;
    QObject::connect(ssl, &QSslSocket::encrypted, ssl, [this] { socket_->write(request_); });
    socket_.reset(socket);
    ssl->connectToHostEncrypted(host, static_cast<quint16>(port));
  } else {
    socket = new QTcpSocket();
    QObject::connect(socket, &QTcpSocket::connected, socket, [this] { socket_->write(request_); });
    socket_.reset(socket);
    socket->connectToHost(host, static_cast<quint16>(port));
  }
  QObject::connect(socket, &QTcpSocket::readyRead, socket, [this] { read(); });
  QObject::connect(socket, &QTcpSocket::disconnected, socket, [this] { closed(); });
  QObject::connect(socket, &QAbstractSocket::errorOccurred, socket, [this](QAbstractSocket::SocketError error) {
    if (error == QAbstractSocket::RemoteHostClosedError) return closed();
    end(socket_->errorString().toStdString());
  });
}

void HttpExchange::read() {
  if (ended_) return;
  buffer_ += socket_->readAll();
  parse();
}

void HttpExchange::closed() {
  if (ended_) return;
  buffer_ += socket_->readAll();
  if (!parse()) return;
  if (headSeen_ && body_ == Body::untilClose) {
    if (!deliver(buffer_.size())) return;
    return end(std::nullopt);
  }
  end(headSeen_ ? "the connection closed before the reply was complete" : "the connection closed without a reply");
}

bool HttpExchange::parse() {
  if (!headSeen_ && !parseHead()) return false;
  if (!headSeen_) return true;
  switch (body_) {
    case Body::none:
      end(std::nullopt);
      return false;
    case Body::length: {
      if (!deliver(std::min<qsizetype>(buffer_.size(), remaining_))) return false;
      if (remaining_ > 0) return true;
      end(std::nullopt);
      return false;
    }
    case Body::chunked:
      return parseChunks();
    case Body::untilClose:
      return deliver(buffer_.size());
  }
  return true;
}

// Skips interim replies (100 Continue and the like) and reads the final one's status line and
// headers; false when the exchange ended.
bool HttpExchange::parseHead() {
  while (!headSeen_) {
    qsizetype end = buffer_.indexOf("\r\n\r\n");
    if (end < 0) {
      if (buffer_.size() > kLongestHead) {
        this->end("the reply head is too long");
        return false;
      }
      return true;
    }
    QList<QByteArray> lines = buffer_.left(end).split('\n');
    buffer_.remove(0, end + 4);
    QList<QByteArray> status = lines.front().trimmed().split(' ');
    auto code = status.size() >= 2 && status[0].startsWith("HTTP/1.") ? number(status[1].toStdString(), 10) : std::nullopt;
    if (!code || *code < 100 || *code > 999) {
      this->end("the reply is not HTTP");
      return false;
    }
    if (*code < 200 && *code != 101) continue;

    Head head;
    head.status = static_cast<int>(*code);
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QByteArray& line = lines[i];
      bool folded = !line.isEmpty() && (line[0] == ' ' || line[0] == '\t');
      if (folded && !head.headers.empty()) {
        head.headers.back().second += " " + trimmed(line);
        continue;
      }
      qsizetype colon = line.indexOf(':');
      if (colon <= 0) continue;
      head.headers.emplace_back(trimmed(line.left(colon)), trimmed(line.mid(colon + 1)));
    }
    auto length = headerValue(head.headers, "content-length");
    auto encoding = headerValue(head.headers, "transfer-encoding");
    if (method_ == "HEAD" || head.status == 204 || head.status == 304 || head.status == 101) {
      body_ = Body::none;
    } else if (encoding && QByteArray::fromStdString(*encoding).toLower().contains("chunked")) {
      body_ = Body::chunked;
    } else if (length) {
      head.contentLength = number(*length, 10);
      if (!head.contentLength) {
        this->end("the reply's Content-Length is not a number");
        return false;
      }
      body_ = Body::length;
      remaining_ = *head.contentLength;
    } else {
      body_ = Body::untilClose;
    }
    headSeen_ = true;
    auto alive = alive_;
    // A copy: the listener may destroy the exchange, and with it its own function.
    if (auto tell = listener_.head) tell(head);
    if (!*alive) return false;
  }
  return true;
}

bool HttpExchange::parseChunks() {
  while (true) {
    if (inChunk_) {
      if (!deliver(std::min<qsizetype>(buffer_.size(), remaining_))) return false;
      if (remaining_ > 0 || buffer_.size() < 2) return true;
      buffer_.remove(0, 2);  // the line end after the chunk
      inChunk_ = false;
      continue;
    }
    qsizetype lineEnd = buffer_.indexOf("\r\n");
    if (lineEnd < 0) return true;
    QByteArray sizeText = buffer_.left(lineEnd);
    if (qsizetype extension = sizeText.indexOf(';'); extension >= 0) sizeText.truncate(extension);
    auto size = number(trimmed(sizeText), 16);
    if (!size) {
      end("a chunk of the reply has no valid size");
      return false;
    }
    if (*size == 0) {
      // Trailers, if any, end with an empty line; the headers already went out.
      if (buffer_.indexOf("\r\n\r\n", lineEnd) < 0) return true;
      end(std::nullopt);
      return false;
    }
    buffer_.remove(0, lineEnd + 2);
    remaining_ = *size;
    inChunk_ = true;
  }
}

// Hands the first count bytes of the buffer to the listener; false when that destroyed the exchange.
bool HttpExchange::deliver(qsizetype count) {
  if (count <= 0) return true;
  QByteArray chunk = buffer_.left(count);
  buffer_.remove(0, count);
  remaining_ -= count;
  auto alive = alive_;
  if (auto tell = listener_.data) tell(chunk);
  return *alive;
}

void HttpExchange::end(const std::optional<std::string>& error) {
  if (ended_) return;
  ended_ = true;
  if (socket_) {
    socket_->disconnect();
    socket_->abort();
  }
  if (auto tell = std::move(listener_.done)) tell(error);
}

}  // namespace engine::qt
