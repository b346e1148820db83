/*
 * Runs the loading of the nutrition graph: it turns the chosen period into two dates, asks the
 * service for them and puts the answer into a state shared with the caller. The status goes from
 * loading to ready or error, and a change of period sets it back to idle without loading, so
 * prepare or load must follow. Loads are numbered, so a late reply to an older request cannot
 * overwrite newer data. Period and visible series are also written to the settings.
 */
#include "domains/nutrition/features/graph/controller.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/core/app_context.hpp"
#include "src/core/local_settings.hpp"

namespace zem::domains::nutrition::features::graph::controller {

namespace {

namespace chrono = std::chrono;

// Day numbers of 0001-01-01 and 9999-12-31, the dates a four-digit year can write.
constexpr std::int64_t firstDay = -719162, lastDay = 2932896;

std::string dateText(std::int64_t day) {
  const chrono::year_month_day date{chrono::sys_days{chrono::days{day}}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

// Counts days from 1970-01-01 to the date on the local calendar, not the UTC one: at 23:30 UTC on
// 1 May, a device two hours ahead gets 2 May.
std::int64_t localToday() {
  const std::time_t seconds = static_cast<std::time_t>(engine::runtime().wallMs() / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  const chrono::year_month_day date{chrono::year{local.tm_year + 1900}, chrono::month{unsigned(local.tm_mon + 1)},
                                    chrono::day{unsigned(local.tm_mday)}};
  return chrono::sys_days{date}.time_since_epoch().count();
}

// A whole period is written as an integer, as the settings hold it.
Json periodJson(double period) {
  // Below 1e15 the conversion to an integer is exact: 7.0 is written as 7, while 7.5 stays a
  // fraction.
  if (std::abs(period) < 1e15 && period == std::floor(period)) return static_cast<std::int64_t>(period);
  return period;
}

}  // namespace

// The period includes today, hence the 1 taken off: 7 days on 10 March run from 4 March to 10
// March. A fraction is dropped first, so 7.9 counts as 7.
std::pair<std::string, std::string> rangeOf(double period) {
  const std::int64_t today = localToday();
  // Clamped before the conversion, so no stored period overflows the day numbers.
  const double back = std::clamp(std::floor(period) - 1, double(today - lastDay), double(today - firstDay));
  return {dateText(today - static_cast<std::int64_t>(back)), dateText(today)};
}

std::shared_ptr<Controller> Controller::create(const core::app_context::AppContext& context, Options options) {
  if (!options.state) throw Error("nutrition graph state is required");
  if (!options.service) throw Error("nutrition service is required");
  if (!options.invalidate) throw Error("invalidate callback is required");
  std::shared_ptr<Controller> controller(new Controller(context, std::move(options)));
  // The callbacks are stored in the controller itself, so a strong pointer in them would keep it
  // alive for good.
  std::weak_ptr<Controller> weak = controller;
  controller->ui.load = [weak] {
    if (auto self = weak.lock()) self->load();
  };
  controller->ui.period = [weak](const Json& days) {
    if (auto self = weak.lock()) self->setPeriod(days);
  };
  controller->ui.visible = [weak](const std::string& key, bool on) {
    if (auto self = weak.lock()) self->setVisible(key, on);
  };
  return controller;
}

Controller::Controller(const core::app_context::AppContext& context, Options options)
    : state(options.state), options_(std::move(options)), settings_(context.settings) {}

void Controller::load(Callback callback) {
  // A second call during a load joins its waiting list instead of sending another request. The
  // status is tested too, because setPeriod sets it to idle while the old request still runs, and
  // the next load must then ask for the new dates.
  if (state->status == LoadStatus::loading && running_) {
    if (callback) running_->waiting.push_back(std::move(callback));
    return;
  }
  state->status = LoadStatus::loading;
  running_ = std::make_shared<Load>();
  running_->number = ++latest_;
  if (callback) running_->waiting.push_back(std::move(callback));
  const auto [start, end] = range();
  std::weak_ptr<Controller> weak = weak_from_this();
  // The closure holds its own Load, so the waiting callbacks survive when a newer load replaces
  // running_. If the controller is gone or no longer alive, the reply is dropped and they are not
  // called.
  options_.service->loadGraph(start, end, [weak, load = running_](RequestResult result) {
    if (auto self = weak.lock(); self && self->alive()) self->finish(load, std::move(result));
  });
}

void Controller::finish(const std::shared_ptr<Load>& load, RequestResult result) {
  // Both tests are needed. If load 2 has started, reply 1 fails on the number; if setPeriod came
  // without a new load, the number still matches but the status is idle. Either way the state
  // stays untouched.
  const bool current = load->number == latest_ && state->status == LoadStatus::loading;
  if (current) {
    // Cleared before the callbacks run, so one of them may start a new load.
    running_.reset();
    if (result.ok) {
      state->status = LoadStatus::ready;
      state->data = result.data.value_or(Json::object());
    } else {
      state->status = LoadStatus::error;
      state->code = result.code;
    }
  }
  // Without waiting callbacks the controller asks for the redraw itself; otherwise that is left to
  // them. Those of an outdated load are still called, with its own result.
  if (load->waiting.empty()) {
    if (current) options_.invalidate();
    return;
  }
  for (auto& callback : load->waiting) callback(result);
}

void Controller::setPeriod(const Json& days) {
  state->period = graph_state::periodOf(days);
  writeSetting();
  // The data held belongs to the old period; idle makes the next prepare load again instead of
  // answering from the cache.
  state->status = LoadStatus::idle;
  options_.invalidate();
}

void Controller::setVisible(const std::string& key, bool on) {
  if (!state->visible.is_object()) state->visible = Json::object();
  state->visible[key] = on;
  writeSetting();
  options_.invalidate();
}

void Controller::prepare(Callback callback) {
  // Ready data is answered at once, before this method returns. Any other status goes to load, so
  // an earlier error is tried again and a running request is joined.
  if (state->status == LoadStatus::ready) {
    if (callback) callback(net::request_result::answeredFromCache());
    return;
  }
  load(std::move(callback));
}

// Period and visibility are stored under one key, so both are written whichever of them changed.
// Without settings nothing is written.
void Controller::writeSetting() const {
  // A refused or unsaved write leaves the choice in the state only.
  if (settings_) settings_->set(graph_state::settingKey, {{"period", periodJson(state->period)}, {"visible", state->visible}});
}

}  // namespace zem::domains::nutrition::features::graph::controller
