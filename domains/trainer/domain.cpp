/*
 * Fills the function members of a shell domain record with closures over one console controller
 * and one Kept record. The closures own both, while the actions given to the screen hold the
 * controller weakly. Data arrives through prepareRoute or refreshRoute and is drawn by build and
 * overlay; the callback given to the controller asks the attach context for a redraw. attach has
 * to run before an action or a redraw can reach the composition.
 */
#include "domains/trainer/domain.hpp"

#include "domains/trainer/console_screen.hpp"
#include "src/core/local_settings.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::trainer::domain {

namespace shell = features::shell::domain;

namespace {

constexpr const char* consoleRoute = "console";
constexpr const char* returnRoute = "trainer.console";

// What outlives single drawings: the attach context, the route and the scroll offset.
struct Kept {
  // Borrowed from the caller of attach, so that context has to stay alive until destroy or another
  // attach replaces the pointer; null means not attached.
  const shell::AttachContext* attached = nullptr;
  std::string route = consoleRoute;
  double offset = 0;
  // Forty cards are too many to build at every drawing: the ones near the viewport are.
  ui::core::scroll_window::Window near;
};

console_actions::Actions actionsFor(const console_controller::ConsoleControllerPtr& controller,
                                    const std::shared_ptr<Kept>& kept) {
  // Weak, so an action still held by a drawn control does not keep the controller alive and does
  // nothing once it is gone.
  std::weak_ptr<console_controller::ConsoleController> weak = controller;
  console_actions::Actions actions;
  actions.query = [weak](const std::string& text) {
    if (auto self = weak.lock()) self->setQuery(text);
  };
  actions.filter = [weak](const std::string& name, const std::optional<std::string>& value) {
    // A given value is set outright; without one the filter is cycled. The void cast gives both
    // branches of the conditional the same type.
    if (auto self = weak.lock()) value ? (void)self->setFilter(name, *value) : self->cycleFilter(name);
  };
  actions.toggleSignals = [weak](const Json& athlete) {
    if (auto self = weak.lock()) self->toggleSignals(athlete.contains("user_id") ? athlete["user_id"] : Json());
  };
  actions.settings = [weak] {
    if (auto self = weak.lock()) self->openSettings();
  };
  actions.closeSettings = [weak] {
    if (auto self = weak.lock()) self->closeSettings();
  };
  actions.changeSetting = [weak](const std::string& key, double delta) {
    if (auto self = weak.lock()) self->changeSetting(key, delta);
  };
  actions.saveSettings = [weak] {
    if (auto self = weak.lock()) self->saveSettings();
  };
  actions.open = [kept](const Json& athlete, const std::string& appRoute) {
    // openSubject exists only on the composition's own attach context; with a plain shell context
    // extras is null and the action has no effect.
    const auto* extras = kept->attached ? domain_slots::extras(*kept->attached) : nullptr;
    if (extras && extras->openSubject) extras->openSubject(athlete.value("user_id", Json()), appRoute);
  };
  actions.profile = [kept](const Json& athlete) {
    if (kept->attached && kept->attached->openProfile)
      kept->attached->openProfile(athlete.value("user_id", Json()), std::string(returnRoute));
  };
  actions.chat = [kept](const Json& athlete) {
    if (!kept->attached || !kept->attached->openChat) return;
    // Missing fields are sent as null, and a missing unread count as 0, so the chat record has the
    // same keys for every athlete.
    kept->attached->openChat({{"user_id", athlete.value("user_id", Json())},
                              {"login", athlete.value("login", Json())},
                              {"display_label", athlete.value("display_name", Json())},
                              {"avatar_src", athlete.value("avatar_src", Json())},
                              {"unread_count", athlete.value("unread_messages", Json(0))}});
  };
  return actions;
}

}  // namespace

std::shared_ptr<TrainerDomain> create(const core::app_context::AppContextPtr& context,
                                      training::request_client::RequestClientPtr client) {
  auto domain = std::make_shared<TrainerDomain>();
  auto kept = std::make_shared<Kept>();
  core::local_settings::LocalSettings& store = context->settings ? *context->settings : core::local_settings::instance();
  domain->state = console_controller::create(console_service::create(*context, std::move(client)), store, [kept] {
    if (kept->attached && kept->attached->invalidate) kept->attached->invalidate();
  });
  auto controller = domain->state;
  domain->actions = [kept, controller] { return actionsFor(controller, kept); };

  domain->attach = [kept](const shell::AttachContext& attach) {
    kept->attached = &attach;
    kept->route = attach.route.empty() ? consoleRoute : attach.route;
  };
  domain->setVisible = [](bool) {};
  domain->prepareRoute = [kept, controller](const std::string& route, shell::LoadCallback done) {
    kept->route = route;
    // A console already loaded is answered at once without a request; refreshRoute below loads
    // regardless.
    if (controller->status() == console_controller::Status::ready) {
      done(shell::cachedOk());
      return;
    }
    controller->load([done = std::move(done)](const net::RequestResult& result) { done(shell::fromRequest(result)); });
  };
  domain->refreshRoute = [kept, controller](const std::string& route, shell::LoadCallback done) {
    kept->route = route;
    controller->load([done = std::move(done)](const net::RequestResult& result) { done(shell::fromRequest(result)); });
  };
  // Refused while the settings are open or a save is running, so a reload does not cut across
  // either.
  domain->canRefresh = [controller](const std::string&) { return !controller->settingsOpen && !controller->saving; };
  domain->height = [controller](const std::string&, double width, double, const ui::core::responsive::Metrics&) {
    return console_screen::height(*controller, width);
  };
  domain->scrollOptions = [kept](const std::string&) {
    return shell::ScrollOptions{.initialOffset = kept->offset, .onScroll = [kept](double offset) {
                                  kept->offset = offset;
                                  // The window is a member of Kept, so a strong pointer in its
                                  // callback could keep Kept alive through itself.
                                  kept->near.scrolled(offset, [weak = std::weak_ptr<Kept>(kept)] {
                                    auto owner = weak.lock();
                                    if (owner && owner->attached && owner->attached->invalidate) owner->attached->invalidate();
                                  });
                                }};
  };
  domain->build = [kept, controller](const shell::BuildContext& context) {
    // place has to come before built: it is given the current heights, and the offset it returns
    // is the one the next scrollOptions starts from.
    kept->offset = kept->near.place(kept->offset, context.viewportHeight, context.contentHeight);
    const auto near = kept->near.built();
    console_screen::build(context, *controller, actionsFor(controller, kept), near);
  };
  domain->overlay = [kept, controller](const shell::OverlayContext& context) {
    console_screen::overlay(context, *controller, actionsFor(controller, kept));
  };
  domain->back = [controller](const std::string&) {
    if (!controller->settingsOpen) return false;
    controller->closeSettings();
    return true;
  };
  domain->reset = [kept, controller] {
    kept->offset = 0;
    kept->near.cancel();
    controller->reset();
  };
  domain->destroy = [kept, controller] {
    controller->reset();
    kept->near.cancel();
    // Cleared last; from here on the redraw callback and the actions find null and skip their
    // calls.
    kept->attached = nullptr;
  };
  return domain;
}

domain_slots::TrainerSlotPtr slot(const core::app_context::AppContextPtr& context) { return create(context); }

}  // namespace zem::domains::trainer::domain
