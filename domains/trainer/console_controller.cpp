/*
 * Holds the console's state in one shared object and changes it on user actions and service
 * replies. A request carries a weak pointer and a counter value taken at its start, and its reply
 * touches the state only if the controller still lives and that counter has not moved. Good
 * replies of both loads and saves go through apply, so a save refreshes the athletes too. Changes
 * made by the user or a reply end in a call of `invalidate_`, after which the screen asks filtered
 * for the list anew.
 */
#include "domains/trainer/console_controller.hpp"

#include <cmath>

#include "domains/trainer/console_settings.hpp"
#include "src/core/local_settings.hpp"
#include "src/util/ascii_case.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::trainer::console_controller {

namespace {

bool isFilterValue(const std::string& value) { return value == "any" || value == "yes" || value == "no"; }

// Stored filters are read the way `setFilter` takes them: an unknown value filters nothing.
std::string storedFilter(const Json& stored, const char* name) {
  if (!stored.is_object() || !stored.contains(name) || !stored[name].is_string()) return "any";
  std::string value = stored[name];
  return isFilterValue(value) ? value : "any";
}

bool matches(const std::string& filter, bool property) {
  return filter == "any" || (filter == "yes" && property) || (filter == "no" && !property);
}

std::string field(const Json& athlete, const char* name) {
  return athlete.contains(name) ? util::text_form::of(athlete[name]) : "";
}

// Falls from the reply's own code to the HTTP status as text, such as "503", and to the fallback
// when there is neither.
std::string failureCode(const net::RequestResult& result, const char* fallback) {
  if (!result.code.empty()) return result.code;
  if (result.status) return std::to_string(result.status);
  return fallback;
}

}  // namespace

const Json& signalsOf(const Json& athlete) {
  static const Json none = Json::array();
  auto found = athlete.find("signals");
  return found != athlete.end() && found->is_array() ? *found : none;
}

std::string idText(const Json& athlete) { return field(athlete, "user_id"); }

ConsoleController::ConsoleController(console_service::ConsoleServicePtr service,
                                     core::local_settings::LocalSettings& store, std::function<void()> invalidate)
    : settings(console_settings::normalised(Json())),
      service_(std::move(service)),
      store_(store),
      invalidate_(std::move(invalidate)) {
  Json stored = store_.get(filtersKey, Json::object());
  filters.complete = storedFilter(stored, "complete");
  filters.alerts = storedFilter(stored, "alerts");
}

void ConsoleController::load(Callback callback) {
  // Taking a new number outdates the loads still on their way: when load 1 answers after load 2
  // has started, it finds 2 here and only calls its own callback.
  std::uint64_t number = ++loadNumber_;
  status_ = Status::loading;
  std::weak_ptr<ConsoleController> weak = weak_from_this();
  service_->load([weak, number, callback = std::move(callback)](net::RequestResult result) {
    auto self = weak.lock();
    if (self && number == self->loadNumber_) {
      if (result.ok) {
        self->apply(*result.data);
      } else {
        self->status_ = Status::error;
        self->error = failureCode(result, "load_failed");
      }
      if (self->invalidate_) self->invalidate_();
    }
    // Stands outside the check so that the caller is answered even when the controller is gone,
    // and comes last because it moves the result that the code above reads.
    callback(std::move(result));
  });
}

void ConsoleController::apply(const Json& data) {
  status_ = Status::ready;
  // Replacing the list ends the references that filtered handed out earlier. `expanded` is left
  // alone, so cards stay unfolded over a reload.
  athletes = data.contains("athletes") && data["athletes"].is_array() ? data["athletes"] : Json::array();
  settings = console_settings::normalised(data.contains("settings") ? data["settings"] : Json());
  revision = data.contains("revision") ? data["revision"] : Json();
  error.reset();
}

std::vector<std::reference_wrapper<const Json>> ConsoleController::filtered() const {
  const std::string needle = util::ascii_case::lowerCase(util::text_form::trimmed(query));
  std::vector<std::reference_wrapper<const Json>> passing;
  for (const Json& athlete : athletes) {
    const std::string haystack =
        util::ascii_case::lowerCase(field(athlete, "display_name") + " " + field(athlete, "login"));
    const bool complete =
        athlete.contains("week_complete") && util::lenient_number::readDouble(athlete["week_complete"]) == 1.0;
    // The alerts filter asks for the absence of signals: "yes" keeps the athletes without any,
    // "no" those with at least one.
    const bool quiet = signalsOf(athlete).empty();
    if ((needle.empty() || haystack.find(needle) != std::string::npos) && matches(filters.complete, complete) &&
        matches(filters.alerts, quiet))
      passing.push_back(athlete);
  }
  return passing;
}

