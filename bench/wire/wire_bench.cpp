// The app's client on the event loop against local servers (the tests' own; the HTTPS ones with a
// certificate of their own authority), in five series:
// - 200 sequential small requests on a kept connection, beside a bare libcurl handle that keeps
//   its one connection, several rounds alternating. Target: per request within 1.5x of the bare
//   handle, and one TLS handshake for each series, as the server counts them. The best round of
//   each is compared, as the one least disturbed by whatever else the machine runs; the medians
//   are printed beside them.
// - Sequential requests to a server that closes every connection, verified against the system's
//   trust store with the bench's authority added, as the app verifies the service. Target: the
//   event loop never stops for 10 ms or more, once the store has been read for the first one.
// - Bursts of 50 requests at once, verified the same way, three on one client. Target: the event
//   loop never stops for 100 ms or more, and a burst after the first opens no new connection.
// - Bursts of 150 requests at once over three servers, 50 each, three on one client, beside a
//   bare libcurl multi handle doing the same with the app's six connections to a host (with
//   none, it opens 150, more than the test server serves at once). Target: a burst after the
//   first opens no new connection, the event loop never stops for 100 ms or more.
// - A request queued behind 20 downloads that trickle one byte a second from one plain-http
//   server, which hold all of its connections, beside a bare libcurl multi handle with the same
//   six connections to a host. Both requests have a 3 s time-out. Target: the app's request is
//   sent once a download gives up under the rate floor (3 s here, 30 s in the app) and answered.
// The event loop's stops are measured as the longest gap between the ticks of a 1 ms timer; of
// the second and third series, too, the best of a few rounds is held to the target. Prints the
// figures; exits 1 when a target is missed.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "engine/qt/qt_http.hpp"
#include "tests/engine/qt/local_http_server.hpp"
#include "tests/engine/qt/local_tls_server.hpp"
#include "tests/engine/qt/test_certificates.hpp"

namespace {

constexpr int kRequests = 200;
constexpr int kRounds = 7;
constexpr double kAllowedRatio = 1.5;
constexpr int kGuardMs = 60000;
constexpr int kFreshConnections = 50;
constexpr double kFreshGapMs = 10;
constexpr int kBurst = 50;
constexpr int kBursts = 3;
constexpr double kBurstGapMs = 100;
constexpr int kGapRounds = 3;
constexpr int kOrigins = 3;
constexpr int kPerOrigin = 50;
constexpr int kSlowDownloads = 20;
constexpr long kHostConnections = 6;  // the app's, given to the bare handle as well
constexpr double kQueuedTimeoutSeconds = 3;
constexpr long kBenchSlowStretchSeconds = 3;
// A pending transfer of bare libcurl is never timed out, so it is given up on after this.
constexpr int kBareQueuedGuardMs = 30000;

const engine::Headers kHeaders{{"Accept", "application/json"}, {"X-ZEM-Request", "1"}};

struct Series {
  double microsecondsPerRequest = 0;
  int handshakes = 0;
  bool allAnswered = true;
};

// Each answer sends the next request, from the event loop, as a chain of calls in the app does.
Series throughTheApp(zem::test::LocalTlsServer& server, const std::string& caPem, const std::string& url) {
  engine::qt::QtHttp http({caPem});
  Series series;
  QEventLoop loop;
  int answered = 0;
  std::function<void()> next = [&] {
    http.request({"GET", url, kHeaders}, [&](const engine::HttpResponse& response) {
      series.allAnswered = series.allAnswered && !response.isError && response.status == 200;
      if (++answered == kRequests || !series.allAnswered) return loop.quit();
      next();
    });
  };
  int before = server.handshakes();
  QElapsedTimer clock;
  clock.start();
  next();
  QTimer::singleShot(kGuardMs, &loop, &QEventLoop::quit);
  loop.exec();
  series.microsecondsPerRequest = static_cast<double>(clock.nsecsElapsed()) / 1000.0 / kRequests;
  series.allAnswered = series.allAnswered && answered == kRequests;
  series.handshakes = server.handshakes() - before;
  return series;
}

// The longest time between two ticks of a 1 ms timer while it runs: how long the event loop
// stood still.
class LoopGaps {
 public:
  LoopGaps() {
    ticks_.setTimerType(Qt::PreciseTimer);
    ticks_.setInterval(1);
    QObject::connect(&ticks_, &QTimer::timeout, [this] {
      longestMs_ = std::max(longestMs_, static_cast<double>(clock_.nsecsElapsed()) / 1e6);
      clock_.restart();
    });
    clock_.start();
    ticks_.start();
  }
  double longestMs() const { return std::max(longestMs_, static_cast<double>(clock_.nsecsElapsed()) / 1e6); }

