#pragma once
// Relays what the app sent over the headless backend's scripted HTTP to a stand-in running in the
// test's process, byte for byte, and hands its replies back, until nothing waits any more.
#include <httplib.h>

#include <algorithm>
#include <string>

#include "engine/headless/headless_runtime.hpp"

namespace zem::stand_in::testing {

inline void relay(engine::headless::HeadlessRuntime& headless, httplib::Client& client, const std::string& baseUrl) {
  auto& http = headless.http();
  for (auto pending = http.pending(); !pending.empty(); pending = http.pending()) {
    for (auto id : pending) {
      const auto& sent = *std::find_if(http.requests().begin(), http.requests().end(),
                                       [&](const auto& request) { return request.id == id; });
      std::string path = sent.url.substr(baseUrl.size());
      httplib::Headers headers;
      std::string type;
      for (const auto& [name, value] : sent.headers) {
        if (name == "Content-Type") type = value;
        else headers.emplace(name, value);
      }
      auto reply = sent.method == "GET" ? client.Get(path, headers) : client.Post(path, headers, sent.body, type);
      engine::headless::ScriptedReply answer;
      answer.status = reply ? reply->status : 0;
      answer.body = reply ? reply->body : "";
      answer.transportError = !reply;
      http.answer(id, answer);
    }
    headless.flush();
  }
}

}  // namespace zem::stand_in::testing
