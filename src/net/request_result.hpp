#pragma once
// The one record every call of the request client ends in.
#include <optional>
#include <string>

#include "engine/json.hpp"
#include "engine/services.hpp"

namespace zem::net {

struct RequestResult {
  bool ok = false;
  int status = 0;
  std::optional<Json> data;  // the decoded reply; none for an empty, non-JSON or null body
  std::string code;          // read it only when ok is false
  Json message;              // the reply's `error`, else the raw reply text
  bool cached = false;       // a load answered from what was already there, without a request
};

namespace request_result {

RequestResult fromResponse(const engine::HttpResponse& response);
// A call answered without a reply: status 0, the code as code and message.
RequestResult refused(const std::string& code);
// A load answered from what is already there, as a reply saying so would answer it.
RequestResult answeredFromCache();

}  // namespace request_result

}  // namespace zem::net