 private:
  QTimer ticks_;
  QElapsedTimer clock_;
  double longestMs_ = 0;
};

struct Gaps {
  double firstMs = 0;  // the first request's, which reads the trust store
  double longestMs = 0;
  int handshakes = 0;
  bool allAnswered = true;
};

// Each answer sends the next request; the server closes every connection.
Gaps freshConnections(zem::test::LocalTlsServer& server, const std::string& caPem, const std::string& url) {
  engine::qt::QtHttp http({.addedCaPem = caPem});
  Gaps gaps;
  QEventLoop loop;
  int answered = 0;
  std::unique_ptr<LoopGaps> measure = std::make_unique<LoopGaps>();
  std::function<void()> next = [&] {
    http.request({"GET", url, kHeaders}, [&](const engine::HttpResponse& response) {
      gaps.allAnswered = gaps.allAnswered && !response.isError && response.status == 200;
      if (answered++ == 0) {
        gaps.firstMs = measure->longestMs();
        measure = std::make_unique<LoopGaps>();
      }
      if (answered == kFreshConnections || !gaps.allAnswered) return loop.quit();
      next();
    });
  };
  int before = server.handshakes();
  next();
  QTimer::singleShot(kGuardMs, &loop, &QEventLoop::quit);
  loop.exec();
  gaps.longestMs = measure->longestMs();
  gaps.allAnswered = gaps.allAnswered && answered == kFreshConnections;
  gaps.handshakes = server.handshakes() - before;
  return gaps;
}

// kBurst requests at once, kBursts times on the same client, each once the last is answered.
std::vector<Gaps> bursts(zem::test::LocalTlsServer& server, const std::string& caPem, const std::string& url) {
  engine::qt::QtHttp http({.addedCaPem = caPem});
  std::vector<Gaps> all;
  for (int burst = 0; burst < kBursts; ++burst) {
    Gaps gaps;
    QEventLoop loop;
    int answered = 0;
    int before = server.handshakes();
    LoopGaps measure;
    for (int i = 0; i < kBurst; ++i) {
      http.request({"GET", url, kHeaders}, [&](const engine::HttpResponse& response) {
        gaps.allAnswered = gaps.allAnswered && !response.isError && response.status == 200;
        if (++answered == kBurst) loop.quit();
      });
    }
    QTimer::singleShot(kGuardMs, &loop, &QEventLoop::quit);
    loop.exec();
    gaps.longestMs = measure.longestMs();
    gaps.allAnswered = gaps.allAnswered && answered == kBurst;
    gaps.handshakes = server.handshakes() - before;
    all.push_back(gaps);
  }
  return all;
}

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

using Servers = std::vector<std::unique_ptr<zem::test::LocalTlsServer>>;

int handshakes(const Servers& servers) {
  int sum = 0;
  for (const auto& server : servers) sum += server->handshakes();
  return sum;
}

struct Burst {
  double ms = 0;
  double longestGapMs = 0;
  int opened = 0;
  bool allAnswered = true;
};

// kBursts bursts of kPerOrigin requests to each server, interleaved, on one client.
std::vector<Burst> originBursts(const Servers& servers, const std::string& caPem) {
  engine::qt::QtHttp http({caPem});
  std::vector<Burst> all;
  for (int burst = 0; burst < kBursts; ++burst) {
    Burst figures;
    QEventLoop loop;
    int answered = 0;
    int total = kPerOrigin * static_cast<int>(servers.size());
    int before = handshakes(servers);
    QElapsedTimer clock;
    clock.start();
    LoopGaps measure;
    for (int i = 0; i < kPerOrigin; ++i) {
      for (const auto& server : servers) {
        http.request({"GET", server->url("/small"), kHeaders}, [&](const engine::HttpResponse& response) {
          figures.allAnswered = figures.allAnswered && !response.isError && response.status == 200;
          if (++answered == total) loop.quit();
        });
      }
    }
    QTimer::singleShot(kGuardMs, &loop, &QEventLoop::quit);
    loop.exec();
    figures.ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    figures.longestGapMs = measure.longestMs();
    figures.allAnswered = figures.allAnswered && answered == total;
    figures.opened = handshakes(servers) - before;
    all.push_back(figures);
  }
  return all;
}

CURL* bareHandle(const std::string& url, const std::string& caPem) {
  CURL* easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  if (!caPem.empty()) {
    curl_blob blob{const_cast<char*>(caPem.data()), caPem.size(), CURL_BLOB_COPY};
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
  }
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);
  return easy;
}

