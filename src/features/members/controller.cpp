/*
 * Keeps the members state in step with the service: load fills it, action sends a row's request
 * and then reloads. Both stamp their request with the current generation, which reset raises, so a
 * late answer can be told from a current one. The screen reads the shared state and is redrawn
 * through invalidate.
 */
#include "src/features/members/controller.hpp"

#include "engine/error.hpp"
#include "src/navigation/json_values.hpp"

namespace zem::features::members::controller {

namespace {

using navigation::json_values::field;

Options checked(Options options) {
  if (!options.state) throw Error("members state is required");
  if (!options.service) throw Error("members service is required");
  if (!options.invalidate) throw Error("members invalidate is required");
  if (!options.isAlive) options.isAlive = [] { return true; };
  return options;
}

// A null value gives the fallback, so the screen gets an empty container to read.
Json listOr(const Json& reply, const char* name, Json fallback) {
  const Json& value = field(reply, name);
  return value.is_null() ? fallback : value;
}

std::string textOf(const Json& reply, const char* name) {
  const Json& value = field(reply, name);
  return value.is_string() ? value.get<std::string>() : std::string{};
}

}  // namespace

// The ui functions capture this, so they must not be called after the controller is gone, and a
// copied controller's would still point at the first.
Controller::Controller(Options options) : options_(checked(std::move(options))) {
  ui.load = [this] { load(); };
  ui.action = [this](const Json& row, const Json& memberAction) { action(row, memberAction); };
}

void Controller::load(Callback callback) {
  State& state = *options_.state;
  if (state.status == Status::loading && running_) {
    if (callback) running_->waiting.push_back(std::move(callback));
    return;
  }
  // The request's callback shares ownership of this record, so after reset its waiting callbacks
  // can still be answered.
  auto load = std::make_shared<Load>(Load{generation_, {}});
  if (callback) load->waiting.push_back(std::move(callback));
  running_ = load;
  state.status = Status::loading;
  options_.service->load([this, load, alive = options_.isAlive](const net::RequestResult& result) {
    // Checked before any member is touched; once it fails, the waiting callbacks are dropped too.
    if (!alive()) return;
    finishLoad(*load, result);
  });
}

void Controller::finishLoad(Load& load, const net::RequestResult& result) {
  const bool current = load.generation == generation_;
  if (current) {
    running_.reset();
    State& state = *options_.state;
    if (result.ok) {
      const Json& reply = *result.data;
      state.status = Status::ready;
      state.heading = textOf(reply, "heading");
      state.columns = listOr(reply, "columns", Json::object());
      state.legend = listOr(reply, "legend", Json::array());
      state.items = listOr(reply, "items", Json::array());
      state.empty = textOf(reply, "empty");
    } else {
      // Rows and heading of the last good load are left in the state.
      state.status = Status::error;
    }
  }
  // running_ is already cleared and the list moved out, so a callback may start a new load without
  // disturbing this loop.
  auto callbacks = std::move(load.waiting);
  for (auto& callback : callbacks) callback(result);
  if (callbacks.empty() && current) options_.invalidate();
}

void Controller::reset() {
  ++generation_;
  running_.reset();
  *options_.state = State{};
}

void Controller::action(const Json& row, const Json& memberAction) {
  State& state = *options_.state;
  if (state.actionSaving) return;
  state.actionSaving = true;
  options_.service->action(row, memberAction, [this, generation = generation_, alive = options_.isAlive](
                                                  const net::RequestResult& result) {
    // After a reset the saving flag belongs to the new account, so a stale answer must not clear
    // it.
    if (!alive() || generation != generation_) return;
    State& state = *options_.state;
    state.actionSaving = false;
    // The rows stay on screen either way. A success changed what the service says of the row
    // (its relation and its actions): the table is fetched again at once and redrawn when it
    // comes, so the row shows it and offers no action already taken.
    if (result.ok) {
      // Idle makes load() send a new request instead of joining one already running, whose reply
      // may predate the action.
      state.status = Status::idle;
      load();
      return;
    }
    state.actionError = result.code;
    options_.invalidate();
  });
}

}  // namespace zem::features::members::controller
