#pragma once
// One HTTP/1.1 request and its reply, as one libcurl transfer on the wire (engine/qt/http_wire),
// which may reuse a kept connection. The request carries exactly the caller's headers and the
// two that frame it (Host, and Content-Length with a body): curl's own Accept, Expect and
// Content-Type are taken out, and it adds no User-Agent and asks for no compressed body, so the
// service sees only what the request client sets and the body comes back as sent. The peer and
// its host name are verified; proxies come from the environment as curl reads them. Whatever
// keeps the reply from arriving whole (a reset, a close too early, bad framing, an oversized
// head, a transfer coding other than chunked) ends it with an error, and so does a body longer
// than the caller takes: before its first byte when its head says so, else once it has grown
// past. A content coding is left as it came.
#include <QByteArray>
#include <QUrl>

#include <curl/curl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services.hpp"

namespace engine::qt {

class HttpWire;

class HttpExchange {
 public:
  struct Head {
    int status = 0;
    Headers headers;  // as received, in order; repeated names apart
    std::optional<std::int64_t> contentLength;
  };
  // Each may destroy the exchange.
  struct Listener {
    // The request left the wire's queue: a connection is being opened for it, or a kept one taken.
    std::function<void()> sent;
    std::function<void(const Head&)> head;
    std::function<void(const QByteArray&)> data;
    std::function<void(const std::optional<std::string>& error)> done;  // no error: the reply is complete
  };

  struct Bounds {
    std::int64_t longestBody = 0;
    // When set, a reply slower than this many bytes a second for the stretch fails.
    long slowestRate = 0;
    long slowStretchSeconds = 0;
  };

  // Starts at once; the listener hears from the event loop. A request that cannot be written (a
  // header with a line break) fails from there too.
  HttpExchange(HttpWire& wire, const std::string& method, const QUrl& url, const Headers& headers,
               const std::string& body, Bounds bounds, Listener listener);
  // Stops the transfer without telling the listener anything more.
  ~HttpExchange();
  HttpExchange(const HttpExchange&) = delete;
  HttpExchange& operator=(const HttpExchange&) = delete;

  // For the wire: curl ended the transfer; the news goes out with deliver().
  void ended(CURLcode result);
  // For the wire: hands what arrived to the listener.
  void deliver();

  // Why a body longer than `longest` bytes was refused.
  static std::string tooLong(std::int64_t longest);

 private:
  // curl begins to resolve, open a socket, or send on a connection, whichever it does first.
  static int onResolving(void*, void*, void* exchange);
  static int onSocketMade(void* exchange, curl_socket_t, curlsocktype);
  static int onSending(void* exchange, char*, char*, int, int);
  void leaveQueue();
  static size_t onHeader(char* bytes, size_t size, size_t count, void* exchange);
  static size_t onBody(char* bytes, size_t size, size_t count, void* exchange);
  // False when the reply cannot be taken; failure_ says why.
  bool headerLine(const std::string& line);
  bool finalHead();
  void fail(const std::string& reason);

  HttpWire& wire_;
  CURL* easy_ = nullptr;
  curl_slist* requestHeaders_ = nullptr;
  std::string body_;
  bool headOnly_ = false;
  std::int64_t longestBody_ = 0;
  bool running_ = false;
  Listener listener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  char curlError_[CURL_ERROR_SIZE] = {};
  std::optional<std::string> failure_;  // ours, when we stopped the reply

  // The reply as curl reads it.
  std::size_t headBytes_ = 0;
  bool headSeen_ = false;
  std::int64_t bodyBytes_ = 0;
  Head reading_;

  bool leftQueue_ = false;

  // What the listener has yet to hear.
  bool sent_ = false;
  std::optional<Head> head_;
  QByteArray data_;
  std::optional<std::optional<std::string>> done_;
};

}  // namespace engine::qt
