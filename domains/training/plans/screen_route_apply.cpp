// The plans route's applies that add a plan from the ready templates or the smart week.
#include "domains/training/exercises/dialog_panel.hpp"
#include "domains/training/plans/screen_route.hpp"
#include "domains/training/week/screen_route.hpp"
#include "i18n/runtime/message_lookup.hpp"

namespace zem::domains::training::plans::screen_route {

void PlansRoute::applyNewPlan(const std::string& mode, const std::string& caption, bool makeCurrent,
                              std::function<void()> close) {
  const bool firstPlan = options_.noPlan && options_.noPlan();
  std::weak_ptr<PlansRoute> weak = weak_from_this();
  // A sign-out or a subject switch in between: the answer belongs to someone no longer shown.
  auto answer = [weak, resets = resets_, mode, firstPlan, close = std::move(close)](const net::RequestResult& result) {
    auto self = weak.lock();
    if (!self || self->resets_ != resets) return;
    if (!result.ok) {
      exercises::dialog_panel::alert(webT("plans.page_title"), week::screen_route::failureText(result),
                                     webT("plans.common.ok"));
      return;
    }
    if (close) close();
    if (firstPlan) {
      self->section = mode;
      if (self->options_.navigate) self->options_.navigate("week", "first_plan_created", true);
      return;
    }
    self->section = "current";
    self->redraw();
  };
  if (mode == "smart") plans_->applySmart(caption, makeCurrent, std::move(answer));
  else plans_->apply(caption, makeCurrent, std::move(answer));
}

}  // namespace zem::domains::training::plans::screen_route
