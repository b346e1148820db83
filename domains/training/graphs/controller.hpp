#pragma once
// The whole state of the progress charts: whose charts are shown, the loaded graph context, the
// user list of the selector, every chart page's selections, the two chart results worth keeping
// (productive tension index, progress window) and the running policy save. It loads through the
// graphs service, hands the chart models their inputs, and saves the viewed user's own edits:
// a 1RM progress history and an applied progress-window recommendation.
//
// Loads are numbered: a load that a newer one or a reset overtook changes nothing and still
// answers its caller with its own result. A save's answer writes only while the context it was
// started for is still the loaded one.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "domains/training/graphs/context_model.hpp"
#include "domains/training/graphs/one_rm/model.hpp"
#include "domains/training/graphs/power/model.hpp"
#include "domains/training/graphs/progress_window/model.hpp"
#include "domains/training/graphs/service.hpp"
#include "domains/training/graphs/wave/model.hpp"
#include "domains/training/muscle_charts/group_model.hpp"
#include "domains/training/muscle_charts/muscle_model.hpp"
#include "src/core/load_status.hpp"

namespace zem::domains::training::graphs::controller {

using context_model::GraphContext;
using context_model::Option;
using progress_window::model::Recommendation;
using request_client::Callback;
using request_client::RequestResult;

inline constexpr const char* progressEditForbiddenCode = "progress_edit_forbidden";
inline constexpr const char* windowEditForbiddenCode = "progress_window_edit_forbidden";
inline constexpr const char* invalidRecommendationCode = "invalid_progress_window_recommendation";
inline constexpr const char* overtakenCode = "graphs_load_overtaken";

// A native alert's title and text.
struct PointText {
  std::string title, body;
};

// Where a load stands, of the context and of the list of users whose charts may be shown.
using Status = core::LoadStatus;

class Controller : public std::enable_shared_from_this<Controller> {
 public:
  explicit Controller(service::GraphsServicePtr service);

  // Read by the pages; changed only through the operations below.
  Status status() const { return status_; }  // of the context load
  Status usersStatus() const { return usersStatus_; }
  std::vector<context_model::UserOption> users;
  std::int64_t selectedUserId = 0;  // 0: the signed-in user
  std::shared_ptr<GraphContext> context;
  std::string detail = "all", lesson = "0", exercise;
  std::string oneRmSource = "plan", oneRmDetail = "all", oneRmLesson = "0", oneRmExercise;
  std::string oneRmDepth = "0", oneRmMicro = "3", oneRmCols = "2";
  bool oneRmNoRir = false;
  std::string waveDetail = "all", waveLesson = "0", waveExercise;
  std::string waveDepth = "0", waveMicro = "3", waveCols = "2", waveOrder = "first";
  bool waveShowTotal = true;
  bool progressWindowSaving = false;
  struct ClusterFlags {
    bool push = false, pull = false, legs = false;
  } progressWindowShowExercises;

  void setInvalidate(std::function<void()> invalidate);

  // Answers with the context load's result: ok with data {config, reference, user, config_rev}.
  void prepare(Callback callback);
  void reset();
  void destroy() { reset(); }

  // A value that is not a number shows the signed-in user at the next prepare.
  void setUser(const Json& id);
  // A graph payload stands for the server's user list until reset; anything else clears it.
  void setAllowedUsers(const Json& payload);
  bool isForeignUser() const;

  // Setters store text; null stores the field's default.
  void setDetail(const Json& value);
  void setLesson(const Json& value);
  void setExercise(const Json& value);
  void setOneRmSource(const Json& value);
  void setOneRmDetail(const Json& value);
  void setOneRmLesson(const Json& value);
  void setOneRmExercise(const Json& value);
  void setOneRmDepth(const Json& value);
  void setOneRmMicro(const Json& value);
  void setOneRmCols(const Json& value);
  void setOneRmNoRir(const Json& flag);
  void setWaveDetail(const Json& value);
  void setWaveLesson(const Json& value);
  void setWaveExercise(const Json& value);
  void setWaveDepth(const Json& value);
  void setWaveMicro(const Json& value);
  void setWaveCols(const Json& value);
  void setWaveOrder(const Json& value);
  void setWaveShowTotal(const Json& flag);

