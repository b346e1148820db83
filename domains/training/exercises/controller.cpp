/*
 * Holds one catalogue and keeps it in step with the service. List loads go through `prepare`,
 * which checks `generation_`; other requests go through `answer`, which checks `epoch_`, takes
 * over the reply's revision and then applies its data. Writes pass through `queue` and
 * `sendNextWrite`, so the next one starts only after the reply before it has been handled.
 * Callbacks reach the controller through weak pointers, so a late reply finds either a live
 * controller or a stale answer.
 */
#include "domains/training/exercises/controller.hpp"

#include <algorithm>

#include "domains/training/muscle_charts/group_model.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::exercises::controller {

namespace {

using muscle_charts::group_model::number;
using util::json_member::member;

std::string text(const Json& value) { return util::text_form::of(value); }

}  // namespace

net::RequestResult staleReply() { return net::request_result::refused(staleCode); }

// The constructor is private, which `make_shared` can't reach. The controller must be owned by a
// shared pointer, because its requests rely on `weak_from_this`.
std::shared_ptr<Controller> Controller::create(service::ExercisesServicePtr service) {
  return std::shared_ptr<Controller>(new Controller(std::move(service)));
}

Controller::Controller(service::ExercisesServicePtr service) : service_(std::move(service)) {}

void Controller::applyList(const Json& data) {
  // A reply that left the service before the catalogue held was written is older than it.
  if (loaded_ && number(member(data, "config_rev")) < number(configRev)) return;
  // Every applied list builds new item objects. An ItemPtr kept from before stays valid but is no
  // longer the one in `items`.
  items.clear();
  for (const Json& item : util::record_fields::list(data, "items")) items.push_back(std::make_shared<Json>(item));
  configRev = member(data, "config_rev");
  groups = util::record_fields::list(data, "groups");
  muscleGroups = util::record_fields::list(data, "muscle_groups");
  muscles = util::record_fields::list(data, "muscles");
  weightRanges = util::record_fields::list(data, "weight_ranges");
  const Json& plan = member(data, "current_plan");
  currentPlan = plan.is_object() ? plan : Json::object();
  canEditProgress = member(data, "can_edit_progress") == true;
  // Only the first list after construction or a reset selects all groups; later lists leave the
  // user's selection alone.
  if (!loaded_) {
    filter.selectedGroups.clear();
    for (const Json& group : groups) filter.selectedGroups.insert(text(member(group, "key")));
    loaded_ = true;
  }
}

// Each call makes the earlier loads stale, so of two overlapping calls only the second can change
// the catalogue, whichever reply comes first. A failed load leaves the held data as it was and
// passes its result on.
void Controller::prepare(Callback callback) {
  const std::uint64_t generation = ++generation_;
  std::weak_ptr<Controller> weak = weak_from_this();
  service_->load([weak, generation, callback = std::move(callback)](const net::RequestResult& result) {
    auto self = weak.lock();
    if (!self || generation != self->generation_) return callback(staleReply());
    if (result.ok) self->applyList(*result.data);
    callback(result);
  });
}

// The epoch is captured when the request goes out. A stale reply runs neither `apply` nor `after`,
// but the caller still gets an answer.
service::Callback Controller::answer(Apply apply, Callback callback, std::function<void()> after) {
  std::weak_ptr<Controller> weak = weak_from_this();
  return [weak, epoch = epoch_, apply = std::move(apply), callback = std::move(callback),
          after = std::move(after)](const net::RequestResult& result) {
    // This strong pointer keeps the controller alive while `apply` runs, which is what lets the
    // list writes capture a plain `this`.
    auto self = weak.lock();
    if (!self || epoch != self->epoch_) return callback(staleReply());
    if (result.ok) {
      // Set before `apply`: when that is `applyList`, it then compares the reply's revision with
      // itself, so a write's own list is not turned away as older.
      self->configRev = member(*result.data, "config_rev");
      if (apply) apply(*result.data);
    }
    callback(result);
    // Runs after failures too, so one refused write doesn't stop the queue. Coming after the
    // callback, it also finds writes which that callback has added.
    if (after) after();
  };
}

void Controller::read(Send send, Apply apply, Callback callback) { send(answer(std::move(apply), std::move(callback))); }

void Controller::queue(std::function<void(const Json& revision, service::Callback)> send, Apply apply,
                       Callback callback) {
  writes_.push_back({std::move(send), std::move(apply), std::move(callback)});
  if (!writing_) sendNextWrite();
}

// `writing_` stays true from the first send until the queue is found empty, so a write queued
// meanwhile waits its turn. The revision is read here, not when the write was queued, so it is the
// one the previous reply brought.
void Controller::sendNextWrite() {
  if (writes_.empty()) {
    writing_ = false;
    return;
  }
  writing_ = true;
  Write write = std::move(writes_.front());
  // Once taken off the queue, this write is answered by its own reply alone; `reset` answers just
  // those still waiting.
  writes_.pop_front();
  std::weak_ptr<Controller> weak = weak_from_this();
  write.send(configRev, answer(std::move(write.apply), std::move(write.callback), [weak, epoch = epoch_] {
               auto self = weak.lock();
               // The callback before this may have called `reset` and started a new write. Without
               // the epoch check the old chain would send a second one beside it.
               if (self && epoch == self->epoch_) self->sendNextWrite();
             }));
}

