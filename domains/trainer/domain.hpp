#pragma once
// The trainer domain: the coach console in the composition's trainer slot. It serves the route
// `console` from one console controller and hands the screen the actions that open an athlete's
// week, charts, diary, profile or chat through the composition.
#include <memory>

#include "domains/trainer/console_actions.hpp"
#include "domains/trainer/console_controller.hpp"
#include "domains/trainer/domain_slots.hpp"
#include "src/core/app_context.hpp"

namespace zem::domains::trainer::domain {

struct TrainerDomain : features::shell::domain::Domain {
  console_controller::ConsoleControllerPtr state;
  // A fresh actions record, as each drawing hands the screen.
  std::function<console_actions::Actions()> actions;
};

// The context must outlive the domain. The request client defaults to the plain one.
std::shared_ptr<TrainerDomain> create(const core::app_context::AppContextPtr& context,
                                      training::request_client::RequestClientPtr client = nullptr);

// The factory the composition's trainer slot takes.
domain_slots::TrainerSlotPtr slot(const core::app_context::AppContextPtr& context);

}  // namespace zem::domains::trainer::domain
