// The today controller's revision poll: every 10 s, through the polling coordinator, it asks for
// the day's revision and reloads the day when the revision, the status or the active date moved,
// merging the new day in place so that items keep their identity and unsaved blank items stay.
#include <map>

#include "domains/nutrition/features/today/controller.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::today::controller {

namespace {

using util::json_member::member;

}  // namespace

bool Controller::pollMayProceed(std::uint64_t generation) const {
  return alive() && options_.isActive && options_.isActive() && generation == generation_ && !dirty_ &&
         !waitingSave_ && !state.saving;
}

void Controller::pollRequest() {
  auto generation = generation_;
  if (!pollMayProceed(generation) || state.status != LoadStatus::ready || !hasDay()) return;
  auto remembered = state.day();
  options_.service->loadRevision(
      remembered->logDate(), guarded([remembered, generation](Controller& controller, RequestResult result) {
        controller.options_.defer("nutrition.today.apply",
                                  [self = controller.weak_from_this(), result, remembered, generation] {
                                    if (auto controller = self.lock()) controller->pollApply(result, remembered, generation);
                                  });
      }));
}

void Controller::pollApply(const RequestResult& result, const diary_state::DayPtr& remembered, std::uint64_t generation) {
  if (!pollMayProceed(generation) || !result.ok) return;
  const Json data = result.data.value_or(Json::object());
  const Json& active = member(member(data, "day_clock"), "active_log_date");
  const Json& day = member(data, "day");
  double revision = util::lenient_number::readDouble(member(day, "revision")).value_or(0);
  std::string status = member(day, "status_code").is_null() ? "draft" : util::text_form::of(day["status_code"]);
  bool moved = (!active.is_null() && util::text_form::of(active) != remembered->logDate()) ||
               revision != remembered->revision() || status != remembered->statusCode();
  if (!moved) return;
  options_.service->loadToday(guarded([generation](Controller& controller, RequestResult reply) {
    controller.options_.defer("nutrition.today.render", [self = controller.weak_from_this(), reply, generation] {
      if (auto controller = self.lock()) controller->pollRender(reply, generation);
    });
  }));
}

void Controller::pollRender(const RequestResult& result, std::uint64_t generation) {
  if (!pollMayProceed(generation) || !result.ok) return;
  mergePolledPayload(result.data);
  state.clearAction();
  redraw();
}

void Controller::mergePolledPayload(const std::optional<Json>& data) {
  auto next = diary_state::DiaryPayload::fromJson(data);
  if (!next.day || !hasDay()) {
    state.payload = std::move(next);
    rememberHeldDay();
    return;
  }
  // A record goes on as the item of the same food at the same place among that food's items,
  // and only while the day holds as many of them as before. Ids cannot say it: a service may give
  // a replaced day fresh ids, or hand the old ones to the items that moved up. Where a food's items
  // came or went, none of them is taken for another: what pointed at one (an open dialog, a field
  // being typed in) finds it gone and says so.
  std::vector<ItemPtr> blanks;
  std::map<std::string, std::vector<ItemPtr>> held;
  for (const auto& item : state.day()->items) {
    if (diary_state::isBlankManual(*item)) {
      blanks.push_back(item);
    } else {
      held[diary_state::foodOf(*item)].push_back(item);
    }
  }
  std::map<std::string, std::size_t> arriving, placed;
  for (const auto& item : next.day->items) ++arriving[diary_state::foodOf(*item)];
  std::vector<ItemPtr> merged;
  for (const auto& item : next.day->items) {
    const std::string food = diary_state::foodOf(*item);
    const std::size_t place = placed[food]++;
    auto same = held.find(food);
    if (same == held.end() || same->second.size() != arriving[food]) {
      merged.push_back(item);
      continue;
    }
    // The same record takes the new fields, so what points at it stays valid.
    const ItemPtr& record = same->second[place];
    *record = *item;
    merged.push_back(record);
  }
  merged.insert(merged.end(), blanks.begin(), blanks.end());
  next.day->items = std::move(merged);
  state.payload = std::move(next);
  rememberHeldDay();
}

}  // namespace zem::domains::nutrition::features::today::controller
