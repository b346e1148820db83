#pragma once
// One HTTP/1.1 request and its reply on a connection of its own. The request carries exactly
// the caller's headers and the two that frame it (Host, and Content-Length with a body): Qt's
// network access manager adds Accept-Language from the desktop's locale, Accept-Encoding and
// User-Agent to every request and cannot be told not to, and the service must see only what the
// request client sets. The body comes back as sent: nothing here asks for a compressed one.
// TLS is Qt's, with the peer verified.
#include <QByteArray>
#include <QTcpSocket>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services.hpp"

namespace engine::qt {

class HttpExchange {
 public:
  struct Head {
    int status = 0;
    Headers headers;  // as received, in order; repeated names apart
    std::optional<std::int64_t> contentLength;
  };
  // Each may destroy the exchange.
  struct Listener {
    std::function<void(const Head&)> head;
    std::function<void(const QByteArray&)> data;
    std::function<void(const std::optional<std::string>& error)> done;  // no error: the reply is complete
  };

  // Connects at once; a request that cannot be written (a header with a line break) fails from
  // the event loop.
  HttpExchange(const std::string& method, const QUrl& url, const Headers& headers, const std::string& body,
               Listener listener);
  // Closes the connection without telling the listener anything more.
  ~HttpExchange();
  HttpExchange(const HttpExchange&) = delete;
  HttpExchange& operator=(const HttpExchange&) = delete;

 private:
  enum class Body { none, length, chunked, untilClose };

  void connectSocket(const QUrl& url);
  void read();
  void closed();
  // False when the exchange ended (or was destroyed by its listener) on the way.
  bool parse();
  bool parseHead();
  bool parseChunks();
  bool deliver(qsizetype count);
  void end(const std::optional<std::string>& error);

  std::string method_;
  QByteArray request_;
  Listener listener_;
  std::unique_ptr<QTcpSocket> socket_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  QByteArray buffer_;
  bool headSeen_ = false;
  Body body_ = Body::none;
  std::int64_t remaining_ = 0;  // of the body, or of the current chunk
  bool inChunk_ = false;
  bool ended_ = false;
};

}  // namespace engine::qt
