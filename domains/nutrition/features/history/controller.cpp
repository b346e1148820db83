#include "domains/nutrition/features/history/controller.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "domains/nutrition/features/history/edit_owner_token.hpp"
#include "domains/nutrition/local_date.hpp"
#include "domains/nutrition/wire_records.hpp"
#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/ui/controls/input_modal.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::history::controller {

namespace {

using zem::Error;
using today::diary_state::DiaryPayload;

const Json& replyField(const RequestResult& result, const char* key) {
  static const Json none;
  return result.data && result.data->is_object() && result.data->contains(key) ? (*result.data)[key] : none;
}

double numberOf(const Json& item, const char* key) {
  return util::lenient_number::readDouble(item.is_object() && item.contains(key) ? item[key] : Json())
      .value_or(0);
}

bool isBlank(const std::string& text) {
  return util::text_form::trimmed(text).empty();
}

}  // namespace

std::shared_ptr<Controller> Controller::create(Options options) {
  if (!options.state) throw Error("history state is required");
  if (!options.service) throw Error("nutrition service is required");
  if (!options.settings) throw Error("settings are required");
  if (!options.invalidate) throw Error("invalidate callback is required");
  return std::shared_ptr<Controller>(new Controller(std::move(options)));
}

Controller::Controller(Options options) : options_(std::move(options)) {
  if (!options_.text) options_.text = [](const std::string& key) { return key; };
  if (!options_.mobileText) options_.mobileText = options_.text;
  if (options_.state->month.empty()) options_.state->month = local_date::currentMonth();
}

bool Controller::alive() const { return !destroyed_ && (!options_.isAlive || options_.isAlive()); }

void Controller::redraw() {
  if (alive()) options_.invalidate();
}

std::string Controller::ownerToken() { return edit_owner_token::current(*options_.settings); }

void Controller::destroy() {
  destroyed_ = true;
  engine::runtime().cancelTimer(workingTimer_);
  engine::runtime().cancelTimer(countdownTimer_);
  workingTimer_ = countdownTimer_ = 0;
}

void Controller::prepare(Callback callback) {
  if (state().status == LoadStatus::ready) {
    if (callback) callback(net::request_result::answeredFromCache());
    return;
  }
  load(std::move(callback));
}

void Controller::month(const std::string& month) {
  state().month = month;
  state().status = LoadStatus::idle;
  redraw();
}

void Controller::retry(Callback callback) { load(std::move(callback)); }

void Controller::answerHeld(const RequestResult& result, Callback own) {
  std::vector<Callback> callbacks;
  if (own) callbacks.push_back(std::move(own));
  for (auto& held : held_) callbacks.push_back(std::move(held));
  held_.clear();
  for (auto& callback : callbacks) callback(result);
  if (callbacks.empty()) redraw();
}

void Controller::load(Callback callback) {
  if (loading_) {
    if (callback) held_.push_back(std::move(callback));
    return;
  }
  loading_ = true;
  state().status = LoadStatus::loading;
  state().detail.reset();
  options_.service->loadHistory(state().month, [self = weak_from_this(), callback = std::move(callback)](
                                                   RequestResult result) mutable {
    auto controller = self.lock();
    if (!controller) return;
    controller->loading_ = false;
    if (!controller->alive()) return;
    auto& state = controller->state();
    state.status = result.ok ? LoadStatus::ready : LoadStatus::error;
    const Json& days = replyField(result, "days");
    state.days = result.ok && days.is_array() ? days : Json::array();
    const Json& clock = replyField(result, "day_clock");
    const Json active = clock.is_object() ? clock.value("active_log_date", Json()) : Json();
    state.activeDate = active.is_string() && !active.get<std::string>().empty() ? active.get<std::string>()
                                                                                 : local_date::today();
    controller->answerHeld(result, std::move(callback));
  });
}

void Controller::open(const std::string& date, const Json& summary) {
  if (loading_) return;
  loading_ = true;
  state().status = LoadStatus::loading;
  options_.service->loadDate(date, [self = weak_from_this(), summary](RequestResult result) {
    auto controller = self.lock();
    if (!controller) return;
    controller->loading_ = false;
    if (!controller->alive()) return;
    auto& state = controller->state();
    state.status = result.ok ? LoadStatus::ready : LoadStatus::error;
    state.detail.reset();
    if (result.ok) {
      auto detail = std::make_shared<DiaryState>();
      detail->status = LoadStatus::ready;
      detail->payload = DiaryPayload::fromJson(result.data);
      detail->readOnly = true;
      detail->historyMode = true;
      detail->historySummary = summary;
      if (const DiaryState* active = controller->options_.todayDisplay ? controller->options_.todayDisplay() : nullptr) {
        detail->showSavedMacros = active->showSavedMacros;
        detail->showMacroMass = active->showMacroMass;
        detail->showEthanol = active->showEthanol;
      }
      state.detail = std::move(detail);
    }
    if (controller->options_.resetScroll) controller->options_.resetScroll();
    std::vector<Callback> held;
    held.swap(controller->held_);
    for (auto& callback : held) callback(result);
    controller->redraw();
  });
}

