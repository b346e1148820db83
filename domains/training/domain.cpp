/*
 * Assembles the training screens into one shell domain: it holds the controllers for week, plans,
 * weights and rest timer, the per-route drawing objects and the guard that asks before unsaved
 * work is left. create builds the object and then fills its function members, through which the
 * shell makes its calls. Loading a route first loads the exercise reference and then the route's
 * own data; drawing calls are passed on by route name. Redraws and navigation go back through the
 * stored attach context, which is empty until attach runs.
 */
#include "domains/training/domain.hpp"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "domains/training/exercises/muscle_map.hpp"
#include "domains/training/plans/service.hpp"
#include "domains/training/reference_store.hpp"
#include "domains/training/rest_timer/screen.hpp"
#include "domains/training/week/service.hpp"
#include "domains/training/weights/service.hpp"
#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/local_settings.hpp"
#include "src/navigation/router.hpp"
#include "src/features/shell/placeholder_screen.hpp"
#include "src/ui/controls/input_modal.hpp"

namespace zem::domains::training::domain {

namespace {

constexpr double otherRouteHeight = 240;

}  // namespace

std::shared_ptr<Domain> Domain::create(const core::app_context::AppContextPtr& context, Options options) {
  auto domain = std::shared_ptr<Domain>(new Domain(context, std::move(options)));
  // The wiring takes weak_from_this(), which is empty inside the constructor, so it runs here once
  // the shared_ptr exists.
  domain->wire();
  domain->wireDrawing();
  domain->wireExercises();
  domain->wireGraphs();
  return domain;
}

trainer::domain_slots::TrainingSlotPtr slot(const core::app_context::AppContextPtr& context) {
  return Domain::create(context);
}

// The week, weights and plans services get the same transport_, so one setSubject and one
// access-changed hook cover all three. Members are initialised in the order the class declares
// them, so transport_ has to be declared before weights_ and plans_.
Domain::Domain(const core::app_context::AppContextPtr& context, Options options)
    : context_(*context),
      transport_(trainer_transport::create(options.client ? options.client : request_client::plain())),
      timer_(std::make_unique<rest_timer::controller::Controller>(context_, std::move(options.restTimer))),
      weights_(weights::controller::Controller::create(weights::service::create(context_, transport_))),
      plans_(plans::controller::create(plans::service::create(context_, transport_))),
      confirm_(std::move(options.confirmLeave)) {
  week::controller::Options weekOptions;
  weekOptions.trainingIndex = context_.settings ? context_.settings->get("trainingWeekSelection") : Json(1);
  weekOptions.draftStore = std::move(options.draftStore);
  weekOptions.session = context_.session;
  core::app_context::AppContext* owner = &context_;
  weekOptions.onActivity = [owner] {
    if (owner->refreshReminders) owner->refreshReminders();
  };
  // The session is gone: the shell signs in again, and the unsent sets wait in the draft.
  weekOptions.onUnauthorized = [this](const std::string& code) {
    // Uses `this` because no weak pointer can be taken in the constructor yet. attached_ is tested
    // when the code arrives, since it is still empty while the callback is being made.
    if (attached_ && attached_->onUnauthorized) attached_->onUnauthorized(code);
  };
  week_ = week::controller::Controller::create(week::service::create(context_, transport_), std::move(weekOptions));
}

void Domain::redraw() const {
  if (attached_ && attached_->invalidate) attached_->invalidate();
}

// The editor is optional and its dirty hook may be unset; in either case the answer rests on the
// plans alone.
bool Domain::isDirty() const { return (editor_ && editor_->dirty && editor_->dirty()) || plans_->dirty; }

// The default question when no confirmLeave option was given. Button 0 is discard and answers
// true; another index answers false, so the user stays. The returned function withdraws the alert.
std::function<void()> Domain::confirmLeave(leave_guard::Done done) const {
  auto& native = engine::runtime().native();
  const auto alert = native.showAlert(webT("plans.leave_modal.title"), mobileT("common.training_leave_message"),
                                      {mobileT("common.training_leave_discard"), mobileT("common.training_leave_stay")},
                                      [done = std::move(done)](int button) { done(button == 0); });
  return [&native, alert] { native.cancelAlert(alert); };
}

// Loads the shared reference and passes its result through the muscle map before next sees it. The
// callback holds the store weakly, so a waiting load does not keep the store alive by itself; if
// it is gone, the muscle map is given null for the data.
void Domain::prepareReferenceThen(std::function<void(const shell::LoadResult&)> next) {
  auto store = reference_store::get(&context_);
  std::weak_ptr<reference_store::ReferenceStore> weakStore = store;
  store->load([weakStore, next = std::move(next)](const net::RequestResult& result) {
    auto current = weakStore.lock();
    next(shell::fromRequest(exercises::muscle_map::adoptReference(result, current ? current->peek() : nullptr)));
  });
}

void Domain::loadRoute(const std::string& route, shell::LoadCallback done) {
  std::weak_ptr<Domain> weak = weak_from_this();
  prepareReferenceThen([weak, route, done = std::move(done)](const shell::LoadResult& reference) {
    auto self = weak.lock();
    // A failed reference ends the load here, so a route does not load without it. If the domain is
    // gone, done still gets the reference's result and is not left waiting.
    if (!reference.ok || !self) return done(reference);
    if (route == strength_results::screen_route::route) return self->results_->prepare(done);
    if (route == "exercises") return self->exercisesRoute_->load(std::move(done));
    auto answer = [done](const net::RequestResult& result) { done(shell::fromRequest(result)); };
    if (route == "week") return self->week_->prepare(answer);
    if (route == "plans") return self->plansRoute_->load(answer);
    if (route == "weights") return self->weights_->prepare(answer);
    if (route == graphs::screen_route::route) return self->graphsRoute_->load(std::move(done));
    // Routes with no data of their own are ready as soon as the reference is.
    shell::LoadResult loaded;
    loaded.ok = true;
    done(loaded);
  });
}

std::string Domain::placeholderTitle(const std::string& route) const {
  // The router knows app routes; the domain route drawn is the one it currently shows.
  std::optional<Json> record;
  if (context_.navigation) {
    record = context_.navigation->route(route);
    if (!record) record = context_.navigation->currentRoute();
  }
  if (!record || !record->contains("title") || !(*record)["title"].is_object()) return route;
  const Json& title = (*record)["title"];
  if (!title.contains("key") || !title["key"].is_string()) return route;
  const std::string key = title["key"];
  return title.value("kind", "") == "web" ? webT(key) : mobileT(key);
}

void Domain::wire() {
  std::weak_ptr<Domain> weak = weak_from_this();
  // Wraps a member's body so that the domain is locked first. These closures are stored in the
  // domain itself, and a strong capture would keep it alive for good. When it is gone, a void call
  // does nothing and others return an empty value: canRefresh gives false, scrollOptions gives
  // nullopt.
  auto with = [weak](auto fn) {
    return [weak, fn](auto&&... args) {
      if (auto self = weak.lock()) return fn(*self, std::forward<decltype(args)>(args)...);
      using Result = decltype(fn(std::declval<Domain&>(), std::forward<decltype(args)>(args)...));
      if constexpr (!std::is_void_v<Result>) return Result{};
    };
  };
  auto redraw = [weak] {
    if (auto self = weak.lock()) self->redraw();
  };
  week_->setInvalidate(redraw);
  timer_->setInvalidate(redraw);
  transport_->setAccessChanged([weak](const std::string& code) {
    auto self = weak.lock();
    if (self && self->attached_ && self->attached_->onTrainerAccessChanged) self->attached_->onTrainerAccessChanged(code);
  });

  guard_ = std::make_unique<leave_guard::LeaveGuard>(leave_guard::Options{
      .isDirty = [weak] { auto self = weak.lock(); return self && self->isDirty(); },
      .discard =
          [weak] {
            auto self = weak.lock();
            if (!self) return true;
            // The editor and the plans hold unsaved work separately, matching the two halves of
            // isDirty; dropping just one could leave the domain dirty after a discard.
            if (self->editor_ && self->editor_->discard) self->editor_->discard();
            if (self->plans_->dirty) self->plans_->discard();
            return true;
          },
      .confirm = [weak](leave_guard::Done done, const leave_guard::Intent& intent) -> std::function<void()> {
        auto self = weak.lock();
        if (!self) return nullptr;
        if (self->confirm_) return self->confirm_(std::move(done), intent);
        return self->confirmLeave(std::move(done));
      }});

  weekRoute_ = week::screen_route::WeekRoute::create(
      week_, {.settings = context_.settings,
              .invalidate = redraw,
              .navigate =
                  [weak](const std::string& route, const std::string& reason) {
                    auto self = weak.lock();
                    if (self && self->attached_ && self->attached_->navigate) self->attached_->navigate(route, reason, false);
                  }});
  wirePlansAndWeights();
  results_ = strength_results::screen_route::ResultsRoute::create(
      context_, resultsMode,
      {redraw, [weak](const std::string& route, const std::string& reason, bool replace) {
         auto self = weak.lock();
         if (self && self->attached_ && self->attached_->navigate) self->attached_->navigate(route, reason, replace);
       }});

  attach = with([](Domain& self, const shell::AttachContext& context) {
    // The context is copied, so the domain does not depend on the caller's object. A plain shell
    // context is widened into the trainer form by assigning its base part; the extra hooks stay
    // empty and are skipped where they are tested.
    if (const auto* extended = trainer::domain_slots::extras(context)) self.attached_ = *extended;
    else {
      trainer::domain_slots::AttachContext plain;
      static_cast<shell::AttachContext&>(plain) = context;
      self.attached_ = std::move(plain);
    }
  });
  prepareReference = with([](Domain& self, shell::LoadCallback done) { self.prepareReferenceThen(std::move(done)); });
  prepare = with([](Domain& self, shell::LoadCallback done) { self.loadRoute("week", std::move(done)); });
  prepareRoute = with([](Domain& self, const std::string& route, shell::LoadCallback done) {
    self.loadRoute(route, std::move(done));
  });
  // Copies the function just assigned, so it has to follow prepareRoute. A refresh takes the same
  // path as the first opening.
  refreshRoute = prepareRoute;
  canRefresh = with([](Domain& self, const std::string& route) {
    // The week and exercises routes refuse a refresh outright; elsewhere unsaved edits block it,
    // so a reload does not run over them.
    return route != "week" && route != "exercises" && !self.isDirty();
  });
  scrollOptions = with([](Domain& self, const std::string& route) -> std::optional<shell::ScrollOptions> {
    if (route == "week") return self.weekRoute_->scrollOptions();
    if (route == "exercises") return self.exercisesRoute_->scrollOptions();
    if (route == graphs::screen_route::route) return self.graphsRoute_->scrollOptions();
    if (route == "plans") return self.plansRoute_->scrollOptions();
    return std::nullopt;
  });
  requestLeave = with([](Domain& self, const shell::LeaveIntent& intent, std::function<void()> proceed) {
    return self.guard_->request(intent, std::move(proceed));
  });
  dismissLeave = with([](Domain& self) { return self.guard_->back(); });
  setVisible = with([](Domain& self, bool visible) {
    self.week_->setVisible(visible);
    self.timer_->setAppActive(visible);
  });
  onSystem = with([](Domain& self, const engine::Event& event) {
    // Suspending or leaving the app hides the week, and resuming or starting shows it again. The
    // timer's active state is not touched here, unlike in setVisible.
    if (event.type == "applicationSuspend" || event.type == "applicationExit") self.week_->setVisible(false);
    else if (event.type == "applicationResume" || event.type == "applicationStart") self.week_->setVisible(true);
  });
  openRestTimerTarget = with([](Domain& self) {
    // The flag is set before the redraw so that the next drawing of the week finds it.
    self.weekRoute_->timerLaunch = true;
    self.redraw();
  });
  setSubject = with([](Domain& self, const Json& subject) {
    // The plans controller is told as well as the transport; changing one without the other would
    // let them disagree about whose data is open.
    self.transport_->setSubject(subject);
    self.plans_->setTrainerSubject(subject);
  });
  reset = with([](Domain& self) { self.resetAll(); });
  destroy = with([](Domain& self) { self.destroyAll(); });
}

void Domain::wireDrawing() {
  std::weak_ptr<Domain> weak = weak_from_this();
  // The drawing calls come from the shell while the domain lives; a dead one draws nothing.
  height = [weak](const std::string& route, double width, double viewportHeight, const ui::core::responsive::Metrics&) {
    auto self = weak.lock();
    if (self && route == "week") return self->weekRoute_->height(width, viewportHeight);
    if (self && route == "plans") return self->plansRoute_->height(width);
    if (self && route == "weights") return self->weightsRoute_->height(width);
    if (self && route == "exercises") return self->exercisesRoute_->height(width);
    if (self && route == strength_results::screen_route::route) return self->results_->height(width);
    if (self && route == graphs::screen_route::route) return self->graphsRoute_->height(width);
    // Routes without a screen here, and calls after the domain is gone, get this height. The
    // routes listed above have to match those in build, or a screen is drawn at the placeholder's
    // height.
    return otherRouteHeight;
  };
  build = [weak](const shell::BuildContext& context) {
    auto self = weak.lock();
    if (!self) return;
    if (context.route == "week") return self->weekRoute_->build(context);
    if (context.route == "plans") return self->plansRoute_->build(context);
    if (context.route == "weights") return self->weightsRoute_->build(context);
    if (context.route == "exercises") return self->exercisesRoute_->build(context);
    if (context.route == strength_results::screen_route::route) return self->results_->build(context);
    if (context.route == graphs::screen_route::route) return self->graphsRoute_->build(context);
    features::shell::placeholder_screen::Context card{context};
    card.title = self->placeholderTitle(context.route);
    features::shell::placeholder_screen::build(card);
  };
  fixedHeader = [weak](const shell::HeaderContext& context) -> std::optional<double> {
    auto self = weak.lock();
    if (self && context.route == strength_results::screen_route::route) return self->results_->header(context);
    if (self && context.route == "exercises") return self->exercisesRoute_->header(context);
    return 0.0;
  };
  secondaryTabs = [weak](const std::string& route) -> std::optional<shell::TabLevel> {
    auto self = weak.lock();
    if (self && route == strength_results::screen_route::route) return self->results_->secondaryTabs();
    if (self && route == graphs::screen_route::route) return self->graphsRoute_->secondaryTabs();
    if (self && route == "plans") return self->plansRoute_->secondaryTabs();
    return std::nullopt;
  };
  fixedFooterHeight = [weak](const std::string& route, double width) -> std::optional<double> {
    auto self = weak.lock();
    // Has to agree with fixedFooter, which draws for the week alone: a height without a drawing
    // would leave an empty strip.
    if (!self || route != "week") return 0.0;
    return self->weekRoute_->footerHeight(width);
  };
  fixedFooter = [weak](const shell::FooterContext& context) {
    auto self = weak.lock();
    if (self && context.route == "week") self->weekRoute_->footer(context);
  };
  floating = [weak](const shell::FloatingContext& context) {
    auto self = weak.lock();
    if (!self) return;
    if (context.route != "week") {
      // Away from the week the timer is given a null binding, so nothing bound there stays in use
      // on another route.
      self->timer_->bindFloating(nullptr);
      return;
    }
    shell::FloatingContext drawing = context;
    rest_timer::screen::floating(drawing, *self->timer_);
  };
  overlay = [weak](const shell::OverlayContext& context) {
    auto self = weak.lock();
    if (!self) return;
    shell::OverlayContext drawing = context;
    // The rest-timer dialog covers everything else and is the only thing drawn.
    if (rest_timer::screen::modal(drawing, *self->timer_)) return;
    if (context.route == "week") self->weekRoute_->overlay(context);
    if (context.route == "weights") self->weightsRoute_->overlay(context);
    if (context.route == "exercises") self->exercisesRoute_->overlay(context);
    if (context.route == graphs::screen_route::route) self->graphsRoute_->overlay(context);
    if (context.route == "plans") self->plansRoute_->overlay(context);
  };
  back = [weak](const std::string& route) {
    auto self = weak.lock();
    if (self && route == "weights") return self->weightsRoute_->back();
    if (self && route == "exercises") return self->exercisesRoute_->back();
    if (self && route == graphs::screen_route::route) return self->graphsRoute_->back();
    if (self && route == "plans") return self->plansRoute_->back();
    if (!self || route != "week") return false;
    // An open timer dialog lies over the week, so back closes it first; the next press reaches the
    // week route.
    if (self->timer_->isOpen()) {
      self->timer_->close();
      return true;
    }
    return self->weekRoute_->back();
  };
}

// Clears the state but keeps the domain attached, so redraws still reach the shell. The guard goes
// first, so a pending leave question is dismissed before the edits it asks about are cleared. The
// dot in `editor_.reset()` drops the editor itself, whereas the arrow calls reset an object and
// keep it.
void Domain::resetAll() {
  guard_->back();
  ui::controls::input_modal::close();
  timer_->reset();
  week_->destroy();
  weights_->reset();
  plans_->reset();
  weekRoute_->reset();
  weightsRoute_->reset();
  plansRoute_->reset();
  exercisesRoute_->reset();
  results_->reset();
  graphsRoute_->reset();
  editor_.reset();
  resultsMode = strength_results::Mode::yours;
}

void Domain::destroyAll() {
  guard_->destroy();
  ui::controls::input_modal::close();
  timer_->destroy();
  week_->destroy();
  weights_->destroy();
  plans_->destroy();
  weekRoute_->reset();
  weightsRoute_->reset();
  plansRoute_->reset();
  exercisesRoute_->reset();
  results_->destroy();
  graphsRoute_->destroy();
  // Dropped after the controllers and routes are torn down, so a redraw or navigation they ask for
  // meanwhile still finds the context; from here on redraw does nothing.
  attached_.reset();
  editor_.reset();
}

}  // namespace zem::domains::training::domain
