// The plans controller's smart plan: the meta, the settings, generations (the newest wins by its
// generation number), replacements in the generated week and its save as a plan.
#include "domains/training/plans/controller.hpp"
#include "domains/training/plans/controller_reads.hpp"
#include "domains/training/plans/controller_replies.hpp"
#include "domains/training/plans/smart_settings.hpp"
#include "i18n/runtime/message_lookup.hpp"

namespace zem::domains::training::plans::controller {

namespace {

using namespace reads;

// The widest difference at which two exercise loads still count as equal when a day of the smart
// week is sorted again.
constexpr double sameLoadWithin = 0.0001;
constexpr const char* noText = "NO_TEXT";

// An exercise's total load over the muscle groups; a share that is no number adds nothing.
double loadOf(const Json& entry) {
  double sum = 0;
  for (const Json& share : list(entry, "group_vector")) sum += numberOf(share).value_or(0);
  return sum;
}

}  // namespace

void Controller::loadSmartMeta(Callback callback) {
  smart.metaStatus = LoadStatus::loading;
  smart.error.reset();
  // The ticket carries no load number, so `prepare` and `loadMine` do not overtake this request; a
  // newer epoch does, and then the smart state is left untouched.
  service_->loadSmartMeta(guarded(ticket(false), answering(
                                                     [](Controller& self, RequestResult& result) {
                                                       if (!result.ok) {
                                                         // A failed load keeps the meta and settings that
                                                         // were there before and changes only the status and
                                                         // the error.
                                                         self.smart.metaStatus = LoadStatus::error;
                                                         self.smart.error = errorText(result);
                                                         return;
                                                       }
                                                       const Json& meta = field(*result.data, "smart_meta");
                                                       self.smart.metaStatus = LoadStatus::ready;
                                                       self.smart.meta = meta.is_object() ? meta : Json::object();
                                                       // Settings made earlier outlive later loads.
                                                       if (self.smart.settings.is_null()) self.smartSettings();
                                                     },
                                                     std::move(callback))));
}

// Makes the settings on first use and normalises them on every call, so they follow the present
// muscle groups. The other settings methods call this first and can then count on a value that is
// not null.
const Json& Controller::smartSettings() {
  if (smart.settings.is_null()) smart.settings = smart_settings::make(smart.meta, muscleGroups);
  smart_settings::normalise(smart.settings, muscleGroups);
  return smart.settings;
}

void Controller::setSmartSetting(const std::string& key, const Json& value) {
  smartSettings();
  // Read before the new value is written; otherwise turning `per_group` on could not be told from
  // it being on already.
  bool wasPerGroup = smart.settings["per_group"] == true;
  smart.settings[key] = value;
  bool followsMinimum = key == "min_sets_week" && !wasPerGroup;
  bool turnedOn = key == "per_group" && value == true && !wasPerGroup;
  // While `per_group` is off, the targets follow `min_sets_week`; turning it on starts them from
  // the refilled values. Once it is on, a new minimum does not refill them, which would overwrite
  // targets set one by one.
  if (followsMinimum || turnedOn) smart_settings::refillTargets(smart.settings, muscleGroups);
  smart_settings::normalise(smart.settings, muscleGroups);
}

void Controller::setSmartGroupTarget(std::int64_t position, const Json& value) {
  smartSettings();
  Json& targets = smart.settings["group_targets"];
  // The same index is used below for the target and for its muscle group, so the two lists have to
  // stay in the same order.
  if (position < 1 || position > static_cast<std::int64_t>(targets.size())) return;
  auto index = static_cast<std::size_t>(position - 1);
  targets[index] = smart_settings::groupTarget(value, muscleGroups[index], smart.settings["min_sets_week"]);
}

void Controller::generateSmart(bool randomize, Callback callback) {
  std::uint64_t generation = ++generation_;
  // A copy, so that `randomize` goes out with this request without becoming one of the kept
  // settings.
  Json options = smartSettings();
  options["randomize"] = randomize;
  smart.loading = true;
  smart.error.reset();
  std::weak_ptr<Controller> weak = weak_from_this();
  service_->generateSmart(options, [weak, generation, callback = std::move(callback)](RequestResult result) {
    auto self = weak.lock();
    // An overtaken reply leaves `loading` alone, as that now belongs to the newer generation. Its
    // caller is still answered, even when the controller is gone.
    if (!self || generation != self->generation_) {
      callback(net::request_result::refused(staleGenerationCode));
      return;
    }
    SmartState& smart = self->smart;
    smart.loading = false;
    if (result.ok) {
      const Json& week = field(*result.data, "smart");
      smart.lessons = list(week, "lessons");
      smart.dayTags = list(week, "day_tags");
      smart.error.reset();
    } else {
      // The week generated earlier stays in place after a failure, next to the error.
      smart.error = errorText(result);
    }
    callback(std::move(result));
  });
}

void Controller::ensureSmart(Callback callback) {
  if (smart.metaStatus != LoadStatus::ready) {
    callback(net::request_result::refused(smartNotReadyCode));
    return;
  }
  // A week already there is answered at once, without a request and before this method returns. It
  // keeps its replacements, which a new generation would overwrite.
  if (!smart.lessons.empty()) {
    RequestResult cached;
    cached.ok = true;
    cached.cached = true;
    callback(std::move(cached));
    return;
  }
  generateSmart(false, std::move(callback));
}

const chart_adapter::PlanChart& Controller::smartChartData() const {
  return chartOf(smart.lessons, exercises, muscleGroups, muscles);
}

std::vector<exercise_picker_model::PickerRow> Controller::smartExercisePickerItems(
    std::int64_t day, std::int64_t position, const exercise_picker_model::Filter* filter) const {
  if (day < 1 || day > static_cast<std::int64_t>(smart.lessons.size())) return {};
  const Json& rows = smart.lessons[static_cast<std::size_t>(day - 1)];
  if (!rows.is_array() || position < 1 || position > static_cast<std::int64_t>(rows.size())) return {};
  // The replaced row's key goes along with the day's rows, so the picker knows which of them is to
  // give way.
  std::string replaced = text(field(rows[static_cast<std::size_t>(position - 1)], "key"));
  return pickerItems(rows, replaced, filter);
}

bool Controller::replaceSmartExercise(std::int64_t day, std::int64_t position, const std::string& key) {
  if (day < 1 || day > static_cast<std::int64_t>(smart.lessons.size())) return false;
  Json& rows = smart.lessons[static_cast<std::size_t>(day - 1)];
  // `replaceRow` checks the position and the duplicates itself. When it refuses, the day keeps its
  // order as well.
  if (!rows.is_array() || !replaceRow(rows, position, key)) return false;
  struct Ranked {
    double load;
    std::string caption;
    Json row;
  };
  std::vector<Ranked> ranked;
  for (Json& row : rows) {
    // A row whose exercise is not in the catalogue gets load 0.
    const Json* entry = catalogueEntry(text(field(row, "key")));
    const Json& caption = field(row, "caption");
    // The caption refers into `row`, so its text has to be taken before the row is moved; a braced
    // list is evaluated from left to right, which ensures that.
    ranked.push_back({entry ? loadOf(*entry) : 0, text(caption.is_null() ? field(row, "key") : caption), std::move(row)});
  }
  // Loads within a hair of each other count as equal, which no strict ordering can say: an
  // insertion sort takes the rule as it stands.
  auto before = [](const Ranked& a, const Ranked& b) {
    // The heavier exercise comes first, and captions decide between equal loads. Equality does not
    // carry over: 1.00000 and 1.00008 are equal, so are 1.00008 and 1.00016, but 1.00000 and
    // 1.00016 are not.
    if (std::abs(a.load - b.load) > sameLoadWithin) return a.load > b.load;
    return a.caption < b.caption;
  };
  // `std::sort` requires a strict weak ordering and has undefined behaviour without one. This loop
  // only compares neighbours and ends with any rule; a day's few rows keep it cheap.
  for (std::size_t i = 1; i < ranked.size(); ++i) {
    for (std::size_t j = i; j > 0 && before(ranked[j], ranked[j - 1]); --j) std::swap(ranked[j], ranked[j - 1]);
  }
  Json sorted = Json::array();
  for (Ranked& entry : ranked) sorted.push_back(std::move(entry.row));
  rows = std::move(sorted);
  return true;
}

std::string Controller::smartDefaultCaption() const {
  std::string caption = zem::webT("plans.smart.default_plan_name");
  // The marker in place of a translation would otherwise become the plan's name.
  return caption == noText ? "Smart" : caption;
}

void Controller::applySmart(const std::string& caption, bool makeCurrent, Callback callback) {
  // Comes before the callback is moved away, because a refused write is answered through it.
  if (!beginWrite(callback)) return;
  // Sends the week as it stands, replacements included, together with the revision last held. An
  // adopted reply selects the current plan.
  service_->applySmart(smart.lessons, caption, makeCurrent, configRev,
                       adoptingWrite(Selection::current, std::move(callback)));
}

}  // namespace zem::domains::training::plans::controller
