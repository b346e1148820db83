#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/socket.h>

#include <filesystem>
#include <fstream>

#include "engine/qt/qt_http.hpp"
#include "tests/engine/qt/local_http_server.hpp"
#include "tests/engine/qt/qt_fixture.hpp"

namespace {

using engine::HttpResponse;
using zem::test::LocalHttpServer;
using zem::test::reply;
using zem::test::runUntil;

struct HttpFixture : zem::test::WithQtApplication, ::testing::Test {

  // Sends and waits for the answer.
  HttpResponse fetch(const engine::HttpRequest& request) {
    std::optional<HttpResponse> got;
    http.request(request, [&](const HttpResponse& r) { got = r; });
    EXPECT_TRUE(runUntil([&] { return got.has_value(); }));
    return got.value_or(HttpResponse{});
  }
  static std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  LocalHttpServer server;
  engine::qt::QtHttp http;
  QTemporaryDir dir;
};

TEST_F(HttpFixture, SendsMethodHeadersAndBodyAndKeepsEverySetCookieApart) {
  server.on("/login.php", reply(201, "{\"ok\":true}",
                                {"Set-Cookie: zem_token=abc; Path=/", "Set-Cookie: PHPSESSID=s1; HttpOnly", "X-Extra: 1"}));
  HttpResponse response = fetch({"POST", server.url("/login.php"),
                                 {{"X-ZEM-Request", "1"}, {"Cookie", "zem_locale=de"}, {"Content-Type", "application/json"}, {"X-Empty", ""}},
                                 "{\"a\":1}"});
  ASSERT_FALSE(response.isError) << response.errorText;
  EXPECT_EQ(response.status, 201);
  EXPECT_EQ(response.body, "{\"ok\":true}");
  EXPECT_EQ(engine::headerValues(response.headers, "set-cookie"),
            (std::vector<std::string>{"zem_token=abc; Path=/", "PHPSESSID=s1; HttpOnly"}));
  EXPECT_EQ(engine::headerValue(response.headers, "x-extra"), "1");
  const auto& sent = server.received().at(0);
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.body, "{\"a\":1}");
  EXPECT_EQ(sent.header("x-zem-request"), "1");
  EXPECT_EQ(sent.header("cookie"), "zem_locale=de");
  EXPECT_TRUE(sent.has("x-empty"));
  EXPECT_EQ(sent.header("x-empty"), "");

  // No cookie jar: the next request carries only what the caller sets.
  server.on("/next", reply(200, "ok"));
  fetch({"GET", server.url("/next")});
  EXPECT_FALSE(server.received().at(1).has("cookie"));
}

TEST_F(HttpFixture, ReadsEveryFramingOfAReply) {
  struct Case {
    std::string name, method, raw;
    int status;
    std::string body;
  };
  const Case cases[] = {
      {"chunked, with an extension and a trailer", "GET",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4;x=1\r\n{\"a\"\r\n3\r\n:1}\r\n0\r\nX-T: 1\r\n\r\n", 200,
       "{\"a\":1}"},
      {"no length: the body runs to the close", "GET", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nto the end", 200,
       "to the end"},
      {"an interim reply before the final one", "GET",
       "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok", 201, "ok"},
      {"no body after 204", "GET", "HTTP/1.1 204 No Content\r\n\r\n", 204, ""},
      {"no body for HEAD", "HEAD", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n", 200, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written and left open: each framing must end the reply by itself, except the one that runs to the close.
    server.on("/framed", [&](const auto&, QTcpSocket& socket) {
      socket.write(QByteArray::fromStdString(c.raw));
      if (c.raw.find("Connection: close") != std::string::npos) socket.disconnectFromHost();
    });
    HttpResponse response = fetch({c.method, server.url("/framed")});
    ASSERT_FALSE(response.isError) << response.errorText;
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.body, c.body);
  }
}

TEST_F(HttpFixture, AHeaderWithALineBreakIsNeverWritten) {
  server.on("/p", reply(200, "ok"));
  HttpResponse response = fetch({"GET", server.url("/p"), {{"X-Name", "a\r\nX-Injected: 1"}}});
  EXPECT_TRUE(response.isError);
  EXPECT_TRUE(server.received().empty());
}

TEST_F(HttpFixture, AnErrorStatusIsAnAnswerAndAnUnreachableHostIsATransportError) {
  server.on("/missing", reply(404, "gone"));
  HttpResponse missing = fetch({"GET", server.url("/missing")});
  EXPECT_FALSE(missing.isError);
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.body, "gone");

  HttpResponse refused = fetch({"GET", "http://127.0.0.1:1/"});
  EXPECT_TRUE(refused.isError);
  EXPECT_FALSE(refused.errorText.empty());
}

