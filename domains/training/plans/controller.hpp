#pragma once
// The state of the plans route and every editing operation on it. Edits change a local copy of
// the user's plans until Save; `dirty` tells the training domain's leave guard that something is
// unsaved. It also holds a coach's own plans offered for copying into a coached athlete's, the
// ready templates and the smart plan (settings, generated week, replacements).
//
// Replies are guarded three ways. A reset epoch: after `reset` or `destroy` no reply of an older
// request changes anything, and its caller gets one failed answer "stale_plans_reply" (else the
// previous person's plans and revision would go out with the next Save). The load number shared
// by `prepare` and `loadMine`: the newest wins, an overtaken one answers "stale_plans_reply". And
// one plans write at a time: while a write awaits its reply `writing` is true and another write
// answers "plans_write_pending" without sending anything.
//
// Positions are 1-based: a lesson and a row are named by their positions in the selected plan (or
// in the smart week), never by reference, as the lists they live in grow and shrink.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domains/training/plans/chart_adapter.hpp"
#include "domains/training/plans/exercise_picker_model.hpp"
#include "domains/training/plans/service.hpp"
#include "src/core/load_status.hpp"
#include "src/util/memo.hpp"

namespace zem::domains::training::plans::controller {

using service::Callback;
using service::RequestResult;

inline constexpr const char* staleReplyCode = "stale_plans_reply";
inline constexpr const char* writePendingCode = "plans_write_pending";
inline constexpr const char* trainerModeRequiredCode = "trainer_mode_required";
inline constexpr const char* sourcePlanRequiredCode = "trainer_source_plan_required";
inline constexpr const char* noPlanToCopyCode = "no_plan_to_copy";
inline constexpr const char* revisionConflictCode = "config_revision_conflict";
inline constexpr const char* smartNotReadyCode = "smart_not_ready";
inline constexpr const char* staleGenerationCode = "stale_smart_generation";

// Where a list the page loads on demand stands.
using LoadStatus = core::LoadStatus;

// A coach's own plans, offered for copying into the coached athlete's.
struct MineState {
  LoadStatus status = LoadStatus::idle;
  Json plans = Json::array();   // source plans, each with its `source_key`
  Json exercises = Json::array(), muscleGroups = Json::array(), muscles = Json::array();
  std::int64_t selected = 1;
  std::string error;
};

struct SmartState {
  LoadStatus metaStatus = LoadStatus::idle;
  Json meta = Json::object();
  Json settings;  // null until first needed
  Json lessons = Json::array();  // the generated week: days of plan rows
  Json dayTags = Json::array();
  bool loading = false;
  std::optional<std::string> error;
};

struct MovePreviewRow {
  std::string key, caption;
  bool inserted = false;
};

class Controller : public std::enable_shared_from_this<Controller> {
 public:
  explicit Controller(service::PlansServicePtr service);

  // Written only by the controller, but for `level` and `templateKey` (the ready-template page).
  // Whoever changes a catalogue document (`exercises`, `groups`, `muscleGroups`, `muscles`, or
  // those of `mine`) in place calls `catalogueChanged`: the picker and the charts key what they
  // keep by its revision instead of comparing the documents on every redraw.
  Json templates = Json::array();
  Json plans = Json::array();
  Json basePlans = Json::array();
  Json exercises = Json::array(), groups = Json::array(), muscleGroups = Json::array(), muscles = Json::array();
  Json configRev = 0;
  std::optional<std::string> templateKey;
  std::string level = "junior";
  std::int64_t planCount = 0;
  std::int64_t currentPlan = 1;
  std::int64_t selectedPlan = 1;
  bool dirty = false;
  bool writing = false;
  bool mineEnabled = false;
  MineState mine;
  SmartState smart;

  // Loading
  void prepare(Callback callback);
  void loadMine(Callback callback);
  void setTrainerSubject(const Json& subject);
  void reset();
  void destroy();

  // Ready templates
  const Json* chosenTemplate() const;
  Json lessons() const;  // the chosen template's days at the chosen level
  std::string defaultCaption() const;
  void apply(const std::string& caption, bool makeCurrent, Callback callback);

  // Plans
  const Json* selected() const;
  void select(std::int64_t position);
  void create(const std::string& caption, bool makeCurrent);
  bool deleteSelected();
  void setCurrent();
  std::optional<std::string> emptyCaption() const;
  void save(Callback callback);
  // On a revision conflict the unsaved edits give way to a reload: the failed result's data then
  // holds `reloaded`, whether the reload succeeded. No caption keeps the selected plan's.
  void saveAs(const std::optional<std::string>& caption, bool makeCurrent, Callback callback);
  void discard();

  // Lessons of the selected plan
  void addLesson();
  void deleteLesson(std::int64_t position);
  bool swapLesson(const Json& a, const Json& b);

  // Rows of a lesson of the selected plan
  bool addExercise(std::int64_t lesson, const std::string& key);
  bool replaceExercise(std::int64_t lesson, std::int64_t position, const std::string& key);
  void deleteExercise(std::int64_t lesson, std::int64_t position);
  void moveExercise(std::int64_t lesson, std::int64_t position, std::int64_t delta);
  void setSets(std::int64_t lesson, std::int64_t position, const Json& value);

  // Moving a row between lessons of the selected plan; a target that is no number is the end.
  std::vector<std::int64_t> moveLessonOptions(std::int64_t lesson, std::int64_t position) const;
  std::int64_t movePositionCount(std::int64_t fromLesson, std::int64_t position, std::int64_t toLesson) const;
  std::vector<MovePreviewRow> movePreviewRows(std::int64_t fromLesson, std::int64_t position, std::int64_t toLesson,
                                              const Json& target) const;
  bool moveExerciseTo(std::int64_t fromLesson, std::int64_t position, std::int64_t toLesson, const Json& target);

