#pragma once
// libcurl's multi interface on the Qt event loop, on the app's thread: one notifier per socket
// direction and one timer, as curl asks for them. Every exchange on one wire shares its
// connections (HTTP/1.1 keep-alive) and its TLS sessions, so a request to the same host costs
// no new handshake. A host gets a few connections and the wire never has more open than it
// keeps, so a burst over several hosts reuses the kept ones instead of closing and opening
// them; further requests wait in curl's queue until one is free, and an exchange hears when its
// request leaves the queue. The trust store, the system's bundle and directory, is built once
// and kept, since reading it takes longer than a frame. curl runs only inside this class's
// calls; the exchanges hear of what it did afterwards (deliver), so a listener may destroy any
// exchange without reentering curl.
#include <QObject>
#include <QTimer>

#include <curl/curl.h>
#include <openssl/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::qt {

class HttpExchange;

class HttpWire {
 public:
  struct Options {
    // Tests only: a certificate authority (PEM) trusted in place of the system's store. The app
    // never sets it, nor takes it from the environment.
    std::string trustedCaPem;
    // Tests and benches only: a certificate authority (PEM) trusted besides the system's store.
    std::string addedCaPem;
    // Tests only: where the system's store is (a bundle file, a directory of hashed names), in
    // place of where curl was built to look.
    std::optional<std::string> storeBundle, storeDirectory;
    // The longest reply body held in memory and the longest download, well above anything the
    // service sends; tests make them small.
    std::int64_t longestReply = std::int64_t{64} << 20;
    std::int64_t longestDownload = std::int64_t{1} << 30;
    // A download slower than this many bytes a second for this many seconds fails, so that a
    // link that trickles never holds a connection without end; tests make the stretch short.
    long slowestDownload = 1024;
    long slowStretchSeconds = 30;
  };

  explicit HttpWire(Options options);
  // Every exchange of the wire is gone by then.
  ~HttpWire();
  HttpWire(const HttpWire&) = delete;
  HttpWire& operator=(const HttpWire&) = delete;

  const Options& options() const { return options_; }
  CURLSH* share() const { return share_; }
  // Sets the certificate authorities a transfer verifies its peer against.
  void trust(CURL* easy) const;
  // The file and the directory of the system's certificate authorities that curl was built to
  // read; each empty when there is none.
  static std::string systemBundle();
  static std::string systemDirectory();

  // For HttpExchange: a transfer joins or leaves the multi handle.
  void start(CURL* easy);
  void stop(CURL* easy);
  // For HttpExchange: it has news for its listener, handed over once curl has returned.
  void post(HttpExchange& exchange);
  void forget(HttpExchange& exchange);

 private:
  struct Watch;
  static int onSocket(CURL* easy, curl_socket_t socket, int what, void* wire, void* watch);
  static int onTimer(CURLM* multi, long ms, void* wire);
  void watch(curl_socket_t socket, int what);
  void act(curl_socket_t socket, int events);
  void deliver();
  static CURLcode onTlsContext(CURL* easy, void* context, void* wire);

  Options options_;
  X509_STORE* store_ = nullptr;  // every handshake's trusted authorities
  CURLM* multi_ = nullptr;
  CURLSH* share_ = nullptr;
  QObject context_;
  QTimer timer_;  // curl's one timer
  std::map<curl_socket_t, std::unique_ptr<Watch>> watches_;
  std::vector<HttpExchange*> posted_;
  bool inCurl_ = false;
};

}  // namespace engine::qt