void Controller::closeDay() {
  engine::runtime().cancelTimer(workingTimer_);
  workingTimer_ = 0;
  state().detail.reset();
  state().captcha.reset();
  ++captchaRun_;
  state().status = LoadStatus::ready;
  if (options_.resetScroll) options_.resetScroll();
  redraw();
}

void Controller::exit() { closeDay(); }

void Controller::deleteDay() {
  auto detail = state().detail;
  if (!detail || !detail->day()) return;
  engine::runtime().native().showAlert(
      options_.text("nutrition.today.delete_day"), options_.text("nutrition.today.delete_day_confirm"),
      {options_.mobileText("prototype.cancel"), options_.text("nutrition.today.delete_day")},
      guarded([detail](Controller& controller, int button) {
        if (button != 1 || controller.state().detail != detail) return;
        detail->saving = true;
        controller.redraw();
        controller.options_.service->deleteHistoryDay(
            detail->day()->toJson(), controller.guarded([detail](Controller& controller, RequestResult result) {
              controller.finishDayWrite(detail, result);
            }));
      }));
}

void Controller::finishDayWrite(const std::shared_ptr<DiaryState>& detail, const RequestResult& result) {
  if (result.ok) {
    // The day is gone or stored anew: the calendar reloads the month.
    if (state().detail == detail) state().detail.reset();
    state().status = LoadStatus::idle;
  } else {
    detail->saving = false;
    detail->actionError = result.code;
  }
  redraw();
}

void Controller::edit() {
  const std::uint64_t run = ++captchaRun_;
  state().captcha = history_state::Captcha{};
  redraw();
  options_.service->captchaChallenge(guarded([run](Controller& controller, RequestResult result) {
    auto& captcha = controller.state().captcha;
    if (!captcha || run != controller.captchaRun_) return;
    history_state::Captcha next;
    if (result.ok) {
      next.status = LoadStatus::ready;
      next.data = result.data.value_or(Json::object());
    } else {
      next.status = LoadStatus::error;
      next.code = result.code;
      next.statusCode = result.status;
    }
    captcha = std::move(next);
    controller.redraw();
  }));
}

void Controller::acceptCaptcha(const std::string& challengeId, const std::string& choiceToken) {
  if (!state().captcha) return;
  const std::uint64_t run = ++captchaRun_;
  state().captcha->status = LoadStatus::loading;
  redraw();
  options_.service->captchaVerify(challengeId, choiceToken, guarded([run](Controller& controller, RequestResult result) {
    auto& state = controller.state();
    if (!state.captcha || run != controller.captchaRun_) return;
    const Json& proof = replyField(result, "proof_token");
    if (!result.ok || !proof.is_string() || proof.get<std::string>().empty()) {
      history_state::Captcha failed;
      failed.status = LoadStatus::error;
      failed.code = result.code;
      state.captcha = std::move(failed);
      controller.redraw();
      return;
    }
    auto detail = state.detail;
    if (!detail || !detail->day()) return;
    controller.options_.service->startHistoryEdit(
        detail->day()->logDate(), proof.get<std::string>(), controller.ownerToken(),
        controller.guarded([detail](Controller& controller, RequestResult result) {
          controller.state().captcha.reset();
          ++controller.captchaRun_;
          if (result.ok) {
            const Json& day = replyField(result, "day");
            if (day.is_object()) detail->payload.day = today::diary_state::DiaryDay::fromJson(day);
            const Json& session = replyField(result, "edit_session");
            const Json seconds = session.is_object() ? session.value("remaining_seconds", Json()) : Json();
            detail->readOnly = false;
            detail->editing = true;
            detail->editRemaining =
                util::lenient_number::readDouble(seconds).value_or(defaultSessionSeconds);
          } else {
            detail->actionError = result.code;
          }
          controller.redraw();
        }));
  }));
}

