#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

#include "engine/qt/qt_app.hpp"
#include "src/net/http_client.hpp"
#include "src/net/session_store.hpp"
#include "tests/engine/qt/local_http_server.hpp"
#include "tests/engine/qt/qt_fixture.hpp"

namespace {

using zem::net::RequestResult;
using Json = nlohmann::ordered_json;
using zem::test::LocalHttpServer;
using zem::test::ReceivedRequest;

// A German desktop, set before any Qt object exists: what the desktop prefers must not reach
// the service, which answers in the language the request client names.
struct GermanDesktop {
  GermanDesktop() {
    qputenv("LANG", "de_DE.UTF-8");
    qputenv("LC_ALL", "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }
};

struct WireFixture : GermanDesktop, zem::test::WithQtApplication, ::testing::Test {
  WireFixture() : app(argc, nullptr, options()) { zem::net::session_store::reset(); }
  ~WireFixture() override { zem::net::session_store::reset(); }
  engine::qt::QtAppOptions options() {
    engine::qt::QtAppOptions o;
    o.documentsDir = documents.path().toStdString();
    return o;
  }
  // Sends through the request client and answers what the server received.
  ReceivedRequest sent(const std::string& path, const std::string& method, const std::optional<Json>& body) {
    std::optional<RequestResult> result;
    zem::net::http_client::request(server.url(""), path, method, body, [&](RequestResult r) { result = std::move(r); });
    EXPECT_TRUE(zem::test::runUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result && result->ok) << path;
    if (server.received().empty()) {
      ADD_FAILURE() << "the server received nothing for " << path;
      return {};
    }
    return server.received().back();
  }
  static std::vector<std::string> names(const ReceivedRequest& request) {
    std::vector<std::string> names;
    for (const auto& [name, value] : request.headers) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
  }

  QTemporaryDir documents;
  int argc = 0;
  engine::qt::QtApp app;
  LocalHttpServer server;
};

TEST_F(WireFixture, OnlyTheRequestClientsHeadersGoOut) {
  ASSERT_EQ(QLocale::system().name(), "de_DE") << "the test needs the German desktop";
  server.on("/plain.php", zem::test::reply(200, "{}"));
  server.on("/ru.php", zem::test::reply(200, "{}"));

  // No language derived: no Accept-Language at all, and nothing else of the platform's own.
  ReceivedRequest plain = sent("/plain.php", "GET", std::nullopt);
  EXPECT_FALSE(plain.has("accept-language")) << plain.header("accept-language");
  EXPECT_EQ(names(plain), (std::vector<std::string>{"accept", "host", "x-zem-request"}));

  // A derived language is the only one named.
  ReceivedRequest ru = sent("/ru.php", "POST", Json{{"locale", "ru-RU"}});
  EXPECT_EQ(ru.header("accept-language"), "ru");
  EXPECT_EQ(ru.header("cookie"), "zem_locale=ru");
  EXPECT_EQ(names(ru), (std::vector<std::string>{"accept", "accept-language", "content-length", "content-type", "cookie",
                                                 "host", "x-zem-request"}));
}

}  // namespace
