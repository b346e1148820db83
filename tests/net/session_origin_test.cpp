/*
 * Pins which URLs may carry session cookies: HTTPS to any host, and plain HTTP only to the machine
 * itself.
 */
#include "src/net/session_origin.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SessionOrigin, OnlyHttpsOrLoopbackHttpCarriesTheSession) {
  struct Case {
    const char* url;
    bool allowed;
  };
  for (const auto& [url, allowed] : std::vector<Case>{
           {"https://zembrik.example/mobile_auth.php", true},
           {"HTTPS://zembrik.example", true},
           {"http://127.0.0.1:8080/cget.php", true},
           {"http://127.10.20.30/x", true},
           {"http://localhost:8080", true},
           {"http://LOCALHOST/p", true},
           {"http://[::1]:9000/p", true},
           {"http://user@127.0.0.1/p", true},
           {"http://zembrik.example/p", false},
           {"http://127.0.0.1.attacker.example/p", false},
           {"http://localhost.attacker.example/p", false},
           {"http://attacker.example/?h=127.0.0.1", false},
           {"http://127.0.0.1@attacker.example/p", false},
           {"http://128.0.0.1/p", false},
           {"http://127.0.0/p", false},
           {"http://127.0.0.256/p", false},
           {"http://0127.0.0.1/p", false},
           {"http://[::2]/p", false},
           {"ftp://127.0.0.1/p", false},
           {"/relative/path", false},
           {"", false},
       }) {
    EXPECT_EQ(zem::net::session_origin::maySendSession(url), allowed) << url;
  }
}

}  // namespace
