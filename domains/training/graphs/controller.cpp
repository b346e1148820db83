/*
 * Runs the loads, selections, cached results and saves behind the progress chart pages. A load
 * asks the service for context and user list together and finishes when both have answered: a good
 * context replaces the old one, the caches are emptied and the selections are fitted to the
 * options it offers. The data methods then pass context and selections to the chart models. A
 * successful save edits the loaded context in place, so it must clear the results made from it and
 * ask for a redraw. Answers return through weak pointers, which need a controller owned by a
 * shared_ptr.
 */
#include "domains/training/graphs/controller.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "i18n/runtime/message_lookup.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"
#include "src/util/truthiness.hpp"

namespace zem::domains::training::graphs::controller {

namespace {

using util::json_member::member;

constexpr std::array<const char*, 3> detailModes{"all", "lesson", "exercise"};
constexpr std::array<const char*, 3> sources{"plan", "progress", "union"};
constexpr std::array<const char*, 3> waveOrders{"first", "best", "avg80"};
constexpr std::array<double, 8> depths{0, 3, 5, 10, 20, 24, 36, 52};

template <std::size_t N>
bool listed(const std::array<const char*, N>& values, const std::string& value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

std::string textOr(const Json& value, const char* fallback) {
  return value.is_null() ? std::string(fallback) : util::text_form::of(value);
}

double numberOr(const std::string& text, double fallback) {
  return util::lenient_number::readDouble(Json(text)).value_or(fallback);
}

bool isOption(const std::vector<Option>& options, const std::string& value) {
  return std::any_of(options.begin(), options.end(), [&](const Option& option) { return option.value == value; });
}

// Kept when it is one of the options; else the first option, else the fallback.
void keepOrFirst(std::string& value, const std::vector<Option>& options, const char* fallback) {
  if (isOption(options, value)) return;
  value = options.empty() ? fallback : options.front().value;
}

// Compares by number, so a text that reads as 5 stays however it is written. An unreadable text
// counts as 0, which is listed, and stays too; 7 is not listed and becomes "0".
void keepDepth(std::string& depth) {
  const double value = numberOr(depth, 0);
  if (std::find(depths.begin(), depths.end(), value) == depths.end()) depth = "0";
}

// Only the range is tested, and a text within it is not rewritten to the whole number: with limits
// 1 to 12, "12.9" floors to 12 and stays "12.9", while "13" and "0.5" become the reset text. An
// unreadable text counts as the fallback, which the callers choose within the range, so it stays
// as well.
void keepWhole(std::string& text, double fallback, double low, double high, const char* reset) {
  const double value = std::floor(numberOr(text, fallback));
  if (value < low || value > high) text = reset;
}

RequestResult refused(const char* code, const std::string& messageKey) {
  RequestResult result = net::request_result::refused(code);
  result.message = webT(messageKey);
  return result;
}

// The captions of a reference list by their entity texts, else the entries themselves.
std::vector<std::string> entityCaptions(const Json& reference, const char* listKey, const char* entityType) {
  std::vector<std::string> captions;
  const Json& list = member(reference, listKey);
  if (!list.is_array()) return captions;
  // One caption per entry, so a caption's position stays the index of its entry in the reference
  // list; leaving out an entry without a text would shift the ones after it.
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string text = webTE(entityType, std::to_string(i));
    captions.push_back(text == i18n::runtime::noText ? util::text_form::of(list[i]) : std::move(text));
  }
  return captions;
}

std::vector<muscle_charts::group_model::ChartRow> chartRows(const std::vector<context_model::PlanRow>& rows) {
  std::vector<muscle_charts::group_model::ChartRow> chart;
  for (const auto& row : rows) chart.push_back({row.lessonIndex, row.name, static_cast<double>(row.iters)});
  return chart;
}

}  // namespace

// What one prepare call waits for, shared by its two answers. A failed answer fills its slot too.
// The callback lives here, so the caller can be answered even after the controller is gone.
struct Controller::Load {
  unsigned generation = 0;
  std::optional<RequestResult> context, users;
  Callback callback;
};

Controller::Controller(service::GraphsServicePtr service) : service_(std::move(service)) {}

void Controller::setInvalidate(std::function<void()> invalidate) {
  // redraw calls this without a test, and calling an empty std::function throws, so an empty one
  // is replaced by a function that does nothing.
  invalidate_ = invalidate ? std::move(invalidate) : [] {};
}

void Controller::prepare(Callback callback) {
  auto load = std::make_shared<Load>();
  // Makes each load still under way an old one: with load 4 running, this one gets 5, and the
  // answers of 4 then find 5 in generation_ and leave the controller alone.
  load->generation = ++generation_;
  load->callback = std::move(callback);
  status_ = Status::loading;
  usersStatus_ = Status::loading;
  std::weak_ptr<Controller> weak = weak_from_this();
  auto arrive = [weak, load](std::optional<RequestResult> Load::*slot) {
    return [weak, load, slot](RequestResult result) {
      (*load).*slot = std::move(result);
      if (!load->context || !load->users) return;
      auto self = weak.lock();
      if (self && load->generation == self->generation_) return self->finishLoad(load);
      load->callback(std::move(*load->context));
    };
  };
  service_->loadContext(selectedUserId, arrive(&Load::context));
  service_->loadUsers(arrive(&Load::users));
}

// Runs once per load, with both slots filled and only for the newest generation. After a failed
// context load the former context, its caches and the selections stay, while the status turns to
// error.
void Controller::finishLoad(const std::shared_ptr<Load>& load) {
  RequestResult& result = *load->context;
  if (result.ok && result.data) {
    Json& data = *result.data;
    // The configuration is copied, not moved out, because the callback below still receives the
    // whole data.
    context = std::make_shared<GraphContext>(
        context_model::build(data["config"], member(data, "reference"), member(data, "user"), member(data, "config_rev")));
    dropCaches();
    // An id of 0 asked for the signed-in user; from here on the real id is selected, so the next
    // prepare asks for the same user by id.
    if (auto id = util::lenient_number::readDouble(member(context->viewedUser, "id"))) {
      selectedUserId = static_cast<std::int64_t>(*id);
    }
    status_ = Status::ready;
    normalize();
  } else {
    status_ = Status::error;
  }
  const Json viewed = context ? context->viewedUser : Json();
  const RequestResult& listed = *load->users;
  // A list set by setAllowedUsers wins over the server's answer and makes the status ready even
  // when that request failed.
  if (allowedUsers_ || listed.ok) {
    usersStatus_ = Status::ready;
    users = context_model::userOptions(allowedUsers_ ? *allowedUsers_ : listed.data.value_or(Json()), viewed);
  } else {
    usersStatus_ = Status::error;
    users = context_model::userOptions(nullptr, viewed);
  }
  load->callback(std::move(result));
}

void Controller::reset() {
  // Every field back to its default; the counters only move on, so older answers stay dropped.
  const unsigned generation = generation_ + 1, saveToken = saveToken_ + 1;
  // Taken out before the assignment below, so that the redraw hook and the service outlive a
  // reset. The assignment leaves shared ownership untouched, so weak pointers held by running
  // requests still find this controller.
  auto invalidate = std::move(invalidate_);
  auto service = std::move(service_);
  *this = Controller(std::move(service));
  generation_ = generation;
  saveToken_ = saveToken;
  invalidate_ = std::move(invalidate);
}

// power_ and window_ carry no key, so they have to be cleared whenever the context changes. The
// other three compare the context by pointer and would not notice an edit made inside it, which is
// why a progress save calls this too.
void Controller::dropCaches() {
  power_.reset();
  window_.reset();
  oneRm_.reset();
  oneRmExercises_.reset();
  wave_.reset();
}

void Controller::setUser(const Json& id) {
  selectedUserId = static_cast<std::int64_t>(util::lenient_number::readDouble(id).value_or(0));
}

void Controller::setAllowedUsers(const Json& payload) {
  if (!payload.is_object()) {
    allowedUsers_.reset();
    return;
  }
  allowedUsers_ = payload;
  users = context_model::userOptions(payload, context ? context->viewedUser : Json());
}

// The rights to edit rest on this: without a context nobody is viewed, so both this and
// isForeignUser are false and nothing can be edited.
bool Controller::viewsSelf() const {
  return context && util::truthiness::isTrueOrOne(member(context->viewedUser, "is_self"));
}

bool Controller::isForeignUser() const { return context && !viewsSelf(); }
bool Controller::oneRmCanEdit() const { return viewsSelf(); }
bool Controller::progressWindowCanApply() const { return viewsSelf(); }

// Without a context nothing is tested, so values set before the first load wait until finishLoad
// calls this. Few setters call it; the others store their text untested until the next run.
void Controller::normalize() {
  if (!context) return;
  const auto lessons = lessonItems();
  keepOrFirst(lesson, lessons, "0");
  keepOrFirst(exercise, exerciseItems(), "");
  if (!listed(detailModes, detail)) detail = "all";
  // Has to be settled before oneRmExerciseItems below, whose options depend on the source.
  if (!listed(sources, oneRmSource)) oneRmSource = "plan";
  if (!listed(detailModes, oneRmDetail)) oneRmDetail = "all";
  keepOrFirst(oneRmLesson, lessons, "0");
  keepOrFirst(oneRmExercise, oneRmExerciseItems(), "");
  keepDepth(oneRmDepth);
  keepWhole(oneRmMicro, 3, 1, 12, "3");
  keepWhole(oneRmCols, 2, 1, 5, "2");
  if (!listed(detailModes, waveDetail)) waveDetail = "all";
  keepOrFirst(waveLesson, lessons, "0");
  keepOrFirst(waveExercise, waveExerciseItems(), "");
  keepDepth(waveDepth);
  keepWhole(waveMicro, 3, 1, 12, "3");
  keepWhole(waveCols, 2, 1, 5, "2");
  if (!listed(waveOrders, waveOrder)) waveOrder = "first";
  // Can only switch the total off: once the exercise detail has cleared it, it stays off until
  // setWaveShowTotal.
  waveShowTotal = waveShowTotal && waveDetail != "exercise";
}

void Controller::setDetail(const Json& value) { detail = textOr(value, "all"); }
void Controller::setLesson(const Json& value) { lesson = textOr(value, "0"); }
void Controller::setExercise(const Json& value) { exercise = textOr(value, ""); }
void Controller::setOneRmSource(const Json& value) {
  oneRmSource = textOr(value, "plan");
  normalize();
}
void Controller::setOneRmDetail(const Json& value) {
  oneRmDetail = textOr(value, "all");
  normalize();
}
void Controller::setOneRmLesson(const Json& value) { oneRmLesson = textOr(value, "0"); }
void Controller::setOneRmExercise(const Json& value) { oneRmExercise = textOr(value, ""); }
void Controller::setOneRmDepth(const Json& value) { oneRmDepth = textOr(value, "0"); }
void Controller::setOneRmMicro(const Json& value) { oneRmMicro = textOr(value, "3"); }
void Controller::setOneRmCols(const Json& value) { oneRmCols = textOr(value, "2"); }
void Controller::setOneRmNoRir(const Json& flag) { oneRmNoRir = flag == true; }
void Controller::setWaveDetail(const Json& value) {
  waveDetail = textOr(value, "all");
  if (waveDetail == "exercise") waveShowTotal = false;
  normalize();
}
void Controller::setWaveLesson(const Json& value) { waveLesson = textOr(value, "0"); }
void Controller::setWaveExercise(const Json& value) { waveExercise = textOr(value, ""); }
void Controller::setWaveDepth(const Json& value) { waveDepth = textOr(value, "0"); }
void Controller::setWaveMicro(const Json& value) { waveMicro = textOr(value, "3"); }
void Controller::setWaveCols(const Json& value) { waveCols = textOr(value, "2"); }
void Controller::setWaveOrder(const Json& value) { waveOrder = textOr(value, "first"); }
void Controller::setWaveShowTotal(const Json& flag) { waveShowTotal = flag == true && waveDetail != "exercise"; }

std::vector<Option> Controller::lessonItems() const {
  return context ? context_model::lessonItems(context->cfgObj) : std::vector<Option>{};
}

std::vector<Option> Controller::exerciseItems() const {
  return context ? context_model::exerciseItems(context->cfgObj, context->captions) : std::vector<Option>{};
}

std::string Controller::detailText() const {
  if (detail == "lesson") {
    // The selection is 0-based and the caption counts from 1: lesson "2" gives workout number 3.
    const double index = util::lenient_number::readDouble(Json(lesson)).value_or(0);
    return webT("muscle_charts.common.workout_number", {{"n", util::text_form::ofNumber(index + 1)}});
  }
  if (detail == "exercise") return context_model::captionOf(context ? context->captions : context_model::CaptionMap{}, exercise);
  return webT("muscle_charts.common.all_active_plan");
}

muscle_charts::group_model::GroupModel Controller::groupData() const {
  if (!context) return muscle_charts::group_model::prepare({}, {}, Json::object());
  const auto rows = context_model::resolveRows(context->cfgObj, detail, Json(lesson), Json(exercise));
  return muscle_charts::group_model::prepare(chartRows(rows),
                                             entityCaptions(context->referenceJson, "MUSCLE_GROUP_TYPES", "muscle_group"),
                                             member(context->effective, "EXERCISES_GROUP_USED"));
}

muscle_charts::muscle_model::MuscleModel Controller::muscleData() const {
  if (!context) return muscle_charts::muscle_model::prepare({}, {}, Json::object(), Json::array(), Json::array());
  const auto rows = context_model::resolveRows(context->cfgObj, detail, Json(lesson), Json(exercise));
  return muscle_charts::muscle_model::prepare(
      chartRows(rows), entityCaptions(context->referenceJson, "MUSCLES", "muscle"),
      member(context->effective, "MUSCLES_EXERCISES"), member(context->referenceJson, "MUSCLE_GROUP_COUNTS"),
      Json(entityCaptions(context->referenceJson, "MUSCLE_GROUP_TYPES", "muscle_group")));
}

std::vector<muscle_charts::muscle_model::MuscleModel> Controller::musclePortraitParts(
    const std::optional<muscle_charts::muscle_model::MuscleModel>& model) const {
  return muscle_charts::muscle_model::portraitParts(model ? *model : muscleData());
}

const power::model::Result& Controller::powerData() {
  if (!context) {
    static const power::model::Result insufficient = [] {
      power::model::Result result;
      result.error = power::model::insufficientCode;
      return result;
    }();
    return insufficient;
  }
  // The reference returned stays good until dropCaches runs, so it must not be held across a load
  // or a save.
  if (!power_) power_ = power::model::prepare(*context);
  return *power_;
}

one_rm::model::Selections Controller::oneRmSelections() const {
  return {oneRmSource, oneRmDetail, oneRmLesson, oneRmExercise, oneRmDepth, oneRmNoRir};
}

wave::model::Selections Controller::waveSelections() const {
  return {waveDetail, waveLesson, waveExercise, waveDepth, waveOrder, waveShowTotal};
}

namespace {

// The memo's result, made anew when the context or the selections differ from its own.
template <typename Memo, typename Selections, typename Prepare>
const auto& remembered(std::optional<Memo>& memo, const std::shared_ptr<GraphContext>& context,
                       const Selections& selections, Prepare prepare) {
  // A context that is gone locks to null and so differs from a loaded one. With no context both
  // sides are null, so that result is kept too, and prepare must accept a null pointer. Being
  // weak, the memo does not hold an old context alive.
  if (!memo || memo->context.lock() != context || !(memo->selections == selections))
    memo = Memo{context, selections, prepare(context.get(), selections)};
  return memo->result;
}

}  // namespace

const std::vector<Option>& Controller::oneRmExerciseItems() const {
  return remembered(oneRmExercises_, context, oneRmSource, one_rm::model::exerciseItems);
}

const one_rm::model::Result& Controller::oneRmData() const {
  return remembered(oneRm_, context, oneRmSelections(), one_rm::model::prepare);
}

std::vector<Option> Controller::waveExerciseItems() const {
  return context ? wave::model::exerciseItems(context.get()) : std::vector<Option>{};
}

const wave::model::Result& Controller::waveData() const {
  return remembered(wave_, context, waveSelections(), wave::model::prepare);
}

std::optional<Json> Controller::oneRmProgressItem(const std::string& name) const {
  if (!context) return std::nullopt;
  const Json& exercise = member(member(context->effective, "EXERCISE_MAP"), name);
  return Json{{"key", name},
              {"caption", context_model::captionOf(context->captions, name)},
              {"own_weight", util::truthiness::isTrueOrOne(member(exercise, "own_weight"))},
              {"half_body", util::truthiness::isTrueOrOne(member(exercise, "half_body"))}};
}

std::optional<Json> Controller::oneRmProgressData(const std::string& name) const {
  if (!context) return std::nullopt;
  const Json& stored = member(one_rm::model::getProgress(context->cfgObj), name);
  Json sessions = Json::array();
  if (stored.is_array()) {
    // A session that is not a list becomes an empty one instead of being left out, so positions
    // and count hold: three entries with a null in the middle give three, the second empty.
    for (const Json& session : stored) sessions.push_back(session.is_array() ? session : Json::array());
  }
  return Json{{"sessions", std::move(sessions)},
              {"body_weight", one_rm::model::getBodyWeight(context->cfgObj)},
              {"can_edit", oneRmCanEdit()}};
}

void Controller::saveOneRmProgress(const std::string& name, const Json& sessions, Callback callback) {
  if (!viewsSelf()) return callback(refused(progressEditForbiddenCode, "progress_editor.save_error"));
  std::weak_ptr<Controller> weak = weak_from_this();
  std::weak_ptr<GraphContext> startedFor = context;
  service_->saveProgress(
      member(context->viewedUser, "id"), name, sessions, context->configRev,
      [weak, startedFor, name, callback = std::move(callback)](RequestResult result) {
        auto self = weak.lock();
        auto current = startedFor.lock();
        // Comparing the contexts, not only the user, also drops the answer after a reload of the
        // same user, whose configuration was replaced meanwhile.
        if (result.ok && self && current && current == self->context) {
          Json& cfg = current->cfgObj;
          // When the lower-case record is missing it starts as a copy of the upper-case one, since
          // a new record with this single exercise would lack the histories of the others.
          if (!cfg.contains("progress") || !cfg["progress"].is_object()) {
            const Json& upper = member(cfg, "PROGRESS");
            cfg["progress"] = upper.is_object() ? upper : Json::object();
          }
          const Json& saved = member(result.data, "sessions");
          cfg["progress"][name] = saved.is_array() ? saved : Json::array();
          // The next save sends this revision; an answer without one leaves the former in place.
          if (auto revision = util::lenient_number::read(member(result.data, "config_rev"))) current->configRev = *revision;
          // The context is still the same object after the edit, so the keyed memos would pass as
          // current unless dropped.
          self->dropCaches();
          self->normalize();
          self->redraw();
        }
        callback(std::move(result));
      });
}

const progress_window::model::Result& Controller::progressWindowData() {
  if (!window_) window_ = progress_window::model::prepare(context.get());
  return *window_;
}

bool Controller::progressWindowExercisesVisible(const std::string& cluster) const {
  if (cluster == "push") return progressWindowShowExercises.push;
  if (cluster == "pull") return progressWindowShowExercises.pull;
  return cluster == "legs" && progressWindowShowExercises.legs;
}

void Controller::setProgressWindowExercisesVisible(const std::string& cluster, bool visible) {
  if (cluster == "push") progressWindowShowExercises.push = visible;
  else if (cluster == "pull") progressWindowShowExercises.pull = visible;
  else if (cluster == "legs") progressWindowShowExercises.legs = visible;
}

void Controller::applyProgressWindowRecommendation(const std::string& cluster,
                                                   const std::optional<Recommendation>& recommendation,
                                                   Callback callback) {
  if (progressWindowSaving) return;
  if (!viewsSelf()) return callback(refused(windowEditForbiddenCode, "gwndprg.errors.permissions"));
  // The presence test comes first, as the tests after it dereference the recommendation. NaN and
  // infinite bounds are refused, so they cannot reach the policy.
  const bool usable = recommendation && std::isfinite(recommendation->recMinPct) &&
                      std::isfinite(recommendation->recMaxPct) && recommendation->recMinPct >= 0 &&
                      recommendation->recMaxPct >= 0 && recommendation->canApply;
  if (!usable) return callback(refused(invalidRecommendationCode, "gwndprg.errors.invalid_recommendation"));

  Json payload = progress_window::model::policyForRecommendation(context->cfgObj, cluster, recommendation->recMinPct,
                                                                 recommendation->recMaxPct);
  progressWindowSaving = true;
  // Ties the saving flag to this save: if a reset comes while save 1 runs, the token moves to 2
  // and a new save takes 3, so the late answer of 1 leaves the flag of 3 set.
  const unsigned token = ++saveToken_;
  redraw();
  std::weak_ptr<Controller> weak = weak_from_this();
  std::weak_ptr<GraphContext> startedFor = context;
  service_->saveProgressPolicy(
      payload, context->configRev,
      [weak, startedFor, token, payload, callback = std::move(callback)](RequestResult result) {
        auto self = weak.lock();
        // Comes before the context test, because the flag must be released after a failure or a
        // reload too; otherwise no further policy could be applied.
        if (self && token == self->saveToken_) self->progressWindowSaving = false;
        auto current = startedFor.lock();
        if (result.ok && self && current && current == self->context) {
          for (const auto& [key, value] : payload.items()) current->cfgObj[key] = value;
          if (auto revision = util::lenient_number::read(member(result.data, "config_rev"))) current->configRev = *revision;
          self->window_.reset();
          self->redraw();
        }
        callback(std::move(result));
      });
}

// A controller made without a shared_ptr has an empty weak_from_this, and its loads would answer
// without ever updating it.
ControllerPtr create(service::GraphsServicePtr service) { return std::make_shared<Controller>(std::move(service)); }

}  // namespace zem::domains::training::graphs::controller
