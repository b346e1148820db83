#pragma once
// The app's callback that the stand-in's signed-in page hands the browser (its refresh), read as
// the tests that play the browser need it.
#include <httplib.h>

#include <optional>
#include <regex>
#include <string>

namespace zem::stand_in::testing {

struct Callback {
  std::string code, state;
};

inline std::optional<Callback> callbackOnPage(const httplib::Result& reply) {
  std::smatch match;
  std::string body = reply && reply->status == 200 ? reply->body : "";
  if (!std::regex_search(body, match,
                         std::regex(R"re(content="0;url=zembrik-trainer://auth\?code=([A-Za-z0-9_-]+)&amp;state=(\w+)")re"))) {
    return std::nullopt;
  }
  return Callback{match[1], match[2]};
}

}  // namespace zem::stand_in::testing
