#include "src/features/app_update/controller.hpp"

namespace zem::features::app_update::controller {

Controller::Controller(Options options) : options_(std::move(options)) {}

void Controller::startStartupCheck() {}

void Controller::dismiss() {}

void Controller::onSystem(const engine::Event&) {}

void Controller::destroy() { options_ = {}; }

}  // namespace zem::features::app_update::controller