void Controller::changed() {
  engine::runtime().cancelTimer(workingTimer_);
  workingTimer_ = engine::runtime().performWithDelay(workingDelayMs, guarded([](Controller& controller) {
    controller.workingTimer_ = 0;
    controller.sendWorking();
  }));
  redraw();
}

void Controller::sendWorking() {
  auto detail = state().detail;
  // A commit or cancel on its way has ended the session as far as this client is concerned.
  if (!detail || !detail->editing || detail->saving || afterWorking_) return;
  ++workingOnWire_;
  options_.service->saveHistoryWorking(
      detail->day()->toJson(), ownerToken(), [self = weak_from_this(), detail](RequestResult result) {
        auto controller = self.lock();
        if (!controller) return;
        --controller->workingOnWire_;
        if (controller->alive() && result.ok) {
          const Json& session = replyField(result, "edit_session");
          if (session.is_object()) {
            if (auto seconds = util::lenient_number::readDouble(session.value("remaining_seconds", Json()))) {
              detail->editRemaining = *seconds;
            }
          }
        }
        if (controller->workingOnWire_ > 0) return;
        if (auto next = std::move(controller->afterWorking_)) {
          controller->afterWorking_ = nullptr;
          next();
        }
      });
}

void Controller::afterWorking(std::function<void()> next) {
  engine::runtime().cancelTimer(workingTimer_);
  workingTimer_ = 0;
  if (workingOnWire_ > 0) {
    afterWorking_ = std::move(next);
    return;
  }
  next();
}

void Controller::save() {
  auto detail = state().detail;
  if (!detail || !detail->day() || detail->saving) return;
  detail->saving = true;
  redraw();
  afterWorking(guarded([detail](Controller& controller) {
    controller.options_.service->commitHistoryEdit(
        detail->day()->toJson(), controller.ownerToken(),
        controller.guarded([detail](Controller& controller, RequestResult result) {
          controller.finishDayWrite(detail, result);
        }));
  }));
}

void Controller::cancel() {
  auto detail = state().detail;
  if (!detail || !detail->day()) return;
  engine::runtime().native().showAlert(
      options_.mobileText("common.attention"), options_.mobileText("common.discard_changes_confirm"),
      {options_.mobileText("prototype.yes"), options_.mobileText("prototype.cancel")},
      guarded([detail](Controller& controller, int button) {
        if (button != 0 || controller.state().detail != detail) return;
        detail->saving = true;
        const std::string date = detail->day()->logDate();
        controller.afterWorking([self = controller.weak_from_this(), date] {
          auto controller = self.lock();
          if (!controller) return;
          controller->options_.service->cancelHistoryEdit(date, controller->ownerToken(), [self](RequestResult) {
            // The day closes whatever the service answered, also when the controller is gone.
            if (auto controller = self.lock()) controller->closeDay();
          });
        });
      }));
}

void Controller::changeItem(const ItemPtr& item, const std::string& key, const Json& value) {
  if (!state().detail || !item) return;
  (*item)[key] = value;
  if (key != "name") {
    const double kcal = 4 * numberOf(*item, "protein_g_100") + 9 * numberOf(*item, "fat_g_100") +
                        4 * numberOf(*item, "carb_g_100") + 7 * numberOf(*item, "ethanol_g_100");
    (*item)["effective_kcal_100"] = wire_records::number(kcal);
  }
  changed();
}

void Controller::changeMass(const ItemPtr& item, const Json& mass) {
  if (!state().detail || !item) return;
  (*item)["mass_g"] = mass;
  changed();
}

void Controller::deleteItem(const ItemPtr& item) {
  auto detail = state().detail;
  if (!detail || !detail->day()) return;
  auto& items = detail->day()->items;
  items.erase(std::remove(items.begin(), items.end(), item), items.end());
  changed();
}

void Controller::addFood(const Json& food) {
  auto detail = state().detail;
  if (!detail || !detail->day()) return;
  detail->day()->items.push_back(std::make_shared<Json>(options_.service->itemFromFood(food)));
  detail->foodQuery.clear();
  detail->foods = Json::array();
  changed();
}

void Controller::addManual() {
  auto detail = state().detail;
  if (!detail || !detail->day()) return;
  Json item = today::diary_state::newManualItem(
      "history-" + std::to_string(static_cast<long long>(engine::runtime().now())));
  item["_local_unsaved"] = true;
  detail->day()->items.push_back(std::make_shared<Json>(std::move(item)));
  changed();
}

