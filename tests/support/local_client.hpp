#pragma once
// An HTTP client of a server the test runs on this machine (the stand-in), for tests that are not
// about time-outs. It waits for a reply as long as a loaded machine under the sanitizers may take,
// where the library's own five seconds cut a slow reply off, and a request that gets no reply
// fails the test where it was sent instead of letting the test read a reply that is not there.
// Code that handles a missing reply itself (a relay of the app's requests) takes it as the plain
// client it derives from, whose calls answer an empty result as before.
#include <httplib.h>

#include <stdexcept>
#include <string>

namespace zem::testing {

class LocalClient : public httplib::Client {
 public:
  // Far above any reply's time on the busiest run; CTest's limit stops a test long before.
  static constexpr int replyWaitSeconds = 120;

  LocalClient(const std::string& host, int port) : httplib::Client(host, port) { waitPatiently(); }
  explicit LocalClient(const std::string& schemeHostPort) : httplib::Client(schemeHostPort) { waitPatiently(); }

  httplib::Result Get(const std::string& path, const httplib::Headers& headers = {}) {
    return replied("GET", path, httplib::Client::Get(path, headers));
  }
  httplib::Result Post(const std::string& path, const std::string& body, const std::string& type) {
    return replied("POST", path, httplib::Client::Post(path, body, type));
  }
  httplib::Result Post(const std::string& path, const httplib::Headers& headers, const std::string& body,
                       const std::string& type) {
    return replied("POST", path, httplib::Client::Post(path, headers, body, type));
  }
  httplib::Result Post(const std::string& path, const httplib::Headers& headers,
                       const httplib::MultipartFormDataItems& parts) {
    return replied("POST", path, httplib::Client::Post(path, headers, parts));
  }

 private:
  void waitPatiently() {
    set_connection_timeout(replyWaitSeconds);
    set_read_timeout(replyWaitSeconds);
    set_write_timeout(replyWaitSeconds);
  }

  // GoogleTest reports an exception out of a test as that test's failure and runs no more of it.
  static httplib::Result replied(const char* method, const std::string& path, httplib::Result result) {
    if (!result) {
      throw std::runtime_error(std::string("no reply to ") + method + " " + path + ": " +
                               httplib::to_string(result.error()));
    }
    return result;
  }
};

}  // namespace zem::testing
