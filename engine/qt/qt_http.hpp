#pragma once
// HTTP for the app, one exchange per request (engine/qt/http_exchange) on one wire whose
// connections and TLS sessions every request shares (engine/qt/http_wire), sending only the
// caller's headers. No cookie jar: cookies are the request client's. Redirects are followed here
// so that our Cookie and Authorization headers never reach another origin and https is never left
// for plain http. TLS verification stays on. A reply held in memory and a download are each
// bounded in size (HttpWire::Options), and a time-out never fires before it is due. A large
// partial file is moved aside at once and removed off the event loop.
//
// A request's time-out counts from when it is sent, not from when it is asked: the wire's
// connections are few, and a screen's pictures may hold every one to a host on a slow link, so a
// request queued behind them waits for a free connection rather than failing unsent. One
// time-out holds over all of a request's redirects. What waiting takes is bounded by what holds
// the connections: a download fails once it stays slower than a floor for a stretch
// (HttpWire::Options), as well as when nothing arrives for its time-out. A caller that must
// answer within a time from when the user acted (the barcode lookup, the connection probe) arms
// a timer of its own when it asks, and cancels the request when that fires, sent or not.
#include <QObject>

#include <optional>

#include <map>
#include <memory>
#include <set>

#include "engine/qt/http_wire.hpp"
#include "engine/services.hpp"

namespace engine::qt {

class QtHttp : public Http {
 public:
  static constexpr double defaultTimeoutSeconds = 30;
  static constexpr int maxRedirects = 10;

  using Options = HttpWire::Options;

  explicit QtHttp(Options options = {});
  ~QtHttp() override;

  RequestId request(const HttpRequest& request, std::function<void(const HttpResponse&)> done) override;
  // The time-out of a download counts from its sending and then from the last bytes received, so a
  // large file can take longer; one that trickles slower than the wire's floor fails.
  RequestId download(const DownloadRequest& request, std::function<void(const DownloadProgress&)> progress,
                     std::function<void(const HttpResponse&)> done) override;
  void cancel(RequestId id) override;

 private:
  struct Call;
  RequestId add(std::unique_ptr<Call> call);
  void send(Call& call);
  // Takes a download's new bytes; false when a progress listener cancelled it.
  bool received(RequestId id, const QByteArray& chunk);
  void finished(RequestId id, const std::optional<std::string>& error);
  bool followRedirect(Call& call, int status);
  void answerLater(RequestId id, HttpResponse response);
  void finish(RequestId id, const HttpResponse& response);
  void drop(Call& call);

  QObject context_;
  HttpWire wire_;  // outlives every call's exchange
  std::map<RequestId, std::unique_ptr<Call>> calls_;
  std::set<std::string> downloadTargets_;
  RequestId nextId_ = 1;
};

}  // namespace engine::qt
