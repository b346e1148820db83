#include "engine/qt/qt_http.hpp"

#include <QCoreApplication>
#include <QFile>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/qt/http_exchange.hpp"

namespace engine::qt {

namespace {

bool sameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
         a.port(a.scheme() == "https" ? 443 : 80) == b.port(b.scheme() == "https" ? 443 : 80);
}

bool isHttp(const QUrl& url) { return url.isValid() && (url.scheme() == "http" || url.scheme() == "https"); }

bool namedAnyOf(const std::string& name, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* other) { return engine::sameHeaderName(name, other); });
}

// A time-out as a timer interval, never shorter than asked. QTimer ignores a negative one, so a
// time-out below zero would leave the request without any; it times out at once instead, and a
// huge one waits its longest.
int timerMs(double seconds) {
  if (std::isnan(seconds)) seconds = QtHttp::defaultTimeoutSeconds;
  return static_cast<int>(
      std::clamp(std::ceil(seconds * 1000), 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

// Removing a file this large may hold the loop for a frame or more, as the file system frees it.
constexpr qint64 kLargeFile = qint64{8} << 20;

// A large file is first moved aside, at once, so that a new download may take its name, and
// removed from a worker thread.
void discard(QFile& file, RequestId id) {
  if (file.size() < kLargeFile) {
    file.remove();
    return;
  }
  QString aside = file.fileName() + QString(".discarded-%1-%2").arg(QCoreApplication::applicationPid()).arg(id);
  if (!file.rename(aside)) {
    file.remove();
    return;
  }
  QThreadPool::globalInstance()->start([aside] { QFile::remove(aside); });
}

HttpResponse transportError(const std::string& text) {
  HttpResponse response;
  response.isError = true;
  response.errorText = text;
  return response;
}

}  // namespace

struct QtHttp::Call {
  RequestId id = 0;
  std::string method;
  QUrl url;
  Headers headers;
  std::string body;
  double timeoutSeconds = defaultTimeoutSeconds;
  std::function<void(const HttpResponse&)> done;
  std::unique_ptr<HttpExchange> exchange;
  std::unique_ptr<QTimer> timer;
  bool sent = false;  // the time-out runs from the first exchange's sending, over every redirect
  int redirects = 0;
  // The reply so far.
  int status = 0;
  Headers replyHeaders;
  std::optional<std::int64_t> contentLength;
  std::string replyBody;
  // Downloads only.
  bool isDownload = false;
  std::string path;
  std::function<void(const DownloadProgress&)> progress;
  std::unique_ptr<QFile> part;
  bool began = false;
  std::string errorBody;  // the body of a reply that is not a success goes back, not to the file
};

QtHttp::QtHttp(Options options) : wire_(std::move(options)) {}

QtHttp::~QtHttp() {
  for (auto& [id, call] : calls_) drop(*call);
}

RequestId QtHttp::add(std::unique_ptr<Call> call) {
  RequestId id = nextId_++;
  call->id = id;
  call->timer = std::make_unique<QTimer>();
  call->timer->setSingleShot(true);
  // A coarse timer may fire a little early, which would cut off a reply still in time.
  call->timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(call->timer.get(), &QTimer::timeout, &context_, [this, id] {
    auto it = calls_.find(id);
    if (it == calls_.end() || !it->second->exchange) return;
    finish(id, transportError("timed out"));
  });
  calls_[id] = std::move(call);
  return id;
}

RequestId QtHttp::request(const HttpRequest& request, std::function<void(const HttpResponse&)> done) {
  auto call = std::make_unique<Call>();
  call->method = request.method.empty() ? "GET" : request.method;
  call->url = QUrl(QString::fromStdString(request.url));
  call->headers = request.headers;
  call->body = request.body;
  call->timeoutSeconds = request.timeoutSeconds.value_or(defaultTimeoutSeconds);
  call->done = std::move(done);
  Call& ref = *call;
  RequestId id = add(std::move(call));
  if (!isHttp(ref.url)) {
    answerLater(id, transportError("invalid URL"));
  } else {
    send(ref);
  }
  return id;
}

RequestId QtHttp::download(const DownloadRequest& request, std::function<void(const DownloadProgress&)> progress,
                           std::function<void(const HttpResponse&)> done) {
  auto call = std::make_unique<Call>();
  call->method = "GET";
  call->url = QUrl(QString::fromStdString(request.url));
  call->headers = request.headers;
  call->timeoutSeconds = request.timeoutSeconds.value_or(defaultTimeoutSeconds);
  call->done = std::move(done);
  call->isDownload = true;
  call->path = request.path;
  call->progress = std::move(progress);
  Call& ref = *call;
  RequestId id = add(std::move(call));
  if (!isHttp(ref.url)) {
    answerLater(id, transportError("invalid URL"));
  } else if (downloadTargets_.count(request.path)) {
    answerLater(id, transportError("a download to this file is already running"));
  } else {
    ref.part = std::make_unique<QFile>(QString::fromStdString(request.path + ".part"));
    if (!ref.part->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      std::string reason = ref.part->errorString().toStdString();
      ref.part.reset();
      answerLater(id, transportError("cannot write " + request.path + ".part: " + reason));
    } else {
      downloadTargets_.insert(request.path);
      send(ref);
    }
  }
  return id;
}

void QtHttp::send(Call& call) {
  call.status = 0;
  call.replyHeaders.clear();
  call.contentLength.reset();
  call.replyBody.clear();
  RequestId id = call.id;
  HttpExchange::Listener listener;
  listener.sent = [this, id] {
    auto it = calls_.find(id);
    if (it == calls_.end() || it->second->sent) return;
    it->second->sent = true;
    it->second->timer->start(timerMs(it->second->timeoutSeconds));
  };
  listener.head = [this, id](const HttpExchange::Head& head) {
    auto it = calls_.find(id);
    if (it == calls_.end()) return;
    it->second->status = head.status;
    it->second->replyHeaders = head.headers;
    it->second->contentLength = head.contentLength;
    if (it->second->isDownload) received(id, {});
  };
  listener.data = [this, id](const QByteArray& chunk) {
    auto it = calls_.find(id);
    if (it == calls_.end()) return;
    if (it->second->isDownload) {
      received(id, chunk);
    } else {
      it->second->replyBody += chunk.toStdString();
    }
  };
  listener.done = [this, id](const std::optional<std::string>& error) { finished(id, error); };
  // A redirect replaces the exchange from within its own last call, which it allows.
  const HttpWire::Options& options = wire_.options();
  HttpExchange::Bounds bounds{options.longestReply};
  if (call.isDownload) bounds = {options.longestDownload, options.slowestDownload, options.slowStretchSeconds};
  call.exchange = std::make_unique<HttpExchange>(wire_, call.method, call.url, call.headers, call.body, bounds,
                                                 std::move(listener));
}

bool QtHttp::received(RequestId id, const QByteArray& chunk) {
  auto it = calls_.find(id);
  if (it == calls_.end()) return false;
  Call& call = *it->second;
  int status = call.status;
  call.timer->start(timerMs(call.timeoutSeconds));
  if (status >= 300 && status < 400) return true;  // the body of a redirect is not the file
  if (status < 200 || status >= 300) {
    // Kept in memory, unlike the file.
    std::int64_t longest = wire_.options().longestReply;
    if (static_cast<std::int64_t>(call.errorBody.size() + chunk.size()) > longest) {
      finish(id, transportError(HttpExchange::tooLong(longest)));
      return false;
    }
    call.errorBody += chunk.toStdString();
    return true;
  }
  std::int64_t estimated = call.contentLength.value_or(-1);
  // A listener may cancel the download, which destroys the call and the listener with it.
  auto tell = [&](const DownloadProgress& progress) {
    if (!call.progress) return true;
    auto listener = call.progress;
    listener(progress);
    return calls_.count(id) > 0;
  };
  if (!call.began) {
    call.began = true;
    if (!tell({"began", 0, estimated})) return false;
  }
  if (chunk.isEmpty()) return true;
  call.part->write(chunk);
  return tell({"progress", call.part->size(), estimated});
}

bool QtHttp::followRedirect(Call& call, int status) {
  if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308) return false;
  auto location = headerValue(call.replyHeaders, "location");
  if (!location) return false;
  QUrl target = call.url.resolved(QUrl(QString::fromStdString(*location)));
  if (++call.redirects > maxRedirects) {
    finish(call.id, transportError("too many redirects"));
    return true;
  }
  if (!isHttp(target) || (call.url.scheme() == "https" && target.scheme() != "https")) {
    finish(call.id, transportError("refused redirect to " + target.toString().toStdString()));
    return true;
  }
  // As browsers do: 303, and 301/302 after a POST, continue as a GET without the body, and
  // without the headers that described it; the credentials stay within their origin.
  bool dropsBody = status == 303 || ((status == 301 || status == 302) && call.method == "POST");
  bool leavesOrigin = !sameOrigin(call.url, target);
  std::erase_if(call.headers, [&](const auto& header) {
    return (dropsBody && namedAnyOf(header.first, {"content-type", "content-length"})) ||
           (leavesOrigin && namedAnyOf(header.first, {"authorization", "cookie"}));
  });
  if (dropsBody) {
    if (call.method != "HEAD") call.method = "GET";
    call.body.clear();
  }
  call.url = target;
  call.errorBody.clear();
  send(call);
  return true;
}

void QtHttp::finished(RequestId id, const std::optional<std::string>& error) {
  auto it = calls_.find(id);
  if (it == calls_.end()) return;
  Call& call = *it->second;
  if (error) return finish(id, transportError(*error));
  if (call.isDownload && !received(id, {})) return;
  int status = call.status;
  if (followRedirect(call, status)) return;

  HttpResponse response;
  response.status = status;
  response.headers = call.replyHeaders;
  if (!call.isDownload) {
    response.body = std::move(call.replyBody);
    return finish(id, response);
  }
  if (status < 200 || status >= 300) {
    response.body = call.errorBody;
    return finish(id, response);
  }
  call.part->close();
  if (call.part->error() != QFileDevice::NoError) {
    return finish(id, transportError("cannot write " + call.path + ".part"));
  }
  std::error_code ec;
  std::filesystem::rename(call.path + ".part", call.path, ec);
  if (ec) return finish(id, transportError("cannot rename " + call.path + ".part: " + ec.message()));
  finish(id, response);
}

void QtHttp::answerLater(RequestId id, HttpResponse response) {
  QTimer::singleShot(0, &context_, [this, id, response] {
    if (calls_.count(id)) finish(id, response);
  });
}

void QtHttp::finish(RequestId id, const HttpResponse& response) {
  auto it = calls_.find(id);
  if (it == calls_.end()) return;
  std::unique_ptr<Call> call = std::move(it->second);
  calls_.erase(it);
  drop(*call);
  if (call->done) call->done(response);
}

void QtHttp::drop(Call& call) {
  if (call.timer) call.timer->stop();
  call.exchange.reset();
  if (call.part) {
    // A complete file has been renamed already; anything left is partial.
    if (call.part->isOpen()) call.part->close();
    if (call.part->exists()) discard(*call.part, call.id);
    call.part.reset();
    downloadTargets_.erase(call.path);
  }
}

void QtHttp::cancel(RequestId id) {
  auto it = calls_.find(id);
  if (it == calls_.end()) return;
  std::unique_ptr<Call> call = std::move(it->second);
  calls_.erase(it);
  drop(*call);
}

}  // namespace engine::qt
