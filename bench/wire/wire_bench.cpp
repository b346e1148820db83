// The app's client on the event loop against local HTTPS servers (the tests' own, with a
// certificate of their own authority), in three series:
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
// The event loop's stops are measured as the longest gap between the ticks of a 1 ms timer; of
// the last two series, too, the best of a few rounds is held to the target. Prints the figures;
// exits 1 when a target is missed.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/qt/qt_http.hpp"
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
  std::printf("%s\n", met ? "targets met" : "TARGET MISSED");
  return met ? 0 : 1;
}
