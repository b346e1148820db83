#pragma once
// Stand-ins for the composition's domains until the coach console and the training screens sit
// in their slots: each route shows the placeholder card under its own
// title, loads nothing of its own and answers what the composition asks of its slot. The
// training stand-in still loads the training reference, as every training route will.
#include "domains/trainer/domain_slots.hpp"
#include "src/core/app_context.hpp"

namespace zem::apps::trainer::placeholder_slots {

namespace domain_slots = domains::trainer::domain_slots;

domain_slots::TrainerSlotPtr trainer(const core::app_context::AppContextPtr& context);
domain_slots::TrainingSlotPtr training(const core::app_context::AppContextPtr& context);

}  // namespace zem::apps::trainer::placeholder_slots
