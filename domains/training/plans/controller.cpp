/*
 * Holds the state of the plan editor: the plans and catalogue last adopted from the service, the
 * unsaved edits on top of them, the source plans to copy from and one kept chart. Edits change the
 * local list and set dirty; save, saveAs, apply and copyMine send a write with configRev, and a
 * successful reply replaces the local plans through adopt. One write runs at a time, marked by
 * writing, and a ticket ties each request to the state it was sent from, so a late reply can be
 * told apart. Plan positions count from 1.
 */
#include "domains/training/plans/controller.hpp"

#include <algorithm>
#include <cmath>

#include "domains/training/plans/controller_reads.hpp"
#include "domains/training/plans/controller_replies.hpp"
#include "i18n/runtime/message_lookup.hpp"

namespace zem::domains::training::plans::controller {

namespace {

using namespace reads;

constexpr const char* levels[] = {"junior", "middle", "profi"};

RequestResult refusal(const char* code) { return net::request_result::refused(code); }

// A plan holds a row when one of its lessons holds a record.
bool hasRow(const Json& plan) {
  for (const Json& lesson : list(plan, "lessons")) {
    if (lesson.is_array() && std::any_of(lesson.begin(), lesson.end(), [](const Json& row) { return row.is_object(); })) {
      return true;
    }
  }
  return false;
}

}  // namespace

Controller::Controller(service::PlansServicePtr service) : service_(std::move(service)) {}

ControllerPtr create(service::PlansServicePtr service) { return std::make_shared<Controller>(std::move(service)); }

// --- Replies -------------------------------------------------------------------------------------

Controller::Ticket Controller::ticket(bool isLoad) {
  Ticket ticket{epoch_, std::nullopt};
  // A load takes a new number, which outdates the load before it: once load 2 is sent, the ticket
  // of load 1 no longer passes isCurrent. prepare and loadMine share this counter. A write carries
  // no number, so loads do not outdate it.
  if (isLoad) ticket.load = ++loadNumber_;
  return ticket;
}

bool Controller::isCurrent(const Ticket& ticket) const {
  return ticket.epoch == epoch_ && (!ticket.load || *ticket.load == loadNumber_);
}

// Takes the write slot, or answers the callback with a refusal at once. After true the caller owns
// the slot and must see that writing is cleared on each way out, in the reply or before a local
// refusal, or later writes stay refused.
bool Controller::beginWrite(const Callback& callback) {
  if (writing) {
    callback(refusal(writePendingCode));
    return false;
  }
  writing = true;
  return true;
}

Callback Controller::adoptingWrite(Selection selection, Callback callback) {
  return guarded(ticket(false), answering(
                                    [selection](Controller& self, RequestResult& result) {
                                      // Cleared on failure too; the local plans and dirty are then
                                      // left as they were, so the edits can be sent again.
                                      self.writing = false;
                                      if (result.ok) self.adopt(*result.data, selection);
                                    },
                                    std::move(callback)));
}

void Controller::adopt(const Json& reply, Selection selection) {
  templates = field(reply, "templates");
  exercises = field(reply, "exercises");
  configRev = field(reply, "config_rev");
  plans = field(reply, "plans");
  basePlans = plans;
  // A reply without one of these lists leaves the earlier list in place.
  for (auto [member, target] : {std::pair{"groups", &groups}, {"muscle_groups", &muscleGroups}, {"muscles", &muscles}}) {
    if (const Json& value = field(reply, member); value.is_array()) *target = value;
  }
  // The lists keep their addresses when their content changes, so this number is what tells
  // chartOf that its kept chart is outdated.
  ++catalogueRevision_;
  planCount = static_cast<std::int64_t>(plans.size());
  // The service counts from 0: 2 becomes 3, while a position that cannot be read becomes 1.
  currentPlan = std::max<std::int64_t>(1, wholePosition(field(reply, "current_plan")).value_or(0) + 1);
  adoptedCurrentPlan_ = currentPlan;
  selectedPlan = selection == Selection::current ? currentPlan : clampPosition(selectedPlan, plans.size());
  dirty = false;
  // The chosen template survives a new list that still has its key; otherwise the first one is
  // taken, or none when the list is empty.
  bool stays = templateKey && std::any_of(templates.begin(), templates.end(),
                                          [&](const Json& entry) { return keyIs(entry, *templateKey); });
  if (!stays) templateKey = templates.empty() ? std::nullopt : std::optional(text(field(templates[0], "key")));
}

// --- Loading -------------------------------------------------------------------------------------

void Controller::prepare(Callback callback) {
  service_->load(guarded(ticket(true), answering(
                                           [](Controller& self, RequestResult& result) {
                                             if (result.ok) self.adopt(*result.data, Selection::current);
                                           },
                                           std::move(callback))));
}

void Controller::setTrainerSubject(const Json& subject) {
  mineEnabled = text(field(subject, "kind")) == "athlete" &&
                numberOf(field(field(subject, "permissions"), "can_edit_plan")) == 1.0;
  if (!mineEnabled) {
    mine = MineState{};
    ++catalogueRevision_;
  }
}

void Controller::loadMine(Callback callback) {
  if (!mineEnabled) {
    callback(refusal(trainerModeRequiredCode));
    return;
  }
  mine.status = LoadStatus::loading;
  mine.error.clear();
  service_->loadTrainerSource(guarded(
      ticket(true), answering(
                        [](Controller& self, RequestResult& result) {
                          MineState& mine = self.mine;
                          if (!result.ok) {
                            mine.status = LoadStatus::error;
                            mine.error = errorText(result);
                            return;
                          }
                          const Json& source = field(*result.data, "source");
                          mine.status = LoadStatus::ready;
                          mine.plans = list(source, "plans");
                          mine.exercises = list(source, "exercises");
                          mine.muscleGroups = list(source, "muscle_groups");
                          mine.muscles = list(source, "muscles");
                          ++self.catalogueRevision_;
                          mine.selected = clampPosition(mine.selected, mine.plans.size());
                          // The service's check made sure it reads as a number.
                          self.configRev = *util::lenient_number::read(field(*result.data, "target_config_rev"));
                        },
                        std::move(callback))));
}

void Controller::reset() {
  // A new epoch outdates the tickets of all requests still under way, writes included, so their
  // replies no longer pass isCurrent.
  ++epoch_;
  ++loadNumber_;
  ++generation_;
  templates = plans = basePlans = exercises = groups = muscleGroups = muscles = Json::array();
  ++catalogueRevision_;
  configRev = 0;
  templateKey.reset();
  level = "junior";
  planCount = 0;
  currentPlan = selectedPlan = adoptedCurrentPlan_ = 1;
  dirty = writing = mineEnabled = false;
  mine = MineState{};
  smart = SmartState{};
}

void Controller::destroy() { reset(); }

// --- Ready templates -----------------------------------------------------------------------------

const Json* Controller::chosenTemplate() const {
  if (!templateKey) return nullptr;
  for (const Json& entry : templates) {
    if (keyIs(entry, *templateKey)) return &entry;
  }
  return nullptr;
}

Json Controller::lessons() const {
  Json days = Json::array();
  const Json* chosen = chosenTemplate();
  if (!chosen) return days;
  for (const Json& day : list(*chosen, "days")) {
    if (!day.is_array()) continue;
    Json rows = Json::array();
    for (const Json& entry : day) {
      const Json& count = field(field(entry, "sets"), level);
      // Exercises with no sets at the chosen level are left out, and a day left empty is dropped
      // below, so later days move up: if day 1 has no sets for junior, day 2 becomes the first
      // lesson.
      if (numberOf(count).value_or(0) <= 0) continue;
      rows.push_back({{"key", field(entry, "key")},
                      {"caption", field(entry, "caption")},
                      {"sets", *util::lenient_number::read(count)}});
    }
    if (!rows.empty()) days.push_back(std::move(rows));
  }
  return days;
}

std::string Controller::defaultCaption() const {
  const Json* chosen = chosenTemplate();
  std::string caption = chosen ? text(field(*chosen, "caption")) : zem::webT("plans.ready.default_plan");
  bool known = std::find(std::begin(levels), std::end(levels), level) != std::end(levels);
  return caption + " (" + (known ? zem::webT("plans.ready." + level) : level) + ")";
}

void Controller::apply(const std::string& caption, bool makeCurrent, Callback callback) {
  if (!beginWrite(callback)) return;
  // Selection::current moves to the plan the service reports as current after the change, not the
  // one selected before.
  service_->applyReady(templateKey.value_or(""), level, caption, makeCurrent, configRev,
                       adoptingWrite(Selection::current, std::move(callback)));
}

// --- Plans ---------------------------------------------------------------------------------------

const Json* Controller::selected() const {
  // selectedPlan counts from 1 and the list from 0. The pointer is valid until plans changes in
  // length or is replaced.
  if (selectedPlan < 1 || selectedPlan > static_cast<std::int64_t>(plans.size())) return nullptr;
  return &plans[static_cast<std::size_t>(selectedPlan - 1)];
}

// Shares the bounds check of selected; the cast is allowed because the controller itself is not
// const here. Writing through the pointer does not set dirty.
Json* Controller::selectedRecord() { return const_cast<Json*>(std::as_const(*this).selected()); }

void Controller::select(std::int64_t position) { selectedPlan = clampPosition(position, plans.size()); }

void Controller::create(const std::string& caption, bool makeCurrent) {
  plans.push_back({{"caption", caption}, {"lessons", Json::array()}});
  selectedPlan = static_cast<std::int64_t>(plans.size());
  if (makeCurrent || plans.size() == 1) currentPlan = selectedPlan;
  dirty = true;
}

bool Controller::deleteSelected() {
  if (plans.size() <= 1 || !selected() || selectedPlan == currentPlan) return false;
  plans.erase(static_cast<std::size_t>(selectedPlan - 1));
  // Deleting in front of the current plan shifts it down: with plan 1 deleted and plan 3 current,
  // the same plan is now at 2.
  if (selectedPlan < currentPlan) --currentPlan;
  selectedPlan = clampPosition(selectedPlan, plans.size());
  dirty = true;
  return true;
}

void Controller::setCurrent() {
  if (!selected() || currentPlan == selectedPlan) return;
  currentPlan = selectedPlan;
  dirty = true;
}

std::optional<std::string> Controller::emptyCaption() const {
  for (const Json& plan : plans) {
    if (plan.is_object() && !hasRow(plan)) return text(field(plan, "caption"));
  }
  return std::nullopt;
}

void Controller::save(Callback callback) {
  if (!beginWrite(callback)) return;
  // The whole list goes out, not a difference, and Selection::kept leaves the user on the selected
  // position when the reply is adopted.
  service_->save(plans, currentPlan, configRev, adoptingWrite(Selection::kept, std::move(callback)));
}

// A copy of the four values that local edits change; the catalogue, configRev and the baseline are
// not part of it. restoreEdits expects exactly this record and checks nothing.
Json Controller::rememberEdits() const {
  return {{"plans", plans}, {"currentPlan", currentPlan}, {"selectedPlan", selectedPlan}, {"dirty", dirty}};
}

void Controller::restoreEdits(const Json& remembered) {
  plans = remembered["plans"];
  currentPlan = remembered["currentPlan"];
  selectedPlan = remembered["selectedPlan"];
  dirty = remembered["dirty"];
}

void Controller::saveAs(const std::optional<std::string>& caption, bool makeCurrent, Callback callback) {
  if (!beginWrite(callback)) return;
  const Json* plan = selected();
  if (!plan || !plan->is_object()) {
    writing = false;
    callback(refusal(noPlanToCopyCode));
    return;
  }
  // Taken before the copy is added, so restoring it after a failed save removes the copy and keeps
  // the edits made earlier.
  auto remembered = std::make_shared<const Json>(rememberEdits());
  // Copied out first, because adding to plans may move the record that plan points to.
  Json copy = *plan;
  // The copy must not carry the identity of its source, or two plans in the list would hold the
  // same ids.
  copy.erase("_plan_id");
  copy.erase("_item_ids");
  if (caption) copy["caption"] = *caption;
  plans.push_back(std::move(copy));
  selectedPlan = static_cast<std::int64_t>(plans.size());
  if (makeCurrent) currentPlan = selectedPlan;
  dirty = true;

  struct Saved {
    Ticket sent;
    std::shared_ptr<const Json> remembered;
    Callback callback;
    void stale() { callback(refusal(staleReplyCode)); }
    void operator()(Controller& self, RequestResult result) {
      if (result.ok) {
        self.writing = false;
        self.adopt(*result.data, Selection::kept);
      } else if (result.code == revisionConflictCode) {
        // writing stays set through the reload, so no other write starts between the two requests;
        // the callback moves along and is answered there, hence the return.
        self.reloadAfterConflict(sent, remembered, std::move(result), std::move(callback));
        return;
      } else {
        self.writing = false;
        self.restoreEdits(*remembered);
      }
      callback(std::move(result));
    }
  };
  Ticket sent = ticket(false);
  service_->save(plans, currentPlan, configRev, guarded(sent, Saved{sent, remembered, std::move(callback)}));
}

// The conflict's rule: the unsaved edits give way to what the service holds now.
void Controller::reloadAfterConflict(Ticket sent, std::shared_ptr<const Json> remembered, RequestResult failed,
                                     Callback callback) {
  auto failure = std::make_shared<RequestResult>(std::move(failed));
  // The ticket of the save is used again, so a reset after the save outdates the reload as well.
  service_->load(guarded(sent, answering(
                                   [remembered, failure](Controller& self, RequestResult& answer) {
                                     self.writing = false;
                                     if (answer.ok) {
                                       self.adopt(*answer.data, Selection::current);
                                     } else {
                                       self.restoreEdits(*remembered);
                                     }
                                     // The caller gets the conflict itself, even after a good
                                     // reload; data is made an object so that the reloaded flag
                                     // can tell whether the plans are now the service's or the
                                     // earlier edits.
                                     if (!failure->data || !failure->data->is_object()) failure->data = Json::object();
                                     (*failure->data)["reloaded"] = answer.ok;
                                     answer = std::move(*failure);
                                   },
                                   std::move(callback))));
}

void Controller::discard() {
  // Goes back to the last adopted reply without asking the service.
  plans = basePlans;
  currentPlan = adoptedCurrentPlan_;
  selectedPlan = clampPosition(currentPlan, plans.size());
  dirty = false;
}

// --- Source plans --------------------------------------------------------------------------------

const Json* Controller::mineSelected() const {
  if (mine.selected < 1 || mine.selected > static_cast<std::int64_t>(mine.plans.size())) return nullptr;
  return &mine.plans[static_cast<std::size_t>(mine.selected - 1)];
}

void Controller::selectMine(const Json& position) {
  mine.selected = clampPosition(wholePosition(position).value_or(1), mine.plans.size());
}

void Controller::copyMine(const std::string& caption, bool makeCurrent, Callback callback) {
  if (!beginWrite(callback)) return;
  const Json* source = mineSelected();
  if (!source) {
    writing = false;
    callback(refusal(sourcePlanRequiredCode));
    return;
  }
  service_->copyTrainerPlan(text(field(*source, "source_key")), caption, makeCurrent, configRev,
                            adoptingWrite(Selection::current, std::move(callback)));
}

// --- Chart data ----------------------------------------------------------------------------------

const chart_adapter::PlanChart& Controller::chartOf(const Json& lessons, const Json& catalogue,
                                                    const Json& muscleGroupList, const Json& muscleList) const {
  std::vector<chart_adapter::ChartRow> rows = chart_adapter::rowsFromLessons(lessons);
  // One chart is kept, recognised by the addresses of the lists, catalogueRevision_ and the rows.
  // The rows are compared by value because plan edits do not raise the revision: 3 sets changed to
  // 4 gives a new chart, while a renamed plan keeps the old one.
  const bool kept = chart_ && chart_->revision == catalogueRevision_ && chart_->catalogue == &catalogue &&
                    chart_->muscleGroups == &muscleGroupList && chart_->muscles == &muscleList && chart_->rows == rows;
  if (!kept) {
    chart_adapter::PlanChart chart =
        chart_adapter::prepare(rows, chart_adapter::chartedEntries(rows, catalogue), muscleGroupList, muscleList);
    chart_ =
        KeptChart{std::move(rows), &catalogue, &muscleGroupList, &muscleList, catalogueRevision_, std::move(chart)};
  }
  // The reference lasts until a call with other rows or lists replaces the kept chart, so two
  // different charts cannot be held this way at once.
  return chart_->chart;
}

const chart_adapter::PlanChart& Controller::currentChartData() const {
  return chartOf(lessonsOf(selected()), exercises, muscleGroups, muscles);
}

const chart_adapter::PlanChart& Controller::readyChartData() const {
  return chartOf(lessons(), exercises, muscleGroups, muscles);
}

const chart_adapter::PlanChart& Controller::mineChartData() const {
  return chartOf(lessonsOf(mineSelected()), mine.exercises, mine.muscleGroups, mine.muscles);
}

}  // namespace zem::domains::training::plans::controller
