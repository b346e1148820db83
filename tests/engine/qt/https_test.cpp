/*
 * Exercises QtHttp against local TLS servers and checks what both ends observe: which certificates
 * are accepted, which headers reach the wire, how connections and sessions are reused, and what
 * becomes of redirects, broken replies and proxies. A test starts a server with a freshly issued
 * certificate, builds a client with a chosen set of trusted authorities, and waits until the reply
 * callback has run. It then compares the response with the server's own record of requests and
 * handshakes. Servers are declared before clients, so the clients are destroyed first, as the
 * server's shutdown needs.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "engine/qt/qt_http.hpp"
#include "tests/engine/qt/local_connect_proxy.hpp"
#include "tests/engine/qt/local_tls_server.hpp"
#include "tests/engine/qt/qt_fixture.hpp"
#include "tests/engine/qt/test_certificates.hpp"

namespace {

using engine::HttpRequest;
using engine::HttpResponse;
using engine::qt::QtHttp;
using zem::test::Certificate;
using zem::test::LocalTlsServer;
using zem::test::runUntil;
using zem::test::TestAuthority;

// Clears the proxy variables for a test and puts back what was there.
class ProxyEnvironment {
 public:
  ProxyEnvironment() {
    for (const char* name : kNames) {
      // The value is copied into the map before unsetenv, since the pointer from getenv need not
      // survive a change to the environment. A variable set to the empty string is saved too and
      // comes back as empty, not as unset.
      if (const char* value = std::getenv(name)) saved_[name] = value;
      unsetenv(name);
    }
  }
  ~ProxyEnvironment() {
    // Everything is unset first, so a variable that the test set but that did not exist before
    // does not outlive it.
    for (const char* name : kNames) unsetenv(name);
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }
  // Replaces an existing value. Use it with names from kNames, because the destructor undoes those
  // alone.
  void set(const std::string& name, const std::string& value) { setenv(name.c_str(), value.c_str(), 1); }

 private:
  // Both spellings are listed, as variable names are case sensitive and a leftover one in either
  // case could send a test's traffic elsewhere.
  static constexpr const char* kNames[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                           "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY"};
  std::map<std::string, std::string> saved_;
};

// Bytes this process has read from files and pipes so far (sockets read by curl do not count).
std::int64_t bytesRead() {
  std::ifstream io("/proc/self/io");
  std::string name;
  std::int64_t value = 0;
  // Each line is a name with its colon and a number, so the name is compared as "rchar:". The
  // count only grows, so callers take the difference of two calls.
  while (io >> name >> value) {
    if (name == "rchar:") return value;
  }
  return 0;
}

// Answers with the body given, or with the request's own body when none is.
void answer(httplib::Server& server, const std::string& pattern, const std::optional<std::string>& body) {
  // The body is captured by value because the handler runs later, on the server's side, after this
  // call has returned. Only nullopt means echo: an empty string given here is sent as an empty
  // body.
  auto handler = [body](const httplib::Request& request, httplib::Response& response) {
    response.set_content(body.value_or(request.body), "text/plain");
  };
  server.Get(pattern, handler);
  server.Post(pattern, handler);
  server.Put(pattern, handler);
  server.Delete(pattern, handler);
}

// googletest builds a new fixture for each test, so authorities and directories are not shared
// between tests. The proxy variables are the first member declared here, hence restored after the
// other members and the test's own locals are gone.
struct HttpsFixture : zem::test::WithQtApplication, ::testing::Test {
  // Sets the first member of Options by position and leaves the others at their defaults.
  QtHttp::Options trusting() const { return {authority.pem()}; }

  static HttpResponse fetch(QtHttp& http, const HttpRequest& request) {
    std::optional<HttpResponse> got;
    http.request(request, [&](const HttpResponse& r) { got = r; });
    // Turns the asynchronous call into a blocking one by waiting for the callback to fill the
    // local. If the wait gives up, the expectation fails but the test goes on with an empty
    // response; ASSERT_TRUE cannot be used in a function that returns a value.
    EXPECT_TRUE(runUntil([&] { return got.has_value(); }));
    return got.value_or(HttpResponse{});
  }
  static HttpResponse download(QtHttp& http, const engine::DownloadRequest& request) {
    std::optional<HttpResponse> got;
    http.download(request, nullptr, [&](const HttpResponse& r) { got = r; });
    EXPECT_TRUE(runUntil([&] { return got.has_value(); }));
    return got.value_or(HttpResponse{});
  }
  // A file that cannot be opened reads as an empty string, so comparing it with non-empty content
  // fails as it should.
  static std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  ProxyEnvironment proxies;
  TestAuthority authority{"Zembrik test authority"};
  QTemporaryDir dir;
};

TEST_F(HttpsFixture, ThePeerIsVerifiedAgainstTheTrustedAuthoritiesAndItsHostName) {
  TestAuthority stranger("Some other authority");
  struct Case {
    std::string name;
    Certificate certificate;
    bool trustsTestAuthority;
    bool accepted;
  };
  // Each refused row differs from the accepted first one in a single respect: the issuer, the
  // host, the validity period or what the client trusts. A failing row therefore points at one
  // particular check.
  const Case cases[] = {
      {"issued for this address by a trusted authority", authority.issue(), true, true},
      {"issued by an authority nobody trusts", stranger.issue(), true, false},
      {"issued for another host", authority.issue("DNS:elsewhere.test"), true, false},
      {"expired yesterday", authority.issue("IP:127.0.0.1", {-30, -1}), true, false},
      {"not valid before tomorrow", authority.issue("IP:127.0.0.1", {1, 30}), true, false},
      {"the test authority, which the app's own trust store lacks", authority.issue(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalTlsServer server(c.certificate, [](httplib::Server& s) { answer(s, "/p", "ok"); });
    QtHttp http(c.trustsTestAuthority ? trusting() : QtHttp::Options{});
    // The cookie stands for something that must not leak. Refusal has to come during the
    // handshake, before any header is sent, which is why the server's record must be empty for the
    // refused rows.
    HttpResponse response = fetch(http, {"GET", server.url("/p"), {{"Cookie", "zem_token=secret"}}});
    EXPECT_EQ(response.isError, !c.accepted) << response.errorText;
    if (c.accepted) {
      EXPECT_EQ(response.body, "ok");
    } else {
      EXPECT_FALSE(response.errorText.empty());
      EXPECT_TRUE(server.received().empty()) << "a request went to an unverified peer";
    }
  }
}

TEST_F(HttpsFixture, TheHeadersOnTheWireAreExactlyTheCallersPlusHostAndLength) {
  // The pattern matches any path and the handler echoes, so the later comparison of response and
  // request body also shows that the body arrived unaltered.
  LocalTlsServer server(authority.issue(), [](httplib::Server& s) { answer(s, ".*", std::nullopt); });
  std::string host = "host: 127.0.0.1:" + std::to_string(server.port());
  struct Case {
    std::string name, method;
    engine::Headers headers;
    std::string body;
    std::vector<std::string> wire;  // besides Host, lower-cased names
  };
  // The lists are exact, so a header that the HTTP library adds by itself, such as a default
  // Accept, Content-Type or Expect, fails the row. Lengths count bytes: {"a":1} is 7. In the last
  // row two spellings of one name are joined in the callers' order as "1, 2".
  const Case cases[] = {
      {"a GET without headers", "GET", {}, "", {}},
      {"the request client's GET",
       "GET",
       {{"Accept", "application/json"}, {"X-ZEM-Request", "1"}, {"Accept-Language", "de"},
        {"Cookie", "zem_token=t; zem_locale=de"}},
       "",
       {"accept-language: de", "accept: application/json", "cookie: zem_token=t; zem_locale=de", "x-zem-request: 1"}},
      {"a JSON POST",
       "POST",
       {{"Content-Type", "application/json"}, {"X-ZEM-Request", "1"}},
       "{\"a\":1}",
       {"content-length: 7", "content-type: application/json", "x-zem-request: 1"}},
      {"a large POST without a type asks for no continue", "POST", {}, std::string(4000, 'x'),
       {"content-length: 4000"}},
      {"an empty POST still says its length", "POST", {}, "", {"content-length: 0"}},
      {"a PUT", "PUT", {{"Content-Type", "text/plain"}}, "v", {"content-length: 1", "content-type: text/plain"}},
      {"a DELETE", "DELETE", {{"X-ZEM-Request", "1"}}, "", {"x-zem-request: 1"}},
      {"repeated names go out as one", "GET", {{"X-A", "1"}, {"x-a", "2"}}, "", {"x-a: 1, 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QtHttp http(trusting());
    // The server is shared by all rows and its record keeps growing, so the row looks for exactly
    // one new entry and reads the last.
    std::size_t before = server.received().size();
    HttpResponse response = fetch(http, {c.method, server.url("/wire?q=1"), c.headers, c.body});
    ASSERT_FALSE(response.isError) << response.errorText;
    auto received = server.received();
    ASSERT_EQ(received.size(), before + 1);
    const auto& sent = received.back();
    EXPECT_EQ(sent.method, c.method);
    // The query is not part of the recorded path: "/wire?q=1" arrives as "/wire".
    EXPECT_EQ(sent.path, "/wire");
    EXPECT_EQ(response.body, c.body);
    std::vector<std::string> wire;
    // The pair is taken by value so that the name can be lower-cased in place. The cast to
    // unsigned char matters because tolower is undefined for negative values.
    for (auto [name, value] : sent.headers) {
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
      wire.push_back(name + ": " + value);
    }
    std::vector<std::string> expected = c.wire;
    expected.push_back(host);
    // Sorting both sides makes the comparison independent of header order, while a missing, extra
    // or doubled header still shows.
    std::sort(wire.begin(), wire.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(wire, expected);
  }
}

TEST_F(HttpsFixture, RequestsToOneHostShareOneConnection) {
  LocalTlsServer server(authority.issue(), [](httplib::Server& s) {
    answer(s, "/p", "ok");
    s.Get("/a", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/b", 302); });
    s.Get("/b", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/c", 307); });
    answer(s, "/c", "end of the chain");
  });
  QtHttp http(trusting());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(fetch(http, {"GET", server.url("/p")}).body, "ok");

  // A redirect chain within the origin keeps the cookie and the connection.
  HttpResponse chain = fetch(http, {"GET", server.url("/a"), {{"Cookie", "zem_token=secret"}}});
  ASSERT_FALSE(chain.isError) << chain.errorText;
  EXPECT_EQ(chain.status, 200);
  EXPECT_EQ(chain.body, "end of the chain");
  auto received = server.received();
  // Five plain requests and the three hops of the chain, /a, /b and /c, make eight.
  ASSERT_EQ(received.size(), 8u);
  for (std::size_t i = 5; i < 8; ++i) {
    // Index 5 gives 'a', so "/a"; index 7 gives 'c', so "/c". This pins the order of the hops as
    // well as the cookie on each.
    EXPECT_EQ(received[i].path, std::string(1, static_cast<char>('a' + i - 5)).insert(0, "/"));
    EXPECT_EQ(engine::headerValue(received[i].headers, "cookie"), "zem_token=secret");
  }
  EXPECT_EQ(server.handshakes(), 1);
}

TEST_F(HttpsFixture, ANewConnectionToTheSameHostResumesTheTlsSession) {
  LocalTlsServer server(authority.issue(), [](httplib::Server& s) {
    s.set_keep_alive_max_count(1);  // every reply closes its connection
    answer(s, "/p", "ok");
  });
  QtHttp http(trusting());
  // The client lives outside the loop because the TLS session has to survive from one connection
  // to the next. Of the three handshakes the first is a full one and the other two resume, hence 3
  // and 2 below.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(fetch(http, {"GET", server.url("/p")}).body, "ok");
  EXPECT_EQ(server.handshakes(), 3);
  EXPECT_EQ(server.resumed(), 2);
}

TEST_F(HttpsFixture, TheTrustStoreIsReadOnceHoweverManyConnectionsAreMade) {
  std::string bundle = engine::qt::HttpWire::systemBundle();
  ASSERT_FALSE(bundle.empty());
  auto bundleSize = static_cast<std::int64_t>(std::filesystem::file_size(bundle));
  LocalTlsServer server(authority.issue(), [](httplib::Server& s) {
    s.set_keep_alive_max_count(1);  // every reply closes its connection
    answer(s, "/p", "ok");
  });
  // A directory of the system's store that holds the test authority beside the bundle.
  std::string directory = dir.filePath("authorities").toStdString();
  std::string lacking = dir.filePath("lacking").toStdString();
  std::filesystem::create_directory(directory);
  std::filesystem::create_directory(lacking);
  // The temporary stream is closed at the end of this statement, so the file is complete before a
  // client looks at it. OpenSSL finds certificates in a directory by a file name derived from the
  // subject's hash, so the name is not free to choose.
  std::ofstream(directory + "/" + authority.hashedName()) << authority.pem();
  struct Case {
    std::string name;
    QtHttp::Options options;
    bool accepted;
    // Handshakes the server completed during the row. Four fetches on connections that close after
    // each reply give 4; a client that refuses the certificate breaks off before completion, which
    // gives 0.
    int handshakes;
  };
  const Case cases[] = {
      {"the system's store, which refuses this peer every time", {}, false, 0},
      {"the system's store with the test authority added", {.addedCaPem = authority.pem()}, true, 4},
      {"the system's bundle, and its directory holding the test authority", {.storeDirectory = directory}, true, 4},
      {"a bundle and a directory that both lack it", {.storeBundle = bundle, .storeDirectory = lacking}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken before the client exists, so that reading the store during construction counts as
    // well.
    std::int64_t before = bytesRead();
    QtHttp http(c.options);
    int handshakes = server.handshakes();
    for (int i = 0; i < 4; ++i) {
      HttpResponse response = fetch(http, {"GET", server.url("/p")});
      EXPECT_EQ(response.isError, !c.accepted) << response.errorText;
    }
    // The limit allows one reading of the bundle plus other small reads, but not one per
    // connection. With a bundle of 200000 bytes the limit is 400000: one reading passes, four
    // would come to 800000 and fail.
    EXPECT_LT(bytesRead() - before, 2 * bundleSize);
    EXPECT_EQ(server.handshakes() - handshakes, c.handshakes);
  }
}

// Over one host or several at once, the connections of the first burst carry the later ones.
TEST_F(HttpsFixture, ABurstQueuesOnAFewConnectionsThatAreKeptForTheNextBurst) {
  constexpr int kPerOrigin = 30;
  for (int origins : {1, 3}) {
    SCOPED_TRACE(std::to_string(origins) + " origin(s)");
    std::vector<std::unique_ptr<LocalTlsServer>> servers;
    for (int i = 0; i < origins; ++i) {
      // Held by pointer because a LocalTlsServer can be neither copied nor moved, and its handler
      // keeps the object's address.
      servers.push_back(
          std::make_unique<LocalTlsServer>(authority.issue(), [](httplib::Server& s) { answer(s, "/p", "ok"); }));
    }
    auto handshakes = [&] {
      int sum = 0;
      for (const auto& server : servers) sum += server->handshakes();
      return sum;
    };
    QtHttp http(trusting());
    int opened = 0;
    for (int burst = 0; burst < 3; ++burst) {
      SCOPED_TRACE(burst);
      int answered = 0;
      // Interleaved, as a screen asks for its pictures and its data.
      for (int i = 0; i < kPerOrigin; ++i) {
        for (const auto& server : servers) {
          http.request({"GET", server->url("/p")}, [&](const HttpResponse& response) {
            EXPECT_EQ(response.body, "ok") << response.errorText;
            ++answered;
          });
        }
      }
      // All callbacks must have run before the next burst starts: with three origins that is 90
      // answers. Only then are the connections idle and free for reuse.
      ASSERT_TRUE(runUntil([&] { return answered == kPerOrigin * origins; }, 20000));
      if (burst == 0) {
        opened = handshakes();
        // Thirty requests per origin may open at most six connections each on average, so the rest
        // have to queue. For three origins the limit on the sum is 18.
        EXPECT_LE(opened, 6 * origins);
      } else {
        EXPECT_EQ(handshakes(), opened) << "a later burst opened connections of its own";
      }
    }
    // Three bursts of 30 make 90 per server, so no request was lost or sent twice.
    for (const auto& server : servers) EXPECT_EQ(server->received().size(), 3u * kPerOrigin);
  }
}

TEST_F(HttpsFixture, ARedirectFromHttpsToPlainHttpIsRefused) {
  LocalTlsServer server(authority.issue(), [](httplib::Server& s) {
    s.Get("/down", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("http://127.0.0.1:1/", 302); });
  });
  QtHttp http(trusting());
  HttpResponse response = fetch(http, {"GET", server.url("/down"), {{"Cookie", "zem_token=secret"}}});
  EXPECT_TRUE(response.isError);
  // The text is checked because an error alone proves little: a client that followed the redirect
  // and failed to connect would report one too.
  EXPECT_NE(response.errorText.find("refused redirect"), std::string::npos) << response.errorText;
}

TEST_F(HttpsFixture, AChunkedReplyArrivesWholeAsABodyAndAsAFile) {
  LocalTlsServer server(authority.issue(), [](httplib::Server& s) {
    s.Get("/chunked", [](const httplib::Request&, httplib::Response& r) {
      // Each write becomes a chunk of its own and there is no Content-Length, so the client learns
      // the end from the closing chunk that done() sends. The pieces join to {"a":[1,2]}.
      r.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
        for (const char* piece : {"{\"a\"", ":", "[1,2]", "}"}) sink.write(piece, std::strlen(piece));
        sink.done();
        return true;
      });
    });
  });
  QtHttp http(trusting());
  HttpResponse response = fetch(http, {"GET", server.url("/chunked")});
  ASSERT_FALSE(response.isError) << response.errorText;
  EXPECT_EQ(response.body, "{\"a\":[1,2]}");
  EXPECT_EQ(engine::headerValue(response.headers, "transfer-encoding"), "chunked");

  std::string target = dir.filePath("chunked.json").toStdString();
  HttpResponse done = download(http, {server.url("/chunked"), {}, target});
  ASSERT_FALSE(done.isError) << done.errorText;
  EXPECT_EQ(readFile(target), "{\"a\":[1,2]}");
}

TEST_F(HttpsFixture, AConnectionResetMidBodyFailsAndLeavesNoFile) {
  LocalTlsServer server(
      authority.issue(),
      [](httplib::Server& s) {
        s.Get("/cut", [](const httplib::Request&, httplib::Response& r) {
          // The reply announces 100 bytes and delivers 7. The first call has offset 0 and writes
          // "partial"; the next has offset 7 and returns false, so the client sees the connection
          // end with 93 bytes outstanding.
          r.set_content_provider(100, "application/octet-stream", [](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset > 0) return false;  // drops the connection, which the server resets
            sink.write("partial", 7);
            return true;
          });
        });
      },
      {.resetOnClose = true});
  QtHttp http(trusting());
  HttpResponse response = fetch(http, {"GET", server.url("/cut")});
  EXPECT_TRUE(response.isError);
  EXPECT_FALSE(response.errorText.empty());

  std::string target = dir.filePath("cut.bin").toStdString();
  HttpResponse done = download(http, {server.url("/cut"), {}, target});
  EXPECT_TRUE(done.isError);
  EXPECT_FALSE(std::filesystem::exists(target));
  // The failed download must leave neither the target nor the partial file beside it.
  EXPECT_FALSE(std::filesystem::exists(target + ".part"));
}

TEST_F(HttpsFixture, ProxiesComeFromTheEnvironment) {
  LocalTlsServer server(authority.issue(), [](httplib::Server& s) { answer(s, "/p", "ok"); });
  struct Case {
    std::string name;
    // The word "proxy" is replaced when the row runs, because the proxy's port is not known until
    // it listens.
    std::vector<std::pair<std::string, std::string>> variables;  // the proxy's address for "proxy"
    bool tunnelled;
  };
  const Case cases[] = {
      {"https_proxy", {{"https_proxy", "proxy"}}, true},
      {"HTTPS_PROXY", {{"HTTPS_PROXY", "proxy"}}, true},
      {"all_proxy", {{"all_proxy", "proxy"}}, true},
      {"ALL_PROXY", {{"ALL_PROXY", "proxy"}}, true},
      {"http_proxy is for plain http alone", {{"http_proxy", "proxy"}}, false},
      {"no_proxy names the host", {{"https_proxy", "proxy"}, {"no_proxy", "127.0.0.1"}}, false},
      {"NO_PROXY names the host", {{"https_proxy", "proxy"}, {"NO_PROXY", "127.0.0.1"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each row, so variables of one row do not reach the next. The client is built
    // after they are set and therefore sees them even if it reads them at construction.
    ProxyEnvironment environment;
    zem::test::LocalConnectProxy proxy;
    for (const auto& [name, value] : c.variables) environment.set(name, value == "proxy" ? proxy.url() : value);
    QtHttp http(trusting());
    HttpResponse response = fetch(http, {"GET", server.url("/p")});
    ASSERT_FALSE(response.isError) << response.errorText;
    EXPECT_EQ(response.body, "ok");
    std::vector<std::string> expected;
    if (c.tunnelled) expected.push_back("127.0.0.1:" + std::to_string(server.port()));
    // The body is "ok" with or without a proxy, so the tunnel list is what tells the two routes
    // apart: one entry for a tunnelled row, none for a direct one.
    EXPECT_EQ(proxy.tunnels(), expected);
  }
}

}  // namespace
