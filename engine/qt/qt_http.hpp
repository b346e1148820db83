#pragma once
// HTTP for the app, one exchange per request (engine/qt/http_exchange) on one wire whose
// connections and TLS sessions every request shares (engine/qt/http_wire), sending only the
// caller's headers. No cookie jar: cookies are the request client's. Redirects are followed here
// so that our Cookie and Authorization headers never reach another origin and https is never left
// for plain http. TLS verification stays on. A reply held in memory and a download are each
// bounded in size (HttpWire::Options), and a time-out never fires before it is due.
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
  // The time-out of a download counts from the last bytes received, so a large file can take longer.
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