  // A catalogue document was changed from outside the controller.
  void catalogueChanged() { ++catalogueRevision_; }

  // The exercise picker over the plans catalogue
  exercise_picker_model::Filter newExerciseFilter() const;
  void resetExerciseFilter(exercise_picker_model::Filter& filter) const;
  exercise_picker_model::Draft exerciseFilterDraft(const exercise_picker_model::Filter& filter,
                                                   std::string_view kind) const;
  void applyExerciseFilter(exercise_picker_model::Filter& filter, std::string_view kind,
                           const exercise_picker_model::Draft& draft) const;
  exercise_picker_model::Counts exerciseFilterCounts(const exercise_picker_model::Filter& filter) const;
  // Rows point into `exercises`, valid until the next adopted reply.
  std::vector<exercise_picker_model::PickerRow> exercisePickerItems(std::int64_t lesson,
                                                                    const std::optional<std::string>& replacedKey,
                                                                    const exercise_picker_model::Filter* filter) const;
  // Source plans
  const Json* mineSelected() const;
  void selectMine(const Json& position);
  void copyMine(const std::string& caption, bool makeCurrent, Callback callback);

  // Chart data
  const chart_adapter::PlanChart& currentChartData() const;
  const chart_adapter::PlanChart& readyChartData() const;
  const chart_adapter::PlanChart& mineChartData() const;

  // The smart plan
  void loadSmartMeta(Callback callback);
  const Json& smartSettings();
  void setSmartSetting(const std::string& key, const Json& value);
  void setSmartGroupTarget(std::int64_t position, const Json& value);
  void generateSmart(bool randomize, Callback callback);
  void ensureSmart(Callback callback);
  const chart_adapter::PlanChart& smartChartData() const;
  std::vector<exercise_picker_model::PickerRow> smartExercisePickerItems(
      std::int64_t day, std::int64_t position, const exercise_picker_model::Filter* filter) const;
  bool replaceSmartExercise(std::int64_t day, std::int64_t position, const std::string& key);
  std::string smartDefaultCaption() const;
  void applySmart(const std::string& caption, bool makeCurrent, Callback callback);

 private:
  enum class Selection { current, kept };
  struct Ticket {
    std::uint64_t epoch = 0;
    std::optional<std::uint64_t> load;  // for `prepare` and `loadMine`
  };

  Ticket ticket(bool isLoad);
  bool isCurrent(const Ticket& ticket) const;
  // The continuation of a request: dropped with the controller or under a newer epoch or load,
  // whose caller gets "stale_plans_reply"; else `handle` runs and answers the caller.
  template <typename Handle>
  Callback guarded(Ticket ticket, Handle handle);
  // Refuses the write at once while another one awaits its reply; else marks it under way.
  bool beginWrite(const Callback& callback);
  // A write whose `ok` reply is adopted with the selection given.
  Callback adoptingWrite(Selection selection, Callback callback);
  void adopt(const Json& reply, Selection selection);
  Json rememberEdits() const;
  void restoreEdits(const Json& remembered);
  void reloadAfterConflict(Ticket ticket, std::shared_ptr<const Json> remembered, RequestResult failed,
                           Callback callback);

  Json* selectedRecord();
  Json* lessonsOf(Json* plan);  // the plan's lesson list, made when missing; null when it has another type
  const Json& lessonsOf(const Json* plan) const;
  Json* lessonAt(std::int64_t position);
  const Json* lessonAt(std::int64_t position) const;
  const Json* catalogueEntry(const std::string& key) const;
  bool replaceRow(Json& rows, std::int64_t position, const std::string& key) const;
  // The picker's candidates for a row of `lessonRows` (or an addition), kept while nothing they
  // are worked out from changes: the open picker redraws with every keystroke and scroll.
  std::vector<exercise_picker_model::PickerRow> pickerItems(const Json& lessonRows,
                                                            const std::optional<std::string>& replacedKey,
                                                            const exercise_picker_model::Filter* filter) const;
  // The muscle-load charts of `lessons` over one of the controller's own catalogues, kept like the
  // picker's candidates; the reference holds until the next chart is asked for.
  const chart_adapter::PlanChart& chartOf(const Json& lessons, const Json& catalogue, const Json& muscleGroupList,
                                          const Json& muscleList) const;

  service::PlansServicePtr service_;
  std::int64_t adoptedCurrentPlan_ = 1;  // for `discard`
  std::uint64_t epoch_ = 0;
  std::uint64_t loadNumber_ = 0;
  std::uint64_t generation_ = 0;
  // Moves on with every change of a catalogue document; a picker of 400 exercises compared them
  // all on every redraw, which cost more than the redraw's own work.
  std::uint64_t catalogueRevision_ = 0;
  mutable util::Memo<std::vector<exercise_picker_model::PickerRow>, std::uint64_t, std::size_t,
                     exercise_picker_model::Filter, Json, std::optional<std::string>>
      pickerRows_;
  // A chart with what it was worked out from: its rows, which catalogue documents and their revision.
  struct KeptChart {
    std::vector<chart_adapter::ChartRow> rows;
    const Json *catalogue = nullptr, *muscleGroups = nullptr, *muscles = nullptr;
    std::uint64_t revision = 0;
    chart_adapter::PlanChart chart;
  };
  mutable std::optional<KeptChart> chart_;
};

using ControllerPtr = std::shared_ptr<Controller>;

// `new` of the module.
ControllerPtr create(service::PlansServicePtr service);

}  // namespace zem::domains::training::plans::controller
