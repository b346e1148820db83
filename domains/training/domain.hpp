#pragma once
// The one object through which the trainer composition reaches training: it owns the trainer
// transport, the rest timer, the weights, plans and week controllers and the leave guard, loads the
// training reference before any route, and answers every shell operation for its six routes
// (`week`, `plans`, `exercises`, `weights`, `strength_results`, `graphs`). A route without a screen
// of its own shows the placeholder card under its navigation title.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "domains/trainer/domain_slots.hpp"
#include "domains/training/exercises/screen_route.hpp"
#include "domains/training/graphs/screen_route.hpp"
#include "domains/training/leave_guard.hpp"
#include "domains/training/plans/controller.hpp"
#include "domains/training/plans/screen_route.hpp"
#include "domains/training/rest_timer/controller.hpp"
#include "domains/training/strength_results/screen_route.hpp"
#include "domains/training/trainer_transport.hpp"
#include "domains/training/week/controller.hpp"
#include "domains/training/week/screen_route.hpp"
#include "domains/training/weights/screen_route.hpp"
#include "src/core/app_context.hpp"

namespace zem::domains::training::domain {

namespace shell = features::shell::domain;

struct Options {
  request_client::RequestClientPtr client;  // under the trainer transport; the plain client when none
  rest_timer::controller::Options restTimer;
  std::optional<week::draft_store::DraftStore> draftStore;
  // The leave confirmation; the native alert when none.
  leave_guard::Confirm confirmLeave;
};

// An editor of another screen that holds unsaved edits; the leave guard asks before they go.
struct Editor {
  std::function<bool()> dirty;
  std::function<void()> discard;
};

class Domain : public trainer::domain_slots::TrainingSlot, public std::enable_shared_from_this<Domain> {
 public:
  // The context must outlive the domain.
  static std::shared_ptr<Domain> create(const core::app_context::AppContextPtr& context, Options options = {});

  strength_results::Mode resultsMode = strength_results::Mode::yours;

  // The plans section through the leave guard; raises "invalid plans section" for another one.
  void selectSection(const std::string& wanted) { plansRoute_->selectSection(wanted); }
  void setEditor(std::optional<Editor> editor) { editor_ = std::move(editor); }

  // For tests and the routes' flows.
  week::controller::Controller& week() { return *week_; }
  week::screen_route::WeekRoute& weekRoute() { return *weekRoute_; }
  rest_timer::controller::Controller& restTimer() { return *timer_; }
  plans::controller::Controller& plans() { return *plans_; }
  plans::screen_route::PlansRoute& plansRoute() { return *plansRoute_; }
  weights::controller::Controller& weights() { return *weights_; }
  weights::screen_route::WeightsRoute& weightsRoute() { return *weightsRoute_; }
  strength_results::screen_route::ResultsRoute& results() { return *results_; }
  trainer_transport::TrainerTransport& transport() { return *transport_; }
  leave_guard::LeaveGuard& leaveGuard() { return *guard_; }
  exercises::screen_route::ExercisesRoute& exercisesRoute() { return *exercisesRoute_; }
  graphs::screen_route::GraphsRoute& graphsRoute() { return *graphsRoute_; }

 private:
  Domain(const core::app_context::AppContextPtr& context, Options options);
  void wire();
  void wireDrawing();
  // The `plans` and `weights` routes (domain_plans.cpp).
  void wirePlansAndWeights();
  void wireExercises();  // domain_exercises.cpp
  void wireGraphs();     // domain_graphs.cpp
  void redraw() const;
  void prepareReferenceThen(std::function<void(const shell::LoadResult&)> next);
  void loadRoute(const std::string& route, shell::LoadCallback done);
  bool isDirty() const;
  std::function<void()> confirmLeave(leave_guard::Done done) const;
  std::string placeholderTitle(const std::string& route) const;
  void resetAll();
  void destroyAll();

  core::app_context::AppContext& context_;
  trainer_transport::TrainerTransportPtr transport_;
  std::unique_ptr<rest_timer::controller::Controller> timer_;
  weights::controller::ControllerPtr weights_;
  plans::controller::ControllerPtr plans_;
  plans::screen_route::PlansRoutePtr plansRoute_;
  weights::screen_route::WeightsRoutePtr weightsRoute_;
  week::controller::ControllerPtr week_;
  week::screen_route::WeekRoutePtr weekRoute_;
  exercises::screen_route::ExercisesRoutePtr exercisesRoute_;
  graphs::screen_route::GraphsRoutePtr graphsRoute_;
  strength_results::screen_route::ResultsRoutePtr results_;
  std::unique_ptr<leave_guard::LeaveGuard> guard_;
  leave_guard::Confirm confirm_;

  std::optional<trainer::domain_slots::AttachContext> attached_;
  std::optional<Editor> editor_;
};

using DomainPtr = std::shared_ptr<Domain>;

// The training slot's factory for the composition.
trainer::domain_slots::TrainingSlotPtr slot(const core::app_context::AppContextPtr& context);

}  // namespace zem::domains::training::domain
