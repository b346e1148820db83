#include "engine/qt/http_exchange.hpp"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/qt/http_wire.hpp"

namespace engine::qt {

namespace {

// A reply head longer than this is no reply of our service.
constexpr std::size_t kLongestHead = 64 * 1024;

bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

std::string trimmed(const std::string& text) {
  auto begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

std::optional<std::int64_t> number(const std::string& text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// The caller's headers as curl's list, repeated names joined by ", ". Of the headers curl would
// add by itself, those the caller does not set are taken out. None when a header cannot be
// written.
std::optional<curl_slist*> headerList(const Headers& headers) {
  Headers joined;
  for (const auto& [name, value] : headers) {
    if (hasLineBreak(name) || hasLineBreak(value)) return std::nullopt;
    auto same = std::find_if(joined.begin(), joined.end(),
                             [&](const auto& header) { return engine::sameHeaderName(header.first, name); });
    if (same == joined.end()) {
      joined.emplace_back(name, value);
    } else {
      same->second += ", " + value;
    }
  }
  curl_slist* list = nullptr;
  for (const auto& [name, value] : joined) {
    // "Name:" would take the header out; "Name;" is curl's way to send it empty.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    list = curl_slist_append(list, line.c_str());
  }
  for (const char* own : {"Accept", "Expect", "Content-Type"}) {
    bool set = std::any_of(joined.begin(), joined.end(),
                           [&](const auto& header) { return engine::sameHeaderName(header.first, own); });
    if (!set) list = curl_slist_append(list, (std::string(own) + ":").c_str());
  }
  return list;
}

}  // namespace

HttpExchange::HttpExchange(HttpWire& wire, const std::string& method, const QUrl& url, const Headers& headers,
                           const std::string& body, Bounds bounds, Listener listener)
    : wire_(wire),
      body_(body),
      headOnly_(method == "HEAD"),
      longestBody_(bounds.longestBody),
      listener_(std::move(listener)) {
  auto list = headerList(headers);
  if (!list) {
    fail("a header holds a line break");
    return;
  }
  requestHeaders_ = *list;
  easy_ = curl_easy_init();
  if (!easy_) {
    fail("cannot start a transfer");
    return;
  }
  std::string target = url.toString(QUrl::FullyEncoded).toStdString();
  curl_easy_setopt(easy_, CURLOPT_URL, target.c_str());
  curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy_, CURLOPT_SHARE, wire.share());
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  // The header rule above is HTTP/1.1's; ALPN then offers nothing else either.
  curl_easy_setopt(easy_, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  wire.trust(easy_);
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, curlError_);
  curl_easy_setopt(easy_, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(easy_, CURLOPT_RESOLVER_START_FUNCTION, &HttpExchange::onResolving);
  curl_easy_setopt(easy_, CURLOPT_RESOLVER_START_DATA, this);
  curl_easy_setopt(easy_, CURLOPT_SOCKOPTFUNCTION, &HttpExchange::onSocketMade);
  curl_easy_setopt(easy_, CURLOPT_SOCKOPTDATA, this);
  curl_easy_setopt(easy_, CURLOPT_PREREQFUNCTION, &HttpExchange::onSending);
  curl_easy_setopt(easy_, CURLOPT_PREREQDATA, this);
  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &HttpExchange::onHeader);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpExchange::onBody);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, requestHeaders_);
  if (bounds.slowestRate > 0) {
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, bounds.slowestRate);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, bounds.slowStretchSeconds);
  }

  // A POST without a body still says so; servers may refuse one that does not.
  bool sendsBody = !body_.empty() || method == "POST" || method == "PUT" || method == "PATCH";
  if (headOnly_) {
    curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
  } else if (sendsBody) {
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body_.data());
  }
  if (method != "HEAD" && method != (sendsBody ? "POST" : "GET")) {
    curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str());
  }
  running_ = true;
  wire_.start(easy_);
}

HttpExchange::~HttpExchange() {
  *alive_ = false;
  wire_.forget(*this);
  if (running_) wire_.stop(easy_);
  if (easy_) curl_easy_cleanup(easy_);
  curl_slist_free_all(requestHeaders_);
}

void HttpExchange::fail(const std::string& reason) {
  done_.emplace(reason);
  wire_.post(*this);
}

int HttpExchange::onResolving(void*, void*, void* exchange) {
  static_cast<HttpExchange*>(exchange)->leaveQueue();
  return 0;
}

int HttpExchange::onSocketMade(void* exchange, curl_socket_t, curlsocktype) {
  static_cast<HttpExchange*>(exchange)->leaveQueue();
  return CURL_SOCKOPT_OK;
}

int HttpExchange::onSending(void* exchange, char*, char*, int, int) {
  static_cast<HttpExchange*>(exchange)->leaveQueue();
  return CURL_PREREQFUNC_OK;
}

void HttpExchange::leaveQueue() {
  if (leftQueue_) return;
  leftQueue_ = true;
  sent_ = true;
  wire_.post(*this);
}

size_t HttpExchange::onHeader(char* bytes, size_t size, size_t count, void* exchange) {
  auto* self = static_cast<HttpExchange*>(exchange);
  size_t length = size * count;
  return self->headerLine(std::string(bytes, length)) ? length : 0;
}

