#include "src/features/reminders/controller.hpp"

namespace zem::features::reminders::controller {

Controller::Controller(Options options) : options_(std::move(options)) {}

void Controller::start() { started_ = true; }

void Controller::refresh(bool) {}

void Controller::closeModal() {}

void Controller::onSystem(const engine::Event&) {}

void Controller::destroy() { options_ = {}; }

}  // namespace zem::features::reminders::controller
