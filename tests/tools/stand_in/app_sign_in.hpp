#pragma once
// Signing the app's request client in to a stand-in running in the test's process, over the
// Qt backend: the browser's part on the stand-in's page, then the app's exchange of the code.
#include <gtest/gtest.h>
#include <httplib.h>

#include <optional>
#include <string>

#include "src/net/http_client.hpp"
#include "tests/engine/qt/qt_fixture.hpp"
#include "tests/support/local_client.hpp"
#include "tests/tools/stand_in/signed_in_page.hpp"

namespace zem::stand_in::testing {

inline void signInApp(int port, const std::string& login) {
  static constexpr const char* state = "ABCDEFGHIJKLMNOPQRSTUVWXABCDEFGHIJKLMNOPQRSTUVWX";
  zem::testing::LocalClient browser("127.0.0.1", port);
  auto page = browser.Post("/mobile_auth.php?action=start",
                           "login=" + httplib::detail::encode_query_param(login) +
                               "&password=zembrik-demo&app=trainer&state=" + state,
                           "application/x-www-form-urlencoded");
  auto callback = callbackOnPage(page);
  ASSERT_TRUE(callback) << (page ? page->body : "no reply");
  std::optional<net::RequestResult> exchanged;
  net::http_client::request("http://127.0.0.1:" + std::to_string(port), "/mobile_auth.php?action=exchange", "POST",
                            Json{{"app", "trainer"}, {"code", callback->code}, {"state", state}},
                            [&](net::RequestResult result) { exchanged = std::move(result); });
  ASSERT_TRUE(zem::test::runUntil([&] { return exchanged.has_value(); }));
  ASSERT_TRUE(exchanged->ok) << exchanged->code;
}

}  // namespace zem::stand_in::testing
