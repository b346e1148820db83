#pragma once
// The members directory's list state and its loads. The directory itself is not built yet:
// every load answers at once with an empty list.
#include <functional>
#include <memory>
#include <string>

#include "engine/json.hpp"
#include "src/net/request_result.hpp"

namespace zem::features::members::controller {

// One record for the shell's whole life; the screen and the controller keep references to it.
struct State {
  std::string status = "idle";  // idle, loading, ready, error
  Json items = Json::array();
  Json legend = Json::array();
};

class Controller {
 public:
  explicit Controller(std::shared_ptr<State> state);
  // Calls back exactly once.
  void load(std::function<void(const net::RequestResult&)> done);
  const std::shared_ptr<State>& state() const { return state_; }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace zem::features::members::controller