void Controller::search(const std::string& query) {
  auto detail = state().detail;
  if (!detail) return;
  detail->foodQuery = query;
  if (isBlank(query)) {
    detail->foods = Json::array();
    if (!ui::controls::input_modal::updateSuggestions(query, detail->foods)) redraw();
    return;
  }
  options_.service->searchFoods(query, guarded([query](Controller& controller, RequestResult result) {
    auto detail = controller.state().detail;
    if (!detail || detail->foodQuery != query) return;
    const Json& foods = replyField(result, "foods");
    detail->foods = result.ok && foods.is_array() ? foods : Json::array();
    if (!ui::controls::input_modal::updateSuggestions(query, detail->foods)) controller.redraw();
  }));
}

void Controller::saveManual(const ItemPtr& item) {
  if (!item || item->value("_library_save_in_progress", false) == true) return;
  (*item)["_library_save_in_progress"] = true;
  redraw();
  options_.service->saveManualFood(*item, guarded([item](Controller& controller, RequestResult result) {
    item->erase("_library_save_in_progress");
    const Json& food = replyField(result, "food");
    auto detail = controller.state().detail;
    const auto position = detail && detail->day() ? detail->day()->positionOf(item) : std::nullopt;
    if (result.ok && food.is_object() && position) {
      Json replacement = controller.options_.service->itemFromFood(food);
      replacement["mass_g"] = item->value("mass_g", Json(0));
      detail->day()->items[static_cast<std::size_t>(*position - 1)] = std::make_shared<Json>(std::move(replacement));
    } else if (!result.ok || !food.is_object()) {
      (*item)["_library_save_error"] = result.code.empty() ? "manual_save_failed" : result.code;
    }
    controller.redraw();
  }));
}

void Controller::toggleDisplay() {
  if (!state().detail) return;
  state().detail->displayOpen = !state().detail->displayOpen;
  redraw();
}

void Controller::changeDisplay(const std::string& key, bool on) {
  auto detail = state().detail;
  if (!detail) return;
  if (key == "showSavedMacros") detail->showSavedMacros = on;
  if (key == "showMacroMass") detail->showMacroMass = on;
  if (key == "showEthanol") detail->showEthanol = on;
  redraw();
}

void Controller::tick() {
  auto detail = state().detail;
  if (!detail || !detail->editing || engine::runtime().timers().isActive(countdownTimer_)) return;
  startCountdown();
}

void Controller::startCountdown() {
  countdownTimer_ = engine::runtime().performWithDelay(countdownStepMs, guarded([](Controller& controller) {
    controller.countdownTimer_ = 0;
    auto detail = controller.state().detail;
    if (!detail || !detail->editing) return;
    detail->editRemaining = std::max(0.0, detail->editRemaining - 1);
    const int seconds = static_cast<int>(std::floor(detail->editRemaining));
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", seconds / 60, seconds % 60);
    for (const auto& label : detail->timerLabels) {
      if (label && !label->isRemoved()) label->setText(clock);
    }
    if (detail->editRemaining <= 0) {
      // The service ends the session by its own limit; what was not sent stays on screen.
      detail->editing = false;
      detail->readOnly = true;
      controller.redraw();
      return;
    }
    controller.startCountdown();
  }));
}

today::controller::DiaryActions Controller::actions() {
  std::weak_ptr<Controller> self = weak_from_this();
  auto call = [self](auto method) {
    return [self, method](auto&&... args) {
      if (auto controller = self.lock()) ((*controller).*method)(std::forward<decltype(args)>(args)...);
    };
  };
  today::controller::DiaryActions actions;
  actions.onHistoryExit = call(&Controller::exit);
  actions.onHistoryEdit = call(&Controller::edit);
  actions.onHistoryDelete = call(&Controller::deleteDay);
  actions.onHistorySave = call(&Controller::save);
  actions.onHistoryCancel = call(&Controller::cancel);
  actions.onItemChange = call(&Controller::changeItem);
  actions.onMassChange = call(&Controller::changeMass);
  actions.onDelete = call(&Controller::deleteItem);
  actions.onSaveManual = call(&Controller::saveManual);
  actions.onFoodSearch = call(&Controller::search);
  actions.onAddFood = call(&Controller::addFood);
  actions.onAddManual = call(&Controller::addManual);
  actions.onToggleDisplay = call(&Controller::toggleDisplay);
  actions.onDisplayChange = call(&Controller::changeDisplay);
  actions.onReplaceManual = [](const ItemPtr&, const Json&) {};
  actions.onEditImage = [](const ItemPtr&) {};
  return actions;
}

}  // namespace zem::domains::nutrition::features::history::controller
