#include "engine/qt/http_wire.hpp"

#include <QFile>
#include <QSocketNotifier>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>

#include "engine/qt/http_exchange.hpp"

namespace engine::qt {

struct HttpWire::Watch {
  std::unique_ptr<QSocketNotifier> read, write;
};

namespace {

constexpr long kConnectionsPerHost = 6;
// Room for six hosts at their full share: up to as many hosts at once, no burst closes a
// connection that another host will want again.
constexpr long kKeptConnections = 6 * kConnectionsPerHost;

// The wire may go while one of its notifiers' signals is being handled, so they go from the
// event loop.
void retire(std::unique_ptr<QSocketNotifier>& notifier) {
  if (!notifier) return;
  notifier->setEnabled(false);
  notifier->disconnect();
  notifier.release()->deleteLater();
}

std::string builtInPath(CURLINFO info) {
  CURL* easy = curl_easy_init();
  char* path = nullptr;
  curl_easy_getinfo(easy, info, &path);
  std::string found = path && QFile::exists(QString::fromUtf8(path)) ? path : "";
  curl_easy_cleanup(easy);
  return found;
}

void addCertificates(X509_STORE* store, const std::string& pem) {
  BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
  while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
    X509_STORE_add_cert(store, certificate);
    X509_free(certificate);
  }
  BIO_free(bio);
}

// The bundle is read whole now; the directory is looked up by name hash when a peer's issuer is
// not in the bundle, and what is found there is kept in the store too. The flags are the ones
// curl sets on its own store, so that a chain verifies as curl would verify it.
X509_STORE* trustStore(const HttpWire::Options& options) {
  X509_STORE* store = X509_STORE_new();
  X509_STORE_set_flags(store, X509_V_FLAG_PARTIAL_CHAIN | X509_V_FLAG_TRUSTED_FIRST);
  if (!options.trustedCaPem.empty()) {
    addCertificates(store, options.trustedCaPem);
  } else {
    std::string bundle = options.storeBundle.value_or(HttpWire::systemBundle());
    std::string directory = options.storeDirectory.value_or(HttpWire::systemDirectory());
    if (!bundle.empty()) X509_STORE_load_file(store, bundle.c_str());
    if (!directory.empty()) X509_STORE_load_path(store, directory.c_str());
    addCertificates(store, options.addedCaPem);
  }
  // The end of a PEM text, and a store that is not there, leave errors that are no handshake's.
  ERR_clear_error();
  return store;
}

}  // namespace

std::string HttpWire::systemBundle() { return builtInPath(CURLINFO_CAINFO); }

std::string HttpWire::systemDirectory() { return builtInPath(CURLINFO_CAPATH); }

HttpWire::HttpWire(Options options) : options_(std::move(options)) {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
  multi_ = curl_multi_init();
  curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &HttpWire::onSocket);
  curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &HttpWire::onTimer);
  curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
  // A burst of requests queues on a few connections instead of opening one each, every one a
  // full handshake on this thread; the pool keeps them for the next burst. Were more open than
  // kept, every burst over several hosts would close connections only to open them again.
  curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
  curl_multi_setopt(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, kKeptConnections);
  curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, kKeptConnections);
  // The multi handle keeps the connections; the share keeps TLS sessions and names across the
  // exchanges' own handles.
  share_ = curl_share_init();
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  store_ = trustStore(options_);

  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, &context_, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
}

HttpWire::~HttpWire() {
  // Closing the kept connections may still call back about their sockets.
  curl_multi_cleanup(multi_);
  curl_share_cleanup(share_);
  X509_STORE_free(store_);
  for (auto& [socket, watch] : watches_) {
    retire(watch->read);
    retire(watch->write);
  }
}

void HttpWire::trust(CURL* easy) const {
  // curl reads no store of its own; each handshake takes the wire's.
  curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
  curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &HttpWire::onTlsContext);
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, const_cast<HttpWire*>(this));
}

CURLcode HttpWire::onTlsContext(CURL*, void* context, void* wire) {
  SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(context), static_cast<HttpWire*>(wire)->store_);
  return CURLE_OK;
}

void HttpWire::start(CURL* easy) {
  // curl asks for its timer at once, so the transfer begins as soon as the event loop turns.
  curl_multi_add_handle(multi_, easy);
}

void HttpWire::stop(CURL* easy) { curl_multi_remove_handle(multi_, easy); }

void HttpWire::post(HttpExchange& exchange) {
  posted_.push_back(&exchange);
  // Inside curl's calls, act() delivers once they return.
  if (!inCurl_) QMetaObject::invokeMethod(&context_, [this] { deliver(); }, Qt::QueuedConnection);
}

void HttpWire::forget(HttpExchange& exchange) {
  std::erase(posted_, &exchange);
}

int HttpWire::onSocket(CURL*, curl_socket_t socket, int what, void* wire, void*) {
  static_cast<HttpWire*>(wire)->watch(socket, what);
  return 0;
}

int HttpWire::onTimer(CURLM*, long ms, void* wire) {
  auto& timer = static_cast<HttpWire*>(wire)->timer_;
  if (ms < 0) {
    timer.stop();
  } else {
    timer.start(static_cast<int>(std::min<long>(ms, 24L * 3600 * 1000)));
  }
  return 0;
}

void HttpWire::watch(curl_socket_t socket, int what) {
  // A connection kept for later is not watched meanwhile; its notifiers wait, switched off, for
  // its next transfer (or the next socket of that number).
  bool removed = what == CURL_POLL_REMOVE;
  if (removed && !watches_.count(socket)) return;
  auto& watch = watches_[socket];
  if (!watch) watch = std::make_unique<Watch>();
  auto follow = [&](std::unique_ptr<QSocketNotifier>& notifier, QSocketNotifier::Type type, bool wanted, int event) {
    if (!notifier && wanted) {
      notifier = std::make_unique<QSocketNotifier>(static_cast<qintptr>(socket), type);
      QObject::connect(notifier.get(), &QSocketNotifier::activated, &context_,
                       [this, socket, event] { act(socket, event); });
    }
    if (notifier) notifier->setEnabled(wanted);
  };
  follow(watch->read, QSocketNotifier::Read, !removed && (what & CURL_POLL_IN), CURL_CSELECT_IN);
  follow(watch->write, QSocketNotifier::Write, !removed && (what & CURL_POLL_OUT), CURL_CSELECT_OUT);
}

void HttpWire::act(curl_socket_t socket, int events) {
  int running = 0;
  inCurl_ = true;
  curl_multi_socket_action(multi_, socket, events, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The message does not outlive the handle's removal, which ended() does.
    CURL* easy = message->easy_handle;
    CURLcode result = message->data.result;
    HttpExchange* exchange = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &exchange);
    if (exchange) exchange->ended(result);
  }
  inCurl_ = false;
  deliver();
}

void HttpWire::deliver() {
  // A listener may destroy any exchange, which forgets it here, or start new ones.
  while (!posted_.empty()) {
    HttpExchange* exchange = posted_.front();
    posted_.erase(posted_.begin());
    exchange->deliver();
  }
}

}  // namespace engine::qt