// The same bursts through one bare multi handle, run to the end of each.
std::vector<Burst> bareOriginBursts(const Servers& servers, const std::string& caPem) {
  CURLM* multi = curl_multi_init();
  curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, kHostConnections);
  std::vector<Burst> all;
  for (int burst = 0; burst < kBursts; ++burst) {
    Burst figures;
    int before = handshakes(servers);
    std::vector<CURL*> handles;
    for (int i = 0; i < kPerOrigin; ++i) {
      for (const auto& server : servers) {
        handles.push_back(bareHandle(server->url("/small"), caPem));
        curl_multi_add_handle(multi, handles.back());
      }
    }
    auto start = std::chrono::steady_clock::now();
    int running = 1;
    while (running > 0) {
      curl_multi_perform(multi, &running);
      if (running > 0) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      long status = 0;
      curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
      figures.allAnswered = figures.allAnswered && message->data.result == CURLE_OK && status == 200;
    }
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    figures.ms = spent.count();
    figures.opened = handshakes(servers) - before;
    for (CURL* easy : handles) {
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
    }
    all.push_back(figures);
  }
  curl_multi_cleanup(multi);
  return all;
}

// A plain-http server whose downloads trickle one byte a second and never end, and a quick path.
struct TricklingServer {
  TricklingServer() {
    server.on("/slow", [](const auto&, QTcpSocket& socket) {
      socket.write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n");
      auto* pace = new QTimer(&socket);
      QObject::connect(pace, &QTimer::timeout, &socket, [&socket] { socket.write("x"); });
      pace->start(1000);
    });
    server.on("/quick", zem::test::reply(200, "quick"));
  }
  bool quickArrived() const {
    const auto& all = server.received();
    return std::any_of(all.begin(), all.end(), [](const auto& request) { return request.path == "/quick"; });
  }
  zem::test::LocalHttpServer server;
};

struct Queued {
  double answeredMs = -1;
  double sentMs = -1;  // when the server saw it; -1: never
  std::string outcome;
};

Queued queuedThroughTheApp() {
  TricklingServer trickling;
  QTemporaryDir dir;
  engine::qt::QtHttp http({.slowStretchSeconds = kBenchSlowStretchSeconds});
  std::vector<engine::RequestId> downloads;
  for (int i = 0; i < kSlowDownloads; ++i) {
    std::string target = dir.filePath(QString("slow-%1.bin").arg(i)).toStdString();
    downloads.push_back(
        http.download({trickling.server.url("/slow"), {}, target}, nullptr, [](const engine::HttpResponse&) {}));
  }
  Queued queued;
  QElapsedTimer clock;
  clock.start();
  QEventLoop loop;
  http.request({"GET", trickling.server.url("/quick"), kHeaders, {}, kQueuedTimeoutSeconds},
               [&](const engine::HttpResponse& response) {
                 queued.answeredMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
                 if (queued.sentMs < 0 && trickling.quickArrived()) queued.sentMs = queued.answeredMs;
                 queued.outcome = response.isError ? response.errorText : "status " + std::to_string(response.status);
                 loop.quit();
               });
  QTimer sent;
  QObject::connect(&sent, &QTimer::timeout, [&] {
    if (queued.sentMs < 0 && trickling.quickArrived()) queued.sentMs = static_cast<double>(clock.elapsed());
  });
  sent.start(5);
  QTimer::singleShot(kGuardMs * 2, &loop, &QEventLoop::quit);
  loop.exec();
  for (engine::RequestId id : downloads) http.cancel(id);
  return queued;
}