size_t HttpExchange::onBody(char* bytes, size_t size, size_t count, void* exchange) {
  auto* self = static_cast<HttpExchange*>(exchange);
  size_t length = size * count;
  self->bodyBytes_ += static_cast<std::int64_t>(length);
  if (self->bodyBytes_ > self->longestBody_) {
    self->failure_ = tooLong(self->longestBody_);
    self->data_.clear();
    return 0;
  }
  self->data_.append(bytes, static_cast<qsizetype>(length));
  self->wire_.post(*self);
  return length;
}

std::string HttpExchange::tooLong(std::int64_t longest) {
  return "the reply is longer than " + std::to_string(longest) + " bytes";
}

// Interim replies (100 Continue and the like) are skipped; the final head goes to the listener.
// Trailers of a chunked body come here too, after it, and are left alone.
bool HttpExchange::headerLine(const std::string& line) {
  if (headSeen_) return true;
  headBytes_ += line.size();
  if (headBytes_ > kLongestHead) {
    failure_ = "the reply head is too long";
    return false;
  }
  if (line.rfind("HTTP/", 0) == 0) {
    reading_ = Head{};
    auto space = line.find(' ');
    auto code = space == std::string::npos ? std::nullopt : number(line.substr(space + 1, 3));
    if (!code || *code < 100) {
      failure_ = "the reply is not HTTP";
      return false;
    }
    reading_.status = static_cast<int>(*code);
    return true;
  }
  if (trimmed(line).empty()) {
    if (reading_.status < 200 && reading_.status != 101) return true;
    return finalHead();
  }
  bool folded = line[0] == ' ' || line[0] == '\t';
  if (folded && !reading_.headers.empty()) {
    reading_.headers.back().second += " " + trimmed(line);
    return true;
  }
  auto colon = line.find(':');
  if (colon == std::string::npos || colon == 0) return true;
  reading_.headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
  return true;
}

namespace {

// The codings of a Transfer-Encoding, in lower case, empty ones left out.
std::vector<std::string> transferCodings(const Headers& headers) {
  std::vector<std::string> codings;
  for (const std::string& value : headerValues(headers, "transfer-encoding")) {
    for (const QByteArray& coding : QByteArray::fromStdString(value).split(',')) {
      // A coding's parameters (";q=...") are not part of its name.
      std::string name = trimmed(coding.split(';').front().toLower().toStdString());
      if (!name.empty()) codings.push_back(name);
    }
  }
  return codings;
}

}  // namespace

// A length that does not say one thing frames no body; a chunked body is framed by its chunks.
// Any other transfer coding is refused before its body: we never ask for one, and curl would
// unpack it without bound in memory and time.
bool HttpExchange::finalHead() {
  std::vector<std::string> codings = transferCodings(reading_.headers);
  auto unasked = std::find_if(codings.begin(), codings.end(), [](const auto& name) { return name != "chunked"; });
  if (unasked != codings.end()) {
    failure_ = "the reply's transfer coding \"" + *unasked + "\" was not asked for";
    return false;
  }
  bool chunked = !codings.empty();
  if (!chunked) {
    for (const std::string& text : headerValues(reading_.headers, "content-length")) {
      auto length = number(text);
      if (!length) {
        failure_ = "the reply's Content-Length is not a number";
        return false;
      }
      if (reading_.contentLength && *reading_.contentLength != *length) {
        failure_ = "the reply has two different Content-Length values";
        return false;
      }
      reading_.contentLength = length;
    }
  }
  // A HEAD reply, a 204 and a 304 state a length without any body to follow.
  bool bodyFollows = !headOnly_ && reading_.status != 204 && reading_.status != 304;
  if (bodyFollows && reading_.contentLength && *reading_.contentLength > longestBody_) {
    failure_ = tooLong(longestBody_);
    return false;
  }
  headSeen_ = true;
  head_ = reading_;
  wire_.post(*this);
  return true;
}

void HttpExchange::ended(CURLcode result) {
  running_ = false;
  wire_.stop(easy_);
  if (failure_) {
    done_.emplace(failure_);
  } else if (result != CURLE_OK) {
    done_.emplace(curlError_[0] ? curlError_ : curl_easy_strerror(result));
  } else if (!headSeen_) {
    done_.emplace("the connection closed without a reply");
  } else {
    done_.emplace(std::nullopt);
  }
  wire_.post(*this);
}

void HttpExchange::deliver() {
  auto alive = alive_;
  // Copies of the listener's functions: each may destroy the exchange, and them with it.
  if (sent_) {
    sent_ = false;
    if (auto tell = listener_.sent) tell();
    if (!*alive) return;
  }
  if (head_) {
    Head head = std::move(*head_);
    head_.reset();
    if (auto tell = listener_.head) tell(head);
    if (!*alive) return;
  }
  if (!data_.isEmpty()) {
    QByteArray data = std::move(data_);
    data_.clear();
    if (auto tell = listener_.data) tell(data);
    if (!*alive) return;
  }
  if (done_) {
    std::optional<std::string> error = *done_;
    done_.reset();
    if (auto tell = std::move(listener_.done)) tell(error);
  }
}

}  // namespace engine::qt
