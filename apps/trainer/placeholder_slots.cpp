/*
 * Fills the trainer and training slots with domains that draw a titled card. Both go through one
 * fill step that sets the shared callbacks; training then adds its chart kind, the subject
 * callbacks and the reference load. The chart kind sits in one shared string that the callbacks
 * read and change, so the route behind the card's title follows it.
 */
#include "apps/trainer/placeholder_slots.hpp"

#include <array>
#include <algorithm>

#include "apps/trainer/route_map.hpp"
#include "apps/trainer/routes.hpp"
#include "domains/training/reference_store.hpp"
#include "engine/error.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/features/shell/placeholder_screen.hpp"

namespace zem::apps::trainer::placeholder_slots {

namespace shell = features::shell::domain;

namespace {

constexpr std::array<const char*, 6> graphKinds{"group", "muscle", "power", "one_rm", "wave", "progress_window"};

// The route must exist in the routes config; the title's kind picks which of the two text lookups
// is asked.
std::string titleOf(const std::string& appRoute) {
  const Json& title = routes::config()["routes"][appRoute]["title"];
  const std::string key = title["key"];
  return title["kind"] == "web" ? webT(key) : mobileT(key);
}

// The card under the title of the app route that the domain route stands for.
void fill(shell::Domain& domain, route_map::Slot slot, std::function<std::string()> graphKind) {
  // Nothing is fetched, so the load is reported done at once, as served from cache.
  domain.prepareRoute = [](const std::string&, shell::LoadCallback done) { done(shell::cachedOk()); };
  domain.height = [](const std::string&, double width, double viewportHeight, const ui::core::responsive::Metrics&) {
    return features::shell::placeholder_screen::height(width, viewportHeight, std::nullopt);
  };
  domain.build = [slot, graphKind = std::move(graphKind)](const shell::BuildContext& context) {
    features::shell::placeholder_screen::Context card{context};
    // graphKind is asked at each build, so a changed chart counts from the next one. A route
    // without a mapping shows its own id as the title.
    const auto appRoute = route_map::appRoute(slot, context.route, graphKind ? graphKind() : "");
    card.title = appRoute ? titleOf(*appRoute) : context.route;
    features::shell::placeholder_screen::build(card);
  };
  domain.reset = [] {};
  domain.destroy = [] {};
}

}  // namespace

domain_slots::TrainerSlotPtr trainer(const core::app_context::AppContextPtr&) {
  auto console = std::make_shared<shell::Domain>();
  fill(*console, route_map::Slot::trainer, nullptr);
  return console;
}

domain_slots::TrainingSlotPtr training(const core::app_context::AppContextPtr& context) {
  auto week = std::make_shared<domain_slots::TrainingSlot>();
  auto kind = std::make_shared<std::string>("group");
  fill(*week, route_map::Slot::training, [kind] { return *kind; });
  week->graphKind = [kind] { return *kind; };
  week->selectGraphKind = [kind](const std::string& wanted, bool) {
    // Refusing unknown kinds keeps the route built from the kind inside the route table.
    if (std::find(graphKinds.begin(), graphKinds.end(), wanted) == graphKinds.end()) {
      throw Error("invalid graph kind");
    }
    // False tells the caller that this kind was already selected.
    if (*kind == wanted) return false;
    *kind = wanted;
    return true;
  };
  week->setGraphUser = [](std::int64_t, const Json&) {};
  week->setSubject = [](const Json&) {};
  // Replaces the empty reset from fill, so it has to come after that call.
  week->reset = [kind] { *kind = "group"; };
  // The context owns the reference store; the slot lives no longer than the context.
  core::app_context::AppContext* owner = context.get();
  week->prepareReference = [owner](shell::LoadCallback done) {
    domains::training::reference_store::get(owner)->load(
        [done = std::move(done)](const net::RequestResult& result) { done(shell::fromRequest(result)); });
  };
  return week;
}

}  // namespace zem::apps::trainer::placeholder_slots