std::vector<ItemPtr> Controller::filtered() const {
  const picker::Matcher matcher(filter, groups, picker::Lister::catalogue);
  std::vector<std::pair<double, ItemPtr>> passing;
  for (const ItemPtr& pointer : items) {
    if (auto score = matcher.score(*pointer)) passing.emplace_back(*score, pointer);
  }
  if (matcher.ordersByScore()) {
    // The stable sort keeps catalogue order among equal scores: items scoring 2, 5, 2 come out as
    // the 5, then the first 2, then the second.
    std::stable_sort(passing.begin(), passing.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  }
  std::vector<ItemPtr> list;
  list.reserve(passing.size());
  for (auto& [score, item] : passing) list.push_back(std::move(item));
  return list;
}

void Controller::favoriteItem(const ItemPtr& item, bool on, Callback callback) {
  // The key is copied as text now, so the waiting write doesn't depend on the item any more.
  queue([service = service_, key = text(member(*item, "key")), on](const Json& revision, service::Callback done) {
          service->favorite(key, on, revision, std::move(done));
        },
        [this](const Json& data) { applyList(data); }, std::move(callback));
}

void Controller::update(const ItemPtr& item, const std::string& stepKey, double repsMin, double repsMax,
                        Callback callback) {
  queue([service = service_, key = text(member(*item, "key")), stepKey, repsMin, repsMax](
            const Json& revision, service::Callback done) {
          service->update(key, stepKey, repsMin, repsMax, revision, std::move(done));
        },
        [this](const Json& data) { applyList(data); }, std::move(callback));
}

void Controller::plan(const ItemPtr& item, const std::vector<std::int64_t>& lessons, Callback callback) {
  queue([service = service_, key = text(member(*item, "key")), lessons = Json(lessons)](
            const Json& revision, service::Callback done) { service->plan(key, lessons, revision, std::move(done)); },
        [this](const Json& data) { applyList(data); }, std::move(callback));
}

// No `apply` is given, so a successful reply changes only the held revision; the caller gets the
// data through its callback.
void Controller::loadProgress(const ItemPtr& item, Callback callback) {
  read([service = service_, key = text(member(*item, "key"))](service::Callback done) {
    service->progress(key, std::move(done));
  }, nullptr, std::move(callback));
}

void Controller::loadGroups(const ItemPtr& item, Callback callback) {
  read([service = service_, key = text(member(*item, "key"))](service::Callback done) {
    service->groups(key, std::move(done));
  }, nullptr, std::move(callback));
}

void Controller::loadMuscles(const ItemPtr& item, Callback callback) {
  read([service = service_, key = text(member(*item, "key"))](service::Callback done) {
    service->muscles(key, std::move(done));
  }, nullptr, std::move(callback));
}

void Controller::saveProgress(const ItemPtr& item, const Json& sessions, Callback callback) {
  queue([service = service_, key = text(member(*item, "key")), sessions](const Json& revision, service::Callback done) {
          service->saveProgress(key, sessions, revision, std::move(done));
        },
        [item](const Json& data) {
          // The flag follows the sessions in the reply, not those sent. The lambda holds the item
          // itself, so it is updated even if a newer list has replaced it in `items`.
          const Json& sent = member(data, "sessions");
          (*item)["has_progress"] = sent.is_array() && !sent.empty();
        },
        std::move(callback));
}

void Controller::saveGroups(const ItemPtr& item, const Json& vector, Callback callback) {
  queue([service = service_, key = text(member(*item, "key")), vector](const Json& revision, service::Callback done) {
          service->saveGroups(key, vector, revision, std::move(done));
        },
        [item](const Json& data) {
          (*item)["group_vector"] = member(data, "effective");
          (*item)["has_group_override"] = member(data, "has_override") == true;
        },
        std::move(callback));
}

void Controller::saveMuscles(const ItemPtr& item, const Json& vector, Callback callback) {
  queue([service = service_, key = text(member(*item, "key")), vector](const Json& revision, service::Callback done) {
          service->saveMuscles(key, vector, revision, std::move(done));
        },
        [item](const Json& data) {
          (*item)["has_muscle_override"] = member(data, "has_override") == true;
          // The item keeps only worked muscles, with their 0-based positions: an effective [0,
          // 0.5, 0] becomes one record with index 1 and value 0.5.
          Json worked = Json::array();
          const Json& effective = member(data, "effective");
          for (std::size_t i = 0; i < effective.size(); ++i) {
            auto value = util::lenient_number::readDouble(effective[i]);
            if (value && *value > 0) worked.push_back({{"index", i}, {"value", effective[i]}});
          }
          (*item)["muscles"] = std::move(worked);
        },
        std::move(callback));
}

Draft Controller::filterDraft(std::string_view kind) const { return picker::filterDraft(filter, kind); }

void Controller::applyFilter(std::string_view kind, const Draft& draft) { picker::applyFilter(filter, kind, draft); }

void Controller::resetFilters() { picker::reset(filter, groups); }

void Controller::reset() {
  // Both counters must rise: list loads check the first, all other requests the second.
  ++generation_;
  ++epoch_;
  items.clear();
  groups = Json::array();
  muscleGroups = Json::array();
  muscles = Json::array();
  weightRanges = Json::array();
  currentPlan.reset();
  canEditProgress.reset();
  configRev = 0;
  loaded_ = false;
  resetFilters();
  // Writes not sent yet are answered like the late replies they would have brought.
  std::deque<Write> dropped;
  // The queue is emptied and `writing_` cleared before any callback runs, so a callback may queue
  // a new write that starts at once and isn't dropped with the old ones.
  dropped.swap(writes_);
  writing_ = false;
  for (Write& write : dropped) write.callback(staleReply());
}

}  // namespace zem::domains::training::exercises::controller