Queued queuedThroughBareCurl() {
  TricklingServer trickling;
  CURLM* multi = curl_multi_init();
  curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, kHostConnections);
  std::vector<CURL*> handles;
  for (int i = 0; i < kSlowDownloads; ++i) {
    handles.push_back(bareHandle(trickling.server.url("/slow"), ""));
    curl_multi_add_handle(multi, handles.back());
  }
  CURL* quick = bareHandle(trickling.server.url("/quick"), "");
  curl_easy_setopt(quick, CURLOPT_TIMEOUT_MS, static_cast<long>(kQueuedTimeoutSeconds * 1000));
  curl_multi_add_handle(multi, quick);
  handles.push_back(quick);
  Queued queued;
  QElapsedTimer clock;
  clock.start();
  // The server runs on this thread's event loop, between curl's turns.
  while (queued.answeredMs < 0 && clock.elapsed() < kBareQueuedGuardMs) {
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->easy_handle != quick) continue;
      queued.answeredMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      long status = 0;
      curl_easy_getinfo(quick, CURLINFO_RESPONSE_CODE, &status);
      queued.outcome = message->data.result == CURLE_OK ? "status " + std::to_string(status)
                                                        : curl_easy_strerror(message->data.result);
    }
    curl_multi_poll(multi, nullptr, 0, 2, nullptr);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    if (queued.sentMs < 0 && trickling.quickArrived()) queued.sentMs = static_cast<double>(clock.elapsed());
  }
  if (queued.answeredMs < 0) queued.outcome = "no answer in " + std::to_string(kBareQueuedGuardMs / 1000) + " s";
  for (CURL* easy : handles) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
  }
  curl_multi_cleanup(multi);
  return queued;
}

std::string sentText(const Queued& queued) {
  if (queued.sentMs < 0) return "never reached the server";
  return "reached the server at " + std::to_string(static_cast<int>(queued.sentMs)) + " ms";
}

