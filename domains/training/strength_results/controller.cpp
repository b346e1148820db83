/*
 * Loads, checks and sorts the rows of the strength table. prepare asks the service and, if its
 * load is still the newest and every row is valid, replaces rows_, the loaded mode and items
 * before it answers the caller. sort reorders from rows_, which keeps the order of the reply, and
 * items holds the sorted result.
 */
#include "domains/training/strength_results/controller.hpp"

#include "src/util/json_member.hpp"

namespace zem::domains::training::strength_results::controller {

namespace {

using util::json_member::member;

bool isText(const Json& row, const char* key) { return member(row, key).is_string(); }
bool isNumber(const Json& row, const char* key) { return member(row, key).is_number(); }

}  // namespace

bool isValidRow(const Json& row, Mode mode) {
  if (!row.is_object() || !isText(row, "name") || !isText(row, "capt")) return false;
  if (mode == Mode::yours) return isNumber(row, "best1_raw") && isNumber(row, "bestw_raw");
  return isNumber(row, "value_1rm") && isText(row, "user_label") && isText(row, "value_text");
}

Controller::Controller(service::StrengthResultsServicePtr service) : service_(std::move(service)) {}

// An existing state is left as it is; the default goes in only when the mode has none.
SortState Controller::sortState(std::optional<Mode> mode) {
  const Mode wanted = mode.value_or(loadedMode_);
  return states_.try_emplace(wanted, sorting::defaultState(wanted)).first->second;
}

bool Controller::sort(int column, std::optional<Mode> mode) {
  const Mode wanted = mode.value_or(loadedMode_);
  auto key = sorting::key(wanted, column);
  if (!key || wanted != loadedMode_) return false;
  SortState state = sortState(wanted);
  // The column already in use flips its direction; a different one starts descending.
  state.descending = *key == state.key ? !state.descending : true;
  state.key = *key;
  states_[wanted] = state;
  items = sorting::apply(rows_, state);
  return true;
}

void Controller::prepare(request_client::Callback callback, Mode mode) {
  const unsigned generation = ++generation_;
  std::weak_ptr<Controller> weak = weak_from_this();
  service_->load(
      [weak, generation, mode, callback = std::move(callback)](request_client::RequestResult reply) {
        auto self = weak.lock();
        // A failed or overtaken load passes its reply on and leaves the shown table untouched.
        if (!self || generation != self->generation_ || !reply.ok) return callback(std::move(reply));
        // Rows gather here first, so one bad row refuses the whole load without half replacing the
        // table.
        std::vector<Json> rows;
        for (const Json& row : member(reply.data, "strength_results")) {
          if (!isValidRow(row, mode)) {
            auto refused = net::request_result::refused(invalidRowCode);
            refused.status = reply.status;
            return callback(std::move(refused));
          }
          rows.push_back(row);
        }
        self->rows_ = std::move(rows);
        self->loadedMode_ = mode;
        self->items = sorting::apply(self->rows_, self->sortState(mode));
        callback(std::move(reply));
      },
      mode);
}

void Controller::reset() {
  // Makes loads still under way count as overtaken, so they cannot refill the emptied table.
  ++generation_;
  items.clear();
  rows_.clear();
  states_.clear();
  loadedMode_ = Mode::yours;
}

ControllerPtr create(service::StrengthResultsServicePtr service) {
  return std::make_shared<Controller>(std::move(service));
}

}  // namespace zem::domains::training::strength_results::controller