void ConsoleController::setQuery(const std::string& text) {
  query = text;
  if (invalidate_) invalidate_();
}

std::string* ConsoleController::filter(const std::string& name) {
  if (name == "complete") return &filters.complete;
  if (name == "alerts") return &filters.alerts;
  return nullptr;
}

std::optional<std::string> ConsoleController::setFilter(const std::string& name, const std::string& value) {
  std::string* current = filter(name);
  if (!current) return std::nullopt;
  std::string kept = isFilterValue(value) ? value : "any";
  if (*current == kept) return kept;
  *current = kept;
  // Both filters share one stored record, so a write has to carry both or the other would be lost
  // at the next start.
  store_.set(filtersKey, {{"complete", filters.complete}, {"alerts", filters.alerts}});
  if (invalidate_) invalidate_();
  return kept;
}

void ConsoleController::cycleFilter(const std::string& name) {
  std::string* current = filter(name);
  if (!current) return;
  setFilter(name, *current == "any" ? "yes" : *current == "yes" ? "no" : "any");
}

void ConsoleController::toggleSignals(const Json& userId) {
  const std::string key = util::text_form::of(userId);
  if (expanded.value(key, false))
    expanded.erase(key);
  else
    expanded[key] = true;
  if (invalidate_) invalidate_();
}

void ConsoleController::openSettings() {
  settingsDraft = console_settings::normalised(settings);
  settingsOpen = true;
  // `error` is shared with load. Clearing it keeps an earlier load failure from showing in the
  // dialog as a failed save.
  error.reset();
  if (invalidate_) invalidate_();
}

void ConsoleController::closeSettings() {
  if (saving) return;
  settingsOpen = false;
  settingsDraft.reset();
  if (invalidate_) invalidate_();
}

void ConsoleController::changeSetting(const std::string& key, double delta) {
  const console_settings::Range* range = console_settings::find(key);
  if (!settingsDraft || !range) return;
  // A threshold that is missing or unreadable is stepped from the range's minimum.
  const Json& current = settingsDraft->contains(key) ? (*settingsDraft)[key] : Json(range->minimum);
  const double base = util::lenient_number::readDouble(current).value_or(range->minimum);
  (*settingsDraft)[key] = console_settings::clamp(*range, base + delta);
  if (invalidate_) invalidate_();
}

void ConsoleController::saveSettings() {
  if (saving || !settingsDraft) return;
  saving = true;
  error.reset();
  if (invalidate_) invalidate_();
  // Compared with `resets_` and not `loadNumber_`, since a load started meanwhile must not discard
  // this reply: `saving` would then stay true and block closing and saving.
  const std::uint64_t resetsAtStart = resets_;
  std::weak_ptr<ConsoleController> weak = weak_from_this();
  service_->saveSettings(console_settings::normalised(*settingsDraft), [weak, resetsAtStart](net::RequestResult result) {
    auto self = weak.lock();
    // The reset has already cleared `saving`, and a newer save may have set it again, so an
    // overtaken reply must not touch it.
    if (!self || self->resets_ != resetsAtStart) return;
    self->saving = false;
    if (result.ok) {
      self->apply(*result.data);
      self->settingsOpen = false;
      self->settingsDraft.reset();
    } else {
      self->error = failureCode(result, "save_failed");
    }
    if (self->invalidate_) self->invalidate_();
  });
}

void ConsoleController::reset() {
  // Moving both counters cuts off the replies still on their way. The search, filters and
  // thresholds stay, and no redraw is asked for here.
  ++loadNumber_;
  ++resets_;
  status_ = Status::idle;
  athletes = Json::array();
  expanded = Json::object();
  settingsOpen = false;
  settingsDraft.reset();
  saving = false;
  error.reset();
}

ConsoleControllerPtr create(console_service::ConsoleServicePtr service, core::local_settings::LocalSettings& store,
                            std::function<void()> invalidate) {
  // Shared ownership is required: without it weak_from_this gives an empty pointer and the replies
  // would change nothing.
  return std::make_shared<ConsoleController>(std::move(service), store, std::move(invalidate));
}

}  // namespace zem::domains::trainer::console_controller