Series throughBareCurl(zem::test::LocalTlsServer& server, const std::string& caPem, const std::string& url) {
  CURL* easy = curl_easy_init();
  curl_blob blob{const_cast<char*>(caPem.data()), caPem.size(), CURL_BLOB_COPY};
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : kHeaders) headers = curl_slist_append(headers, (name + ": " + value).c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  Series series;
  int before = server.handshakes();
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRequests && series.allAnswered; ++i) {
    long status = 0;
    series.allAnswered = curl_easy_perform(easy) == CURLE_OK &&
                         curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
  }
  std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  series.microsecondsPerRequest = spent.count() / kRequests;
  series.handshakes = server.handshakes() - before;
  curl_easy_cleanup(easy);
  curl_slist_free_all(headers);
  return series;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double best(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  zem::test::TestAuthority authority("Zembrik bench authority");
  auto small = [](httplib::Server& s) {
    s.Get("/small", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("{\"ok\":true,\"code\":\"none\"}", "application/json");
    });
  };
  zem::test::LocalTlsServer server(authority.issue(), small);
  std::string url = server.url("/small");

  bool met = true;
  std::vector<double> app, bare;
  for (int round = 1; round <= kRounds; ++round) {
    Series ours = throughTheApp(server, authority.pem(), url);
    Series reference = throughBareCurl(server, authority.pem(), url);
    std::printf("round %d: app %.1f us/request (%d handshake(s)), bare libcurl %.1f us/request (%d handshake(s))\n",
                round, ours.microsecondsPerRequest, ours.handshakes, reference.microsecondsPerRequest,
                reference.handshakes);
    met = met && ours.allAnswered && reference.allAnswered && ours.handshakes == 1 && reference.handshakes == 1;
    app.push_back(ours.microsecondsPerRequest);
    bare.push_back(reference.microsecondsPerRequest);
  }
  double ratio = best(app) / best(bare);
  std::printf("median of %d rounds of %d requests: app %.1f us, bare libcurl %.1f us, ratio %.2f\n", kRounds,
              kRequests, median(app), median(bare), median(app) / median(bare));
  std::printf("best round: app %.1f us, bare libcurl %.1f us, ratio %.2f (target <= %.1f)\n", best(app), best(bare),
              ratio, kAllowedRatio);
  met = met && ratio <= kAllowedRatio;

  zem::test::LocalTlsServer closing(authority.issue(), [&](httplib::Server& s) {
    s.set_keep_alive_max_count(1);
    small(s);
  });
  std::vector<double> freshGaps;
  for (int round = 1; round <= kGapRounds; ++round) {
    Gaps fresh = freshConnections(closing, authority.pem(), closing.url("/small"));
    std::printf("round %d: %d fresh connections (%d handshake(s)): longest gap %.1f ms, %.1f ms on the first\n", round,
                kFreshConnections, fresh.handshakes, fresh.longestMs, fresh.firstMs);
    met = met && fresh.allAnswered && fresh.handshakes == kFreshConnections;
    freshGaps.push_back(fresh.longestMs);
  }
  std::printf("fresh connections: longest gap %.1f ms in the best round (target < %.0f), median %.1f ms\n",
              best(freshGaps), kFreshGapMs, median(freshGaps));
  met = met && best(freshGaps) < kFreshGapMs;

  std::vector<double> burstGaps;
  for (int round = 1; round <= kGapRounds; ++round) {
    std::vector<Gaps> all = bursts(server, authority.pem(), url);
    double longest = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
      std::printf("round %d, burst %zu of %d requests: longest gap %.1f ms, %d new connection(s)%s\n", round, i + 1,
                  kBurst, all[i].longestMs, all[i].handshakes, i > 0 ? " (target 0)" : "");
      met = met && all[i].allAnswered && (i == 0 || all[i].handshakes == 0);
      longest = std::max(longest, all[i].longestMs);
    }
    burstGaps.push_back(longest);
  }
  std::printf("bursts: longest gap %.1f ms in the best round (target < %.0f), median %.1f ms\n", best(burstGaps),
              kBurstGapMs, median(burstGaps));
  met = met && best(burstGaps) < kBurstGapMs;
  Servers origins;
  for (int i = 0; i < kOrigins; ++i) {
    origins.push_back(std::make_unique<zem::test::LocalTlsServer>(authority.issue(), small));
  }
  std::vector<double> originGaps;
  for (int round = 1; round <= kGapRounds; ++round) {
    std::vector<Burst> ours = originBursts(origins, authority.pem());
    std::vector<Burst> reference = bareOriginBursts(origins, authority.pem());
    double longest = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
      std::printf(
          "round %d, burst %zu of %d requests over %d origins: app %.1f ms, longest gap %.1f ms, %d new connection(s)%s"
          " | bare libcurl %.1f ms, %d new connection(s)\n",
          round, i + 1, kPerOrigin * kOrigins, kOrigins, ours[i].ms, ours[i].longestGapMs, ours[i].opened,
          i > 0 ? " (target 0)" : "", reference[i].ms, reference[i].opened);
      met = met && ours[i].allAnswered && reference[i].allAnswered && (i == 0 || ours[i].opened == 0);
      longest = std::max(longest, ours[i].longestGapMs);
    }
    originGaps.push_back(longest);
  }
  std::printf("bursts over %d origins: longest gap %.1f ms in the best round (target < %.0f), median %.1f ms\n",
              kOrigins, best(originGaps), kBurstGapMs, median(originGaps));
  met = met && best(originGaps) < kBurstGapMs;

  Queued ours = queuedThroughTheApp();
  Queued reference = queuedThroughBareCurl();
  std::printf("a %.0f s request behind %d trickling downloads: app answered after %.0f ms (%s), %s"
              " | bare libcurl: %s, %s\n",
              kQueuedTimeoutSeconds, kSlowDownloads, ours.answeredMs, ours.outcome.c_str(), sentText(ours).c_str(),
              reference.answeredMs < 0 ? reference.outcome.c_str()
                                       : ("answered after " + std::to_string(static_cast<int>(reference.answeredMs)) +
                                          " ms (" + reference.outcome + ")").c_str(),
              sentText(reference).c_str());
  met = met && ours.outcome == "status 200" && ours.sentMs >= 0;
  std::printf("%s\n", met ? "targets met" : "TARGET MISSED");
  return met ? 0 : 1;
}
