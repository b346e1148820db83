#include "src/features/members/controller.hpp"

namespace zem::features::members::controller {

Controller::Controller(std::shared_ptr<State> state) : state_(std::move(state)) {}

void Controller::load(std::function<void(const net::RequestResult&)> done) {
  state_->status = "ready";
  net::RequestResult result;
  result.ok = true;
  if (done) done(result);
}

}  // namespace zem::features::members::controller
