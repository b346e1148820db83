#pragma once
// What the training services send their requests through: the plain request client, or the
// trainer transport that adds the coached athlete's cookie. Both answer every call exactly once
// with one request result.
#include <memory>
#include <optional>
#include <string>

#include "engine/json.hpp"
#include "engine/services.hpp"
#include "src/net/http_client.hpp"

namespace zem::domains::training::request_client {

using net::RequestResult;
using net::http_client::Callback;
using net::http_client::RequestOptions;

class RequestClient {
 public:
  virtual ~RequestClient() = default;
  // A JSON body when `body` is given; `method` empty means "GET".
  virtual engine::RequestId request(const std::string& baseUrl, const std::string& path, const std::string& method,
                                    const std::optional<Json>& body, Callback callback,
                                    const RequestOptions& options = {}) = 0;
  virtual engine::RequestId requestForm(const std::string& baseUrl, const std::string& path, const Json& fields,
                                        Callback callback, const RequestOptions& options = {}) = 0;
};

using RequestClientPtr = std::shared_ptr<RequestClient>;

// The request client of the app, with no cookies of its own beyond the session's.
RequestClientPtr plain();

}  // namespace zem::domains::training::request_client
