/*
 * Drives QtHttp over real sockets against a server on this machine and checks what reaches the
 * server, what comes back and which files remain. A test registers a handler for a path, starts a
 * request or download, and lets runUntil wait until a callback has filled in a local variable.
 * Handlers either return a ready-made reply or write raw bytes to the socket, which is how broken,
 * slow and endless replies are made. Callbacks and handlers capture the test's locals by
 * reference, so a transfer should be answered or cancelled before those locals go out of scope.
 * Downloads are also checked for their target and for the ".part" file beside it.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <QTemporaryDir>

#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "engine/qt/qt_http.hpp"
#include "tests/engine/qt/local_http_server.hpp"
#include "tests/engine/qt/qt_fixture.hpp"

namespace {

using engine::HttpResponse;
using zem::test::LocalHttpServer;
using zem::test::reply;
using zem::test::runUntil;

// The Qt base comes first in the list, so it is constructed before the server and client members
// and destroyed after them. GoogleTest builds a new fixture for each test, so recorded requests
// and files do not carry over.
struct HttpFixture : zem::test::WithQtApplication, ::testing::Test {

  // Sends and waits for the answer.
  HttpResponse fetch(const engine::HttpRequest& request) {
    // Empty until the callback runs, which lets the wait tell "no answer yet" from an answer with
    // default values.
    std::optional<HttpResponse> got;
    http.request(request, [&](const HttpResponse& r) { got = r; });
    EXPECT_TRUE(runUntil([&] { return got.has_value(); }));
    // If the wait ended without an answer, the failure is already recorded above and the caller
    // goes on with a default response.
    return got.value_or(HttpResponse{});
  }
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
  // empty string, which the transfer coding test relies on for its refused rows.
  static std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  LocalHttpServer server;
  engine::qt::QtHttp http;
  // Declared last, so the directory is removed before the client and the server are destroyed.
  QTemporaryDir dir;
};

TEST_F(HttpFixture, SendsMethodHeadersAndBodyAndKeepsEverySetCookieApart) {
  server.on("/login.php", reply(201, "{\"ok\":true}",
                                {"Set-Cookie: zem_token=abc; Path=/", "Set-Cookie: PHPSESSID=s1; HttpOnly", "X-Extra: 1"}));
  // The braces fill the request in order: method, URL, headers, body. X-Empty has an empty value
  // to show that such a header is still sent.
  HttpResponse response = fetch({"POST", server.url("/login.php"),
                                 {{"X-ZEM-Request", "1"}, {"Cookie", "zem_locale=de"}, {"Content-Type", "application/json"}, {"X-Empty", ""}},
                                 "{\"a\":1}"});
  ASSERT_FALSE(response.isError) << response.errorText;
  EXPECT_EQ(response.status, 201);
  EXPECT_EQ(response.body, "{\"ok\":true}");
  // Two Set-Cookie lines must stay two values. Joining them with commas, as other repeated headers
  // allow, could not be undone, because a cookie's own attributes may contain commas.
  EXPECT_EQ(engine::headerValues(response.headers, "set-cookie"),
            (std::vector<std::string>{"zem_token=abc; Path=/", "PHPSESSID=s1; HttpOnly"}));
  EXPECT_EQ(engine::headerValue(response.headers, "x-extra"), "1");
  const auto& sent = server.received().at(0);
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.body, "{\"a\":1}");
  EXPECT_EQ(sent.header("x-zem-request"), "1");
  EXPECT_EQ(sent.header("cookie"), "zem_locale=de");
  // has() is checked besides the value, so that a header sent empty is told from one that was
  // dropped.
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
  // In the first row "4;x=1" announces four bytes, {"a", and the extension after the semicolon is
  // ignored; the next chunk adds the three bytes :1}, giving {"a":1}. The zero chunk ends the body
  // and the X-T trailer must not leak into it. In the HEAD row the length of 10 describes a body
  // that never comes, so waiting for it would hang.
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
    // The handler refers to c, so the fetch has to finish within this pass of the loop.
    HttpResponse response = fetch({c.method, server.url("/framed")});
    ASSERT_FALSE(response.isError) << response.errorText;
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.body, c.body);
  }
}

TEST_F(HttpFixture, AHeaderWithALineBreakIsNeverWritten) {
  // The path has a working handler, so a request that did get through would be answered with 200
  // and fail both checks below.
  server.on("/p", reply(200, "ok"));
  // Written out as it stands, this value would end its own line and add X-Injected as a second
  // header.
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

  // Nothing is expected to listen on port 1 of the loopback address, so the connection is refused
  // without any outside network.
  HttpResponse refused = fetch({"GET", "http://127.0.0.1:1/"});
  EXPECT_TRUE(refused.isError);
  EXPECT_FALSE(refused.errorText.empty());
}

TEST_F(HttpFixture, ARequestThatCannotStartIsAnsweredLater) {
  bool answered = false;
  HttpResponse got;
  http.request({"GET", "not a url"}, [&](const HttpResponse& r) { answered = true; got = r; });
  // The callback must not run inside request(): the caller gets the request's id only when that
  // call returns, so an answer before then would belong to an id it does not know yet.
  EXPECT_FALSE(answered);
  ASSERT_TRUE(runUntil([&] { return answered; }));
  EXPECT_TRUE(got.isError);
}

TEST_F(HttpFixture, AReplyCutOffMidBodyIsATransportErrorAndLeavesNoFile) {
  server.on("/cut", [](const auto&, QTcpSocket& socket) {
    // Seven bytes of the 100 declared, then an orderly close. Only the comparison with the
    // declared length shows that the reply is incomplete.
    socket.write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npartial");
    socket.disconnectFromHost();
  });
  HttpResponse response = fetch({"GET", server.url("/cut")});
  EXPECT_TRUE(response.isError);
  EXPECT_FALSE(response.errorText.empty());

  std::string target = dir.filePath("cut.bin").toStdString();
  std::optional<HttpResponse> done;
  // The fields are URL, headers and target path; a null progress listener is allowed. The body
  // goes to the ".part" name until it is complete, so both names are checked below.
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
    // Hands the written bytes to the system first, because abort() throws away whatever is still
    // in Qt's own buffer.
    socket.flush();
    // Lingering switched on with a time of zero makes the close send a reset instead of the normal
    // end of stream. It has to be set before abort(), while the socket still has its descriptor.
    linger now{1, 0};
    setsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof(now));
    socket.abort();
  };
  std::string manyHeaders;
  // Each line is at least 51 bytes: 9 for the shortest name with its colon and space, 40 of value
  // and 2 for the line end. 2000 of them make over 102,000 bytes, well past 64 KB.
  for (int i = 0; i < 2000; ++i) manyHeaders += "X-Pad-" + std::to_string(i) + ": " + std::string(40, 'a') + "\r\n";
  struct Case {
    std::string name, raw;
    bool resets;
  };
  // In the first row the body is meant to run to the close, so the reset is the sole sign that it
  // was cut. The same chunks appear with a reset and with an orderly close, as the missing zero
  // chunk must fail either way. With lengths 2 and 5 the end of the body is ambiguous, though five
  // bytes do arrive. In "abcX" the X stands where the chunk's line end is due.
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
    // Runs twice for each case, once for the request and once for the download, so both meet the
    // same bytes.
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
  // Accepts the request, writes nothing and leaves the connection open, so the client has to end
  // the wait itself.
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

TEST_F(HttpFixture, ATimeOutNeverFiresBeforeItIsDue) {
  server.on("/silent", [](const auto&, QTcpSocket&) {});
  const double seconds[] = {0.21, 0.33, 0.47, 0.59, 0.71, 0.83};
  std::vector<std::optional<double>> answeredAfter(std::size(seconds));
  std::vector<HttpResponse> answers(std::size(seconds));
  // Started before the first request, so a measured time includes the small delay until its own
  // request began. That can make a time longer but never shorter than the real wait.
  QElapsedTimer clock;
  clock.start();
  for (std::size_t i = 0; i < std::size(seconds); ++i) {
    // The index is captured by value because the loop has moved on by the time an answer comes.
    // The clock and both vectors are captured by reference and outlive the wait below.
    auto done = [&, i](const HttpResponse& response) {
      answeredAfter[i] = static_cast<double>(clock.nsecsElapsed()) / 1e9;
      answers[i] = response;
    };
    // Every other one a download, whose time-out counts the same while nothing arrives.
    if (i % 2 == 0) {
      http.request({"GET", server.url("/silent"), {}, {}, seconds[i]}, done);
    } else {
      std::string target = dir.filePath(QString("silent-%1.bin").arg(i)).toStdString();
      http.download({server.url("/silent"), {}, target, seconds[i]}, nullptr, done);
    }
  }
  ASSERT_TRUE(runUntil([&] { return std::all_of(answeredAfter.begin(), answeredAfter.end(), [](auto a) { return a.has_value(); }); }));
  for (std::size_t i = 0; i < std::size(seconds); ++i) {
    EXPECT_EQ(answers[i].errorText, "timed out") << seconds[i];
    // No tolerance is given. A coarse Qt timer may fire up to five percent early, so one set for
    // 0.83 s could go off at about 0.79 s and fail here.
    EXPECT_GE(*answeredAfter[i], seconds[i]);
  }
}

TEST_F(HttpFixture, ACancelledRequestIsNeverAnswered) {
  server.on("/slow", [](const auto&, QTcpSocket&) {});
  int answers = 0;
  auto id = http.request({"GET", server.url("/slow")}, [&](const HttpResponse&) { ++answers; });
  // Cancelling only after the server has the request makes sure that a transfer under way is
  // stopped, not one still waiting to be sent.
  ASSERT_TRUE(runUntil([&] { return !server.received().empty(); }));
  http.cancel(id);
  // The server sees the connection close, so cancelling ends the transfer itself and does not
  // merely silence the callback.
  ASSERT_TRUE(runUntil([&] { return server.disconnects > 0; }));
  // Keeps the event loop running a little longer, so that a callback already queued would still be
  // counted.
  zem::test::runFor(50);
  EXPECT_EQ(answers, 0);
  http.cancel(id);  // harmless a second time
}

TEST_F(HttpFixture, RedirectsKeepTheCookieOnlyWithinTheOrigin) {
  // A second server on the same machine has another port. Scheme, host and port together make an
  // origin, so a redirect to it leaves the first one's origin.
  LocalHttpServer other;
  other.on("/land", reply(200, "landed"));
  server.on("/land", reply(200, "home"));
  server.on("/away", reply(302, "", {"Location: " + other.url("/land")}));
  // A relative location is resolved against the URL that was asked for, so this stays on the first
  // server.
  server.on("/near", reply(302, "", {"Location: /land"}));
  engine::Headers headers{{"Cookie", "zem_token=secret"}, {"X-ZEM-Request", "1"}};

  HttpResponse away = fetch({"GET", server.url("/away"), headers});
  EXPECT_EQ(away.body, "landed");
  // Must hold before the record is indexed below; it also shows that the redirect was followed
  // exactly once.
  ASSERT_EQ(other.received().size(), 1u);
  EXPECT_FALSE(other.received()[0].has("cookie"));
  EXPECT_EQ(other.received()[0].header("x-zem-request"), "1");

  HttpResponse near = fetch({"GET", server.url("/near"), headers});
  EXPECT_EQ(near.body, "home");
  // The last record is the request to /land; the one before it is /near, which carried the cookie
  // in any case.
  EXPECT_EQ(server.received().back().header("cookie"), "zem_token=secret");
}

// What each redirect takes along of the caller's request, as browsers do.
TEST_F(HttpFixture, RedirectsDropTheBodysHeadersWithTheBodyAndTheCredentialsAtAnotherOrigin) {
  LocalHttpServer other;
  other.on("/land", reply(200, "landed"));
  server.on("/land", reply(200, "landed"));
  const engine::Headers headers{{"Authorization", "Bearer t"},
                                {"Cookie", "zem_token=t"},
                                {"Content-Type", "application/json"},
                                {"X-ZEM-Request", "1"}};
  const std::string body = "{\"a\":1}";
  // otherHost reaches the first server again under the name localhost. The port stays the same and
  // the host alone makes it another origin.
  enum class Target { sameOrigin, otherPort, otherHost };
  struct Case {
    std::string name;
    int status;
    std::string method;
    Target target;
    std::string landedMethod;
    bool keepsBody;
    std::set<std::string> arrive;  // of the caller's headers
  };
  const std::set<std::string> all{"authorization", "cookie", "content-type", "x-zem-request"};
  const std::set<std::string> withoutBody{"authorization", "cookie", "x-zem-request"};
  const std::set<std::string> withoutCredentials{"content-type", "x-zem-request"};
  // Two rules combine here. When a POST turns into a GET, the body goes and Content-Type with it;
  // when the origin changes, Authorization and Cookie go. The 303 to another host meets both,
  // which leaves x-zem-request alone. A redirected GET has no body to lose, so there Content-Type
  // stays.
  const Case cases[] = {
      {"303 after a POST", 303, "POST", Target::sameOrigin, "GET", false, withoutBody},
      {"302 after a POST", 302, "POST", Target::sameOrigin, "GET", false, withoutBody},
      {"301 after a POST", 301, "POST", Target::sameOrigin, "GET", false, withoutBody},
      {"307 keeps the method and the body", 307, "POST", Target::sameOrigin, "POST", true, all},
      {"308 keeps the method and the body", 308, "PUT", Target::sameOrigin, "PUT", true, all},
      {"302 after a GET keeps everything", 302, "GET", Target::sameOrigin, "GET", false, all},
      {"307 to another port", 307, "POST", Target::otherPort, "POST", true, withoutCredentials},
      {"303 to another host", 303, "POST", Target::otherHost, "GET", false, {"x-zem-request"}},
      {"302 after a GET to another port", 302, "GET", Target::otherPort, "GET", false, withoutCredentials},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string location = c.target == Target::otherPort   ? other.url("/land")
                           : c.target == Target::otherHost ? server.url("/land", "localhost")
                                                           : "/land";
    server.on("/from", reply(c.status, "", {"Location: " + location}));
    bool sendsBody = c.method != "GET";
    HttpResponse response = fetch({c.method, server.url("/from"), headers, sendsBody ? body : ""});
    ASSERT_FALSE(response.isError) << response.errorText;
    EXPECT_EQ(response.body, "landed");
    // Only otherPort lands on the second server; the localhost case is recorded by the first. The
    // last entry is the landing request, since the server that gets it records the redirecting
    // request earlier, if at all.
    const auto& landed = c.target == Target::otherPort ? other.received().back() : server.received().back();
    EXPECT_EQ(landed.path, "/land");
    EXPECT_EQ(landed.method, c.landedMethod);
    EXPECT_EQ(landed.body, c.keepsBody ? body : "");
    // Without a body the header must be absent altogether, not sent as zero.
    EXPECT_EQ(landed.has("content-length"), c.keepsBody);
    std::set<std::string> arrived;
    for (const auto& [name, value] : landed.headers) {
      // Leaves out headers the client adds by itself, such as Host, so that the sets compare the
      // caller's headers alone. The names in the set are lower case, as the server records them.
      if (all.count(name)) arrived.insert(name);
    }
    EXPECT_EQ(arrived, c.arrive);
  }
}

TEST_F(HttpFixture, DownloadWritesThePartFileAndRenamesItWhenComplete) {
  std::string target = dir.filePath("package.bin").toStdString();
  // Keeps the server's side of the connection, so that the test can look at the half-finished
  // download and then send the rest by hand.
  QTcpSocket* open = nullptr;
  server.on("/package", [&](const auto&, QTcpSocket& socket) {
    // Five of the ten declared bytes; "again" further down supplies the other five.
    socket.write("HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\nfirst");
    open = &socket;
  });
  std::vector<std::string> phases;
  std::int64_t estimated = 0;
  std::optional<HttpResponse> done;
  http.download({server.url("/package"), {}, target},
                [&](const engine::DownloadProgress& p) { phases.push_back(p.phase); estimated = p.bytesEstimated; },
                [&](const HttpResponse& r) { done = r; });
  // The first report is "began". Waiting for a second one means that the transfer has moved on
  // before the files are looked at.
  ASSERT_TRUE(runUntil([&] { return phases.size() >= 2; }));
  EXPECT_TRUE(std::filesystem::exists(target + ".part"));
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_EQ(estimated, 10);

  // Only one download per target at a time.
  std::optional<HttpResponse> second;
  // Has to be refused without reaching the server: the handler would otherwise point open at the
  // second connection, and the rest of the first body would go to the wrong one.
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
    // Declared ahead of the call because the listener captures it by reference. The cancel works
    // only if the first report comes after download() has returned and the id is stored.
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
    // A report of another phase after the cancel would have become the last entry: cancelled at
    // "began", a following "progress" would show here.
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
  // The text of an error reply comes back in the response, as for a plain request, and is not
  // written to the target.
  EXPECT_EQ(done->body, "not here");
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_FALSE(std::filesystem::exists(target + ".part"));

  // A cancelled download leaves nothing either, and is never answered.
  server.on("/hang", [](const auto&, QTcpSocket& socket) {
    socket.write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npartial");
  });
  int answers = 0;
  auto id = http.download({server.url("/hang"), {}, target}, nullptr, [&](const HttpResponse&) { ++answers; });
  // The second request counted is this one; the first was for /image.
  ASSERT_TRUE(runUntil([&] { return server.received().size() == 2; }));
  // Gives the partial body time to arrive, so that the cancel meets a download that has already
  // received data.
  zem::test::runFor(50);
  http.cancel(id);
  zem::test::runFor(50);
  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(std::filesystem::exists(target + ".part"));
}

// A reply body is bounded, in memory as in a file: past the bound the reply fails and nothing of
// it is kept. The bounds here are small; the app's are far above anything the service sends.
TEST_F(HttpFixture, AReplyLongerThanItsBoundFailsAndLeavesNothing) {
  constexpr std::int64_t kLongestReply = 4096;
  constexpr std::int64_t kLongestDownload = 16384;
  // A client of its own with small bounds; the fixture's client keeps its defaults.
  engine::qt::QtHttp bounded({.longestReply = kLongestReply, .longestDownload = kLongestDownload});
  enum class Framing { declared, chunked, toTheClose };
  struct Case {
    std::string name;
    int status;
    Framing framing;
    std::optional<std::int64_t> declared;  // else the length actually sent
    std::int64_t sent;
    bool requestFits, downloadFits;
  };
  // 4096 bytes equal the request's bound and still pass, so the bound is inclusive. 8192 lies
  // between the two bounds: too long for a request, fine for a download. Declaring 16385 and
  // sending nothing must fail from the head alone, since no byte follows and the connection stays
  // open. The 404 of 8192 bytes would fit a file, but an error body is held in memory and so falls
  // under the request's bound.
  const Case cases[] = {
      {"exactly the request's bound", 200, Framing::declared, std::nullopt, kLongestReply, true, true},
      {"declared above the request's bound", 200, Framing::declared, std::nullopt, 8192, false, true},
      {"declared above both, and nothing sent after the head", 200, Framing::declared, kLongestDownload + 1, 0, false,
       false},
      {"chunks beyond the request's bound", 200, Framing::chunked, std::nullopt, 8192, false, true},
      {"chunks without end", 200, Framing::chunked, std::nullopt, 1 << 20, false, false},
      {"a body to the close without end", 200, Framing::toTheClose, std::nullopt, 1 << 20, false, false},
      {"an error reply, which a download keeps in memory", 404, Framing::declared, std::nullopt, 8192, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Writes the head, then the body in blocks as the socket takes them; a declared length
    // without its body leaves the connection open.
    server.on("/large", [&](const auto&, QTcpSocket& socket) {
      std::string head = "HTTP/1.1 " + std::to_string(c.status) + " X\r\n";
      if (c.framing == Framing::declared) head += "Content-Length: " + std::to_string(c.declared.value_or(c.sent)) + "\r\n";
      if (c.framing == Framing::chunked) head += "Transfer-Encoding: chunked\r\n";
      socket.write(QByteArray::fromStdString(head + "\r\n"));
      // Shared because the lambda below exists twice, once here and once as a copy in the
      // connection, and both must count down the same number after this handler has returned.
      auto left = std::make_shared<std::int64_t>(c.sent);
      bool chunked = c.framing == Framing::chunked;
      bool closes = c.framing == Framing::toTheClose;
      auto more = [&socket, left, chunked, closes] {
        // Stops filling once 64 KB are waiting. The bytesWritten signal calls this again when some
        // have gone, so a megabyte is never queued at once.
        while (socket.bytesToWrite() < 65536 && *left > 0) {
          auto block = std::min<std::int64_t>(*left, 4096);
          QByteArray bytes(static_cast<qsizetype>(block), 'x');
          // Chunk sizes are hexadecimal: a block of 4096 bytes is announced as 1000.
          if (chunked) bytes = QByteArray::number(block, 16) + "\r\n" + bytes + "\r\n";
          *left -= block;
          // Tested after the block has been subtracted, so the closing zero chunk goes out
          // together with the last block.
          if (chunked && *left == 0) bytes += "0\r\n\r\n";
          socket.write(bytes);
        }
        if (*left == 0 && closes) socket.disconnectFromHost();
      };
      // The socket is also the context object, so the connection ends with it and the captured
      // reference is not used afterwards.
      QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket, more);
      more();
    });

    std::optional<HttpResponse> asked;
    bounded.request({"GET", server.url("/large")}, [&](const HttpResponse& r) { asked = r; });
    ASSERT_TRUE(runUntil([&] { return asked.has_value(); }));
    EXPECT_EQ(asked->isError, !c.requestFits) << asked->errorText;
    // A reply that failed carries no body at all, not even the part that was within the bound.
    EXPECT_EQ(asked->body.size(), c.requestFits ? static_cast<std::size_t>(c.sent) : 0u);

    std::string target = dir.filePath("large.bin").toStdString();
    std::optional<HttpResponse> fetched;
    bounded.download({server.url("/large"), {}, target}, nullptr, [&](const HttpResponse& r) { fetched = r; });
    ASSERT_TRUE(runUntil([&] { return fetched.has_value(); }));
    EXPECT_EQ(fetched->isError, !c.downloadFits) << fetched->errorText;
    if (c.downloadFits) {
      EXPECT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(target)), c.sent);
      // The cases share one target name; a file left here would make the next failing case seem to
      // have written one.
      std::filesystem::remove(target);
    } else {
      EXPECT_FALSE(std::filesystem::exists(target));
    }
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
  }
}

// We ask for no transfer coding, so any but chunked is refused before its body, however small
// it is on the wire; a content coding is the body's own and arrives as sent.
TEST_F(HttpFixture, ATransferCodingOtherThanChunkedIsRefusedAndAContentCodingArrivesAsSent) {
  // The length is given because the data contains zero bytes; without it the string would end at
  // the first of them. The 25 also matches the Content-Length in the last row.
  const std::string gzipped("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xcb\x48\xcd\xc9\xc9\x07\x00\x86\xa6\x10\x36\x05"
                            "\x00\x00\x00",
                            25);
  auto chunk = [](const std::string& bytes) {
    // The size is written in hexadecimal, so 25 bytes are announced as 19. One chunk holds
    // everything and the zero chunk follows.
    std::string size = QByteArray::number(static_cast<qsizetype>(bytes.size()), 16).toStdString();
    return size + "\r\n" + bytes + "\r\n0\r\n\r\n";
  };
  struct Case {
    std::string name, head, body;
    bool refused;
    std::string arrives;
  };
  // The chunked rows with gzip are framed correctly and are still refused, because the list names
  // another coding. Two separate headers mean the same as one list. Coding names ignore case, so
  // "Chunked" passes. Under Content-Encoding the compressed bytes are delivered unchanged, not
  // unpacked.
  const Case cases[] = {
      {"gzip alone, to the close", "Transfer-Encoding: gzip\r\nConnection: close", gzipped, true, ""},
      {"gzip under chunked", "Transfer-Encoding: gzip, chunked", chunk(gzipped), true, ""},
      {"gzip in a header of its own", "Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked", chunk(gzipped), true,
       ""},
      {"deflate", "Transfer-Encoding: deflate\r\nConnection: close", gzipped, true, ""},
      {"chunked in capitals", "Transfer-Encoding: Chunked", chunk("hello"), false, "hello"},
      {"gzip as the content coding", "Content-Encoding: gzip\r\nContent-Length: 25", gzipped, false, gzipped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.on("/coded", [&](const auto&, QTcpSocket& socket) {
      socket.write(QByteArray::fromStdString("HTTP/1.1 200 OK\r\n" + c.head + "\r\n\r\n" + c.body));
      if (c.head.find("Connection: close") != std::string::npos) socket.disconnectFromHost();
    });
    HttpResponse asked = fetch({"GET", server.url("/coded")});
    EXPECT_EQ(asked.isError, c.refused) << asked.errorText;
    EXPECT_EQ(asked.body, c.arrives);
    if (c.refused) {
      // Makes sure that the refusal is for the coding, as a framing error would also set isError.
      EXPECT_NE(asked.errorText.find("transfer coding"), std::string::npos) << asked.errorText;
    }

    std::string target = dir.filePath("coded.bin").toStdString();
    std::optional<HttpResponse> fetched;
    http.download({server.url("/coded"), {}, target}, nullptr, [&](const HttpResponse& r) { fetched = r; });
    ASSERT_TRUE(runUntil([&] { return fetched.has_value(); }));
    EXPECT_EQ(fetched->isError, c.refused) << fetched->errorText;
    EXPECT_EQ(readFile(target), c.arrives);
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
    std::filesystem::remove(target);
  }
}

// A host's few connections may all be held by downloads on a slow link; a request queued behind
// them waits for one instead of timing out unsent, and its time-out counts once it is sent.
TEST_F(HttpFixture, ARequestQueuedBehindBusyConnectionsIsSentWhenOneIsFreeAndOnlyThenTimed) {
  server.on("/held", [](const auto&, QTcpSocket& socket) {
    // One byte of a thousand, then silence: the download has started and keeps its connection.
    socket.write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nx");
  });
  server.on("/quick", reply(200, "answered"));
  std::vector<engine::RequestId> held;
  // Six is the number of connections this test expects a host to get. With a higher limit the
  // quick request would be sent at once and the checks below would fail.
  for (int i = 0; i < 6; ++i) {
    std::string target = dir.filePath(QString("held-%1.bin").arg(i)).toStdString();
    held.push_back(http.download({server.url("/held"), {}, target}, nullptr, [](const HttpResponse&) {}));
  }
  // All six must have arrived first, or the quick request might still find a free connection.
  ASSERT_TRUE(runUntil([&] { return server.received().size() == 6; }));

  std::optional<HttpResponse> quick;
  // Once sent, the reply has its whole time-out, room enough on a loaded machine under the
  // sanitizers; queued for four times as long, it is still neither sent nor given up.
  constexpr double kTimeOutSeconds = 1.0;
  http.request({"GET", server.url("/quick"), {}, {}, kTimeOutSeconds}, [&](const HttpResponse& r) { quick = r; });
  // Four times the time-out of one second, so 4000 ms in the queue. If the time-out counted from
  // the call, the request would have failed long before this ends.
  zem::test::runFor(static_cast<int>(4 * kTimeOutSeconds * 1000));
  EXPECT_FALSE(quick.has_value());
  EXPECT_EQ(server.received().size(), 6u);

  http.cancel(held.front());
  ASSERT_TRUE(runUntil([&] { return quick.has_value(); }));
  EXPECT_FALSE(quick->isError) << quick->errorText;
  EXPECT_EQ(quick->body, "answered");
  // Ends the downloads that are still held. The first one was cancelled above; cancelling it again
  // does nothing.
  for (engine::RequestId id : held) http.cancel(id);
}

// Each hop answers in time by itself; together they take longer than the request's one time-out.
TEST_F(HttpFixture, OneTimeOutHoldsOverEveryRedirect) {
  // Six hops of 150 ms take 900 ms against a time-out of 0.4 s. The answers fall due at about 150,
  // 300 and 450 ms, so time runs out during the third hop. A time-out started anew at each hop
  // would never fire.
  constexpr int kHops = 6;
  constexpr int kHopMs = 150;
  for (int hop = 0; hop < kHops; ++hop) {
    std::string next = hop + 1 < kHops ? "/hop" + std::to_string(hop + 1) : "/landed";
    server.on("/hop" + std::to_string(hop), [next](const auto&, QTcpSocket& socket) {
      // With the socket as its context, the delayed reply is dropped if the socket is destroyed
      // first, as can happen once the client gives up.
      QTimer::singleShot(kHopMs, &socket, [&socket, next] {
        socket.write(QByteArray::fromStdString(LocalHttpServer::response(302, "", {"Location: " + next})));
        socket.disconnectFromHost();
      });
    });
  }
  server.on("/landed", reply(200, "landed"));
  HttpResponse response = fetch({"GET", server.url("/hop0"), {}, {}, 0.4});
  EXPECT_TRUE(response.isError);
  EXPECT_EQ(response.errorText, "timed out");
  // The chain stopped part of the way, so the error did not come after all the hops had been
  // followed.
  EXPECT_LT(server.received().size(), static_cast<std::size_t>(kHops));
}

// Bytes that keep coming, but too slowly, fail a download as a stall does; a steady one passes.
// The floor is the app's, the stretch short; both rates are far from it.
TEST_F(HttpFixture, ADownloadThatStaysUnderTheRateFloorFails) {
  engine::qt::QtHttp floored({.slowestDownload = 1024, .slowStretchSeconds = 1});
  struct Case {
    std::string name;
    int bytesPerTick;  // every 50 ms
    int ticks;         // then the body ends; 0: never
    bool fails;
  };
  // At a tick every 50 ms there are 20 a second: 8 bytes make 160 a second, below the floor of
  // 1024, while 1024 bytes make 20,480, far above it. Forty ticks last two seconds, so the steady
  // download outlives the one-second stretch and is measured against the floor.
  const Case cases[] = {
      {"a trickle of 160 bytes a second", 8, 0, true},
      {"20 KB a second for two seconds", 1024, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.on("/trickle", [&](const auto&, QTcpSocket& socket) {
      socket.write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
      auto ticks = std::make_shared<int>(0);
      // Owned by the socket, so the ticking ends with the connection, also when the client breaks
      // it off.
      auto* pace = new QTimer(&socket);
      QObject::connect(pace, &QTimer::timeout, &socket, [&socket, &c, ticks, pace] {
        // The count goes up before the comparison, so 40 chunks are sent and the 41st tick ends
        // the body. With zero ticks the count is not touched and the server never finishes.
        if (c.ticks > 0 && ++*ticks > c.ticks) {
          socket.write("0\r\n\r\n");
          pace->stop();
          return;
        }
        // The size is hexadecimal again: 1024 bytes are announced as 400.
        socket.write(QByteArray::number(c.bytesPerTick, 16) + "\r\n" + QByteArray(c.bytesPerTick, 'x') + "\r\n");
      });
      pace->start(50);
    });
    std::string target = dir.filePath("trickle.bin").toStdString();
    std::optional<HttpResponse> done;
    floored.download({server.url("/trickle"), {}, target}, nullptr, [&](const HttpResponse& r) { done = r; });
    ASSERT_TRUE(runUntil([&] { return done.has_value(); }, 20000));
    EXPECT_EQ(done->isError, c.fails) << done->errorText;
    EXPECT_EQ(std::filesystem::exists(target), !c.fails);
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
    std::filesystem::remove(target);
  }
}

// A large partial file goes from its name at once, so that the next download may take it, and
// from the disk off the event loop.
TEST_F(HttpFixture, ALargeFailedDownloadIsGoneAtOnceAndRemovedInTheBackground) {
  // 12 MiB are sent and twice as much is declared, so the download always ends as incomplete with
  // a large partial file.
  constexpr int kSent = 12 << 20;
  server.on("/large", [](const auto&, QTcpSocket& socket) {
    socket.write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(2 * kSent) + "\r\n\r\n");
    socket.write(QByteArray(kSent, 'x'));
    QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket, [&socket] {
      // Closes only when the whole buffer has gone out, so the cut comes after all 12 MiB were
      // sent.
      if (socket.bytesToWrite() == 0) socket.disconnectFromHost();
    });
  });
  std::string target = dir.filePath("large.bin").toStdString();
  std::optional<HttpResponse> done;
  http.download({server.url("/large"), {}, target}, nullptr, [&](const HttpResponse& r) { done = r; });
  ASSERT_TRUE(runUntil([&] { return done.has_value(); }, 20000));
  EXPECT_TRUE(done->isError);
  // Checked without waiting: the name must already be free when the answer arrives.
  EXPECT_FALSE(std::filesystem::exists(target + ".part"));
  // This one waits, as the removal may finish after the answer. Looking for an empty directory
  // also catches data left under some other name.
  EXPECT_TRUE(runUntil([&] { return std::filesystem::is_empty(dir.path().toStdString()); }));
}

}  // namespace
