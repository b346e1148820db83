/*
 * Passes each training request on unchanged to the app's HTTP client through an adapter without
 * state, and gives every caller the same shared instance of it.
 */
#include "domains/training/request_client.hpp"

namespace zem::domains::training::request_client {

namespace {

class PlainClient : public RequestClient {
 public:
  engine::RequestId request(const std::string& baseUrl, const std::string& path, const std::string& method,
                            const std::optional<Json>& body, Callback callback,
                            const RequestOptions& options = {}) override {
    return net::http_client::request(baseUrl, path, method, body, std::move(callback), options);
  }
  engine::RequestId requestForm(const std::string& baseUrl, const std::string& path, const Json& fields,
                                Callback callback, const RequestOptions& options = {}) override {
    return net::http_client::requestForm(baseUrl, path, fields, std::move(callback), options);
  }
};

}  // namespace

RequestClientPtr plain() {
  // Built by the first call and kept until the program ends; a local static is initialised once
  // even when threads arrive together.
  static const RequestClientPtr client = std::make_shared<PlainClient>();
  return client;
}

}  // namespace zem::domains::training::request_client