TEST_F(HttpFixture, ARequestThatCannotStartIsAnsweredLater) {
  bool answered = false;
  HttpResponse got;
  http.request({"GET", "not a url"}, [&](const HttpResponse& r) { answered = true; got = r; });
  EXPECT_FALSE(answered);
  ASSERT_TRUE(runUntil([&] { return answered; }));
  EXPECT_TRUE(got.isError);
}

TEST_F(HttpFixture, AReplyCutOffMidBodyIsATransportErrorAndLeavesNoFile) {
  server.on("/cut", [](const auto&, QTcpSocket& socket) {
    socket.write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npartial");
    socket.disconnectFromHost();
  });
  HttpResponse response = fetch({"GET", server.url("/cut")});
  EXPECT_TRUE(response.isError);
  EXPECT_FALSE(response.errorText.empty());

  std::string target = dir.filePath("cut.bin").toStdString();
  std::optional<HttpResponse> done;
  http.download({server.url("/cut"), {}, target}, nullptr, [&](const HttpResponse& r) { done = r; });
  ASSERT_TRUE(runUntil([&] { return done.has_value(); }));
  EXPECT_TRUE(done->isError);
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_FALSE(std::filesystem::exists(target + ".part"));
}

// Every way a reply can fail to arrive whole, as a request and as a download.
TEST_F(HttpFixture, AReplyThatDoesNotArriveWholeIsATransportErrorAndLeavesNoFile) {
  // Resets the connection instead of closing it, once what was written is on its way.
  auto reset = [](QTcpSocket& socket) {
    socket.flush();
    linger now{1, 0};
    setsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof(now));
    socket.abort();
  };
  std::string manyHeaders;
  for (int i = 0; i < 2000; ++i) manyHeaders += "X-Pad-" + std::to_string(i) + ": " + std::string(40, 'a') + "\r\n";
  struct Case {
    std::string name, raw;
    bool resets;
  };
  const Case cases[] = {
      {"a body to the close, reset on the way", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\npartial", true},
      {"a length, reset before it is reached", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npartial", true},
      {"chunks, reset between two", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", true},
      {"chunks, closed before the last", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", false},
      {"two different lengths", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 5\r\n\r\nhello", false},
      {"a length that is no number", "HTTP/1.1 200 OK\r\nContent-Length: ten\r\n\r\nhello", false},
      {"a chunk without its line end",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcX\r\n0\r\n\r\n", false},
      {"a head over 64 KB in one piece", "HTTP/1.1 200 OK\r\n" + manyHeaders + "Content-Length: 2\r\n\r\nok", false},
      {"no HTTP at all", "SSH-2.0-other\r\n\r\n", false},
      {"a close before any reply", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.on("/broken", [&](const auto&, QTcpSocket& socket) {
      socket.write(QByteArray::fromStdString(c.raw));
      if (c.resets) {
        reset(socket);
      } else {
        socket.disconnectFromHost();
      }
    });
    HttpResponse response = fetch({"GET", server.url("/broken")});
    EXPECT_TRUE(response.isError) << response.body;
    EXPECT_FALSE(response.errorText.empty());

    std::string target = dir.filePath("broken.bin").toStdString();
    std::optional<HttpResponse> done;
    http.download({server.url("/broken"), {}, target}, nullptr, [&](const HttpResponse& r) { done = r; });
    ASSERT_TRUE(runUntil([&] { return done.has_value(); }));
    EXPECT_TRUE(done->isError);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
  }
}

TEST_F(HttpFixture, ASilentServerTimesOut) {
  server.on("/silent", [](const auto&, QTcpSocket&) {});
  // A time-out below zero must not leave the request without any.
  for (double seconds : {0.2, -1.0}) {
    engine::HttpRequest request{"GET", server.url("/silent")};
    request.timeoutSeconds = seconds;
    HttpResponse response = fetch(request);
    EXPECT_TRUE(response.isError) << seconds;
    EXPECT_EQ(response.errorText, "timed out") << seconds;
  }
}

TEST_F(HttpFixture, ACancelledRequestIsNeverAnswered) {
  server.on("/slow", [](const auto&, QTcpSocket&) {});
  int answers = 0;
  auto id = http.request({"GET", server.url("/slow")}, [&](const HttpResponse&) { ++answers; });
  ASSERT_TRUE(runUntil([&] { return !server.received().empty(); }));
  http.cancel(id);
  ASSERT_TRUE(runUntil([&] { return server.disconnects > 0; }));
  zem::test::runFor(50);
  EXPECT_EQ(answers, 0);
  http.cancel(id);  // harmless a second time
}

TEST_F(HttpFixture, RedirectsKeepTheCookieOnlyWithinTheOrigin) {
  LocalHttpServer other;
  other.on("/land", reply(200, "landed"));
  server.on("/land", reply(200, "home"));
  server.on("/away", reply(302, "", {"Location: " + other.url("/land")}));
  server.on("/near", reply(302, "", {"Location: /land"}));
  engine::Headers headers{{"Cookie", "zem_token=secret"}, {"X-ZEM-Request", "1"}};

  HttpResponse away = fetch({"GET", server.url("/away"), headers});
  EXPECT_EQ(away.body, "landed");
  ASSERT_EQ(other.received().size(), 1u);
  EXPECT_FALSE(other.received()[0].has("cookie"));
  EXPECT_EQ(other.received()[0].header("x-zem-request"), "1");

  HttpResponse near = fetch({"GET", server.url("/near"), headers});
  EXPECT_EQ(near.body, "home");
  EXPECT_EQ(server.received().back().header("cookie"), "zem_token=secret");
}

TEST_F(HttpFixture, DownloadWritesThePartFileAndRenamesItWhenComplete) {
  std::string target = dir.filePath("package.bin").toStdString();
  QTcpSocket* open = nullptr;
  server.on("/package", [&](const auto&, QTcpSocket& socket) {
    socket.write("HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\nfirst");
    open = &socket;
  });
  std::vector<std::string> phases;
  std::int64_t estimated = 0;
  std::optional<HttpResponse> done;
  http.download({server.url("/package"), {}, target},
                [&](const engine::DownloadProgress& p) { phases.push_back(p.phase); estimated = p.bytesEstimated; },
                [&](const HttpResponse& r) { done = r; });
  ASSERT_TRUE(runUntil([&] { return phases.size() >= 2; }));
  EXPECT_TRUE(std::filesystem::exists(target + ".part"));
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_EQ(estimated, 10);

  // Only one download per target at a time.
  std::optional<HttpResponse> second;
  http.download({server.url("/package"), {}, target}, nullptr, [&](const HttpResponse& r) { second = r; });
  ASSERT_TRUE(runUntil([&] { return second.has_value(); }));
  EXPECT_TRUE(second->isError);

  open->write("again");
  open->disconnectFromHost();
  ASSERT_TRUE(runUntil([&] { return done.has_value(); }));
  EXPECT_FALSE(done->isError) << done->errorText;
  EXPECT_EQ(done->status, 200);
  EXPECT_EQ(readFile(target), "firstagain");
  EXPECT_FALSE(std::filesystem::exists(target + ".part"));
  EXPECT_EQ(phases.front(), "began");
}

TEST_F(HttpFixture, ADownloadCancelledByItsProgressListenerStopsThere) {
  server.on("/package", reply(200, "0123456789"));
  for (const std::string phase : {"began", "progress"}) {
    SCOPED_TRACE(phase);
    std::string target = dir.filePath(QString::fromStdString(phase + ".bin")).toStdString();
    engine::RequestId id = 0;
    std::vector<std::string> phases;
    int answers = 0;
    id = http.download({server.url("/package"), {}, target},
                       [&](const engine::DownloadProgress& p) {
                         phases.push_back(p.phase);
                         if (p.phase == phase) http.cancel(id);
                       },
                       [&](const HttpResponse&) { ++answers; });
    ASSERT_TRUE(runUntil([&] { return !phases.empty() && phases.back() == phase; }));
    zem::test::runFor(50);
    EXPECT_EQ(phases.back(), phase);
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
  }
}

TEST_F(HttpFixture, AFailedDownloadLeavesNoFile) {
  std::string target = dir.filePath("image.png").toStdString();
  server.on("/image", reply(404, "not here"));
  std::optional<HttpResponse> done;
  http.download({server.url("/image"), {}, target}, nullptr, [&](const HttpResponse& r) { done = r; });
  ASSERT_TRUE(runUntil([&] { return done.has_value(); }));
  EXPECT_EQ(done->status, 404);
  EXPECT_EQ(done->body, "not here");
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_FALSE(std::filesystem::exists(target + ".part"));

  // A cancelled download leaves nothing either, and is never answered.
  server.on("/hang", [](const auto&, QTcpSocket& socket) {
    socket.write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npartial");
  });
  int answers = 0;
  auto id = http.download({server.url("/hang"), {}, target}, nullptr, [&](const HttpResponse&) { ++answers; });
  ASSERT_TRUE(runUntil([&] { return server.received().size() == 2; }));
  zem::test::runFor(50);
  http.cancel(id);
  zem::test::runFor(50);
  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(std::filesystem::exists(target + ".part"));
}

}  // namespace
