#include "engine/qt/qt_http.hpp"

#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace engine::qt {

namespace {

bool sameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
         a.port(a.scheme() == "https" ? 443 : 80) == b.port(b.scheme() == "https" ? 443 : 80);
}

bool isHttp(const QUrl& url) { return url.isValid() && (url.scheme() == "http" || url.scheme() == "https"); }

// A time-out as a timer interval. QTimer ignores a negative one, so a time-out below zero would
// leave the request without any; it times out at once instead, and a huge one waits its longest.
int timerMs(double seconds) {
  if (std::isnan(seconds)) seconds = QtHttp::defaultTimeoutSeconds;
  return static_cast<int>(std::clamp(seconds * 1000, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

HttpResponse transportError(const std::string& text) {
  HttpResponse response;
  response.isError = true;
  response.errorText = text;
  return response;
}

// Qt joins repeated Set-Cookie values with "\n"; each goes back as a header of its own.
Headers responseHeaders(const QNetworkReply& reply) {
  Headers headers;
  for (const auto& [name, value] : reply.rawHeaderPairs()) {
    std::string key = name.toStdString();
    if (name.compare("set-cookie", Qt::CaseInsensitive) == 0) {
      for (const auto& part : value.split('\n')) headers.emplace_back(key, part.toStdString());
    } else {
      headers.emplace_back(key, value.toStdString());
    }
  }
  return headers;
}

int statusOf(const QNetworkReply& reply) {
  return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// A connection that dropped after the status line leaves a status but an incomplete body. Qt
// reports error statuses as errors too; only the network-layer ones (below the proxy range)
// mean the body was cut off there.
bool cutOff(const QNetworkReply& reply, int status) {
  QNetworkReply::NetworkError error = reply.error();
  if (error == QNetworkReply::NoError) return false;
  return status < 400 || error < QNetworkReply::ProxyConnectionRefusedError;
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
  QNetworkReply* reply = nullptr;
  std::unique_ptr<QTimer> timer;
  bool timedOut = false;
  int redirects = 0;
  // Downloads only.
  bool isDownload = false;
  std::string path;
  std::function<void(const DownloadProgress&)> progress;
  std::unique_ptr<QFile> part;
  bool began = false;
  std::string errorBody;  // the body of a reply that is not a success goes back, not to the file
};

QtHttp::QtHttp() {
  // Strict transport security would turn http into https behind the caller's back.
  manager_.setStrictTransportSecurityEnabled(false);
  manager_.setAutoDeleteReplies(false);
}

QtHttp::~QtHttp() {
  for (auto& [id, call] : calls_) drop(*call);
}

RequestId QtHttp::add(std::unique_ptr<Call> call) {
  RequestId id = nextId_++;
  call->id = id;
  call->timer = std::make_unique<QTimer>();
  call->timer->setSingleShot(true);
  QObject::connect(call->timer.get(), &QTimer::timeout, &context_, [this, id] {
    auto it = calls_.find(id);
    if (it == calls_.end() || !it->second->reply) return;
    it->second->timedOut = true;
    it->second->reply->abort();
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
  QNetworkRequest request(call.url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
  for (const auto& [name, value] : call.headers) {
    QByteArray key = QByteArray::fromStdString(name);
    QByteArray joined = request.hasRawHeader(key) ? request.rawHeader(key) + ", " : QByteArray();
    request.setRawHeader(key, joined + QByteArray::fromStdString(value));
  }
  QByteArray verb = QByteArray::fromStdString(call.method);
  call.reply = call.body.empty() ? manager_.sendCustomRequest(request, verb)
                                 : manager_.sendCustomRequest(request, verb, QByteArray::fromStdString(call.body));
  RequestId id = call.id;
  QObject::connect(call.reply, &QNetworkReply::finished, &context_, [this, id] { finished(id); });
  if (call.isDownload) {
    QObject::connect(call.reply, &QNetworkReply::readyRead, &context_, [this, id] {
      received(id);
    });
  }
  call.timer->start(timerMs(call.timeoutSeconds));
}

bool QtHttp::received(RequestId id) {
  auto it = calls_.find(id);
  if (it == calls_.end()) return false;
  Call& call = *it->second;
  int status = statusOf(*call.reply);
  QByteArray chunk = call.reply->readAll();
  call.timer->start(timerMs(call.timeoutSeconds));
  if (status >= 300 && status < 400) return true;  // the body of a redirect is not the file
  if (status < 200 || status >= 300) {
    call.errorBody += chunk.toStdString();
    return true;
  }
  QVariant length = call.reply->header(QNetworkRequest::ContentLengthHeader);
  std::int64_t estimated = length.isValid() ? length.toLongLong() : -1;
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
  QVariant location = call.reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
  if (!location.isValid()) return false;
  QUrl target = call.url.resolved(location.toUrl());
  if (++call.redirects > maxRedirects) {
    finish(call.id, transportError("too many redirects"));
    return true;
  }
  if (!isHttp(target) || (call.url.scheme() == "https" && target.scheme() != "https")) {
    finish(call.id, transportError("refused redirect to " + target.toString().toStdString()));
    return true;
  }
  if (!sameOrigin(call.url, target)) {
    std::erase_if(call.headers, [](const auto& header) {
      return QString::fromStdString(header.first).compare("cookie", Qt::CaseInsensitive) == 0;
    });
  }
  // As browsers do: 303, and 301/302 after a POST, continue as a GET without the body.
  if (status == 303 || ((status == 301 || status == 302) && call.method == "POST")) {
    if (call.method != "HEAD") call.method = "GET";
    call.body.clear();
  }
  call.url = target;
  call.errorBody.clear();
  send(call);
  return true;
}

void QtHttp::finished(RequestId id) {
  auto it = calls_.find(id);
  if (it == calls_.end()) return;
  Call& call = *it->second;
  QNetworkReply* reply = call.reply;
  call.reply = nullptr;
  call.timer->stop();
  reply->deleteLater();
  if (call.isDownload) {
    call.reply = reply;
    if (!received(id)) return;
    call.reply = nullptr;
  }

  QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (call.timedOut) return finish(id, transportError("timed out"));
  if (!statusAttribute.isValid()) return finish(id, transportError(reply->errorString().toStdString()));
  int status = statusAttribute.toInt();
  if (cutOff(*reply, status)) return finish(id, transportError(reply->errorString().toStdString()));
  call.reply = reply;
  bool redirected = followRedirect(call, status);
  if (redirected) return;
  call.reply = nullptr;

  HttpResponse response;
  response.status = status;
  response.headers = responseHeaders(*reply);
  if (!call.isDownload) {
    response.body = reply->readAll().toStdString();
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
  if (call.reply) {
    QObject::disconnect(call.reply, nullptr, &context_, nullptr);
    call.reply->abort();
    call.reply->deleteLater();
    call.reply = nullptr;
  }
  if (call.part) {
    // A complete file has been renamed already; anything left is partial.
    if (call.part->isOpen()) call.part->close();
    if (call.part->exists()) call.part->remove();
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
