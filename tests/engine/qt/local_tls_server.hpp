#pragma once
// An HTTPS server on 127.0.0.1 for the TLS tests and the wire bench, on a thread of its own: it
// serves the routes it is given with a certificate of the test's making, records each request as
// it arrived and counts the TLS handshakes it accepted. Routes may change the server's settings. Destroy the clients first: the server
// waits for its kept connections to close.
#include <httplib.h>
#include <sys/socket.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/qt/test_certificates.hpp"

namespace zem::test {

// The body is read after this is taken; handlers see it.
struct TlsRequest {
  std::string method, path;
  std::vector<std::pair<std::string, std::string>> headers;  // as sent, in order received
};

struct TlsServerOptions {
  // Each connection that the server drops is reset instead of closed.
  bool resetOnClose = false;
};

class LocalTlsServer {
 public:
  LocalTlsServer(const Certificate& certificate, const std::function<void(httplib::Server&)>& routes,
                 TlsServerOptions options = {})
      : server_(certificate.certificate.get(), certificate.key.get()) {
    server_.set_keep_alive_max_count(100000);
    server_.set_keep_alive_timeout(5);
    server_.set_tcp_nodelay(true);
    // Connections inherit the listening socket's options.
    server_.set_socket_options([reset = options.resetOnClose](socket_t socket) {
      int yes = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
      if (reset) {
        linger now{1, 0};
        setsockopt(socket, SOL_SOCKET, SO_LINGER, &now, sizeof(now));
      }
    });
    server_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
      TlsRequest seen{request.method, request.path, {}};
      for (const auto& [name, value] : request.headers) {
        // The library's own notes about the peer are not what was sent.
        if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT") {
          seen.headers.emplace_back(name, value);
        }
      }
      std::lock_guard lock(mutex_);
      received_.push_back(std::move(seen));
      return httplib::Server::HandlerResponse::Unhandled;
    });
    routes(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LocalTlsServer() {
    server_.stop();
    thread_.join();
  }
  LocalTlsServer(const LocalTlsServer&) = delete;
  LocalTlsServer& operator=(const LocalTlsServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path, const std::string& host = "127.0.0.1") const {
    return "https://" + host + ":" + std::to_string(port_) + path;
  }
  int handshakes() const { return static_cast<int>(SSL_CTX_sess_accept_good(server_.ssl_context())); }
  // Of those, the ones that resumed an earlier session.
  int resumed() const { return static_cast<int>(SSL_CTX_sess_hits(server_.ssl_context())); }
  std::vector<TlsRequest> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  httplib::SSLServer server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<TlsRequest> received_;
};

}  // namespace zem::test