  std::vector<Option> lessonItems() const;
  std::vector<Option> exerciseItems() const;
  std::string detailText() const;
  muscle_charts::group_model::GroupModel groupData() const;
  muscle_charts::muscle_model::MuscleModel muscleData() const;
  std::vector<muscle_charts::muscle_model::MuscleModel> musclePortraitParts(
      const std::optional<muscle_charts::muscle_model::MuscleModel>& model = std::nullopt) const;

  // Computed once per context and kept.
  const power::model::Result& powerData();

  std::vector<Option> oneRmLessonItems() const { return lessonItems(); }
  // Kept like oneRmData: the page's selector asks on every redraw.
  const std::vector<Option>& oneRmExerciseItems() const;
  // Kept for the context and the selections it was made from: a page asks in `height` and `build`.
  const one_rm::model::Result& oneRmData() const;
  bool oneRmCanEdit() const;
  // {key, caption, own_weight, half_body}; none without a context.
  std::optional<Json> oneRmProgressItem(const std::string& name) const;
  // {sessions (copied), body_weight, can_edit}; none without a context.
  std::optional<Json> oneRmProgressData(const std::string& name) const;
  void saveOneRmProgress(const std::string& name, const Json& sessions, Callback callback);

  std::vector<Option> waveLessonItems() const { return lessonItems(); }
  std::vector<Option> waveExerciseItems() const;
  // Kept like oneRmData.
  const wave::model::Result& waveData() const;

  // Computed once per context and kept.
  const progress_window::model::Result& progressWindowData();
  bool progressWindowExercisesVisible(const std::string& cluster) const;
  void setProgressWindowExercisesVisible(const std::string& cluster, bool visible);
  void resetProgressWindowView() { progressWindowShowExercises = {}; }
  bool progressWindowCanApply() const;
  // While a policy save runs the call is dropped unanswered (the page disables its button then).
  void applyProgressWindowRecommendation(const std::string& cluster, const std::optional<Recommendation>& recommendation,
                                         Callback callback);

  // The texts of a tapped chart point and of a recommendation; records that are not objects
  // count as empty.
  PointText oneRmPointText(const Json& card, const Json& point) const;
  PointText wavePointText(const Json& entry, const Json& point) const;
  PointText progressWindowPointText(const std::string& kind, const Json& series, const Json& point) const;
  PointText powerPointText(const Json& point) const;
  std::string progressWindowRecommendationText(const std::optional<Recommendation>& recommendation) const;
  bool progressWindowShouldShowApply(const std::optional<Recommendation>& recommendation) const;

 private:
  struct Load;
  void finishLoad(const std::shared_ptr<Load>& load);
  void normalize();
  void dropCaches();
  void redraw() const { invalidate_(); }
  bool viewsSelf() const;
  one_rm::model::Selections oneRmSelections() const;
  wave::model::Selections waveSelections() const;

  Status status_ = Status::idle, usersStatus_ = Status::idle;
  service::GraphsServicePtr service_;
  unsigned generation_ = 0;
  unsigned saveToken_ = 0;
  std::optional<Json> allowedUsers_;
  // A chart result with the context and the selections it was made from.
  template <typename Selections, typename Result>
  struct Memo {
    std::weak_ptr<GraphContext> context;
    Selections selections;
    Result result;
  };
  mutable std::optional<Memo<one_rm::model::Selections, one_rm::model::Result>> oneRm_;
  mutable std::optional<Memo<std::string, std::vector<Option>>> oneRmExercises_;  // by source
  mutable std::optional<Memo<wave::model::Selections, wave::model::Result>> wave_;
  std::optional<power::model::Result> power_;
  std::optional<progress_window::model::Result> window_;
  std::function<void()> invalidate_ = [] {};
};

using ControllerPtr = std::shared_ptr<Controller>;

ControllerPtr create(service::GraphsServicePtr service);

}  // namespace zem::domains::training::graphs::controller
