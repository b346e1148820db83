#pragma once
// The next-week planning dialogs of the `week` route and the records they draw. The records live
// in the training domain's one dialog slot of the route; the options record is the flow's root
// and the others point back to it. The dialogs change no record themselves (but the range slider
// closing itself and the preview keeping its scroll offset); every choice goes to a callback, and
// the redraw that follows draws the dialog again from its record.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "domains/training/week/planning.hpp"
#include "domains/training/week/screen.hpp"
#include "src/ui/core/scroll_window.hpp"

namespace zem::domains::training::week::screen {

// The options record: "planning_load", "planning_rep_range" or "planning_preview".
struct PlanningOptions : WeekDialog, planning::Choices {
  PlanningOptions() : WeekDialog("planning_load") {}
  bool firstWeek = false;
  bool advanced = false;
  // The progress merge.
  bool progressLoading = false, progressReady = false;
  std::optional<std::string> progressError;
  Json summary;  // null until the merge answers
  std::function<void()> retryProgress;
  // Set when the planned week is built: the week and what it was planned with.
  bool merge = false;
  Json week, config, planningExercises;
  // Moves on with every change of `week`, so the preview knows when its tags are stale.
  std::uint64_t weekRevision = 0;
  // The preview.
  bool saving = false;
  std::string error;
  double previewScroll = 0;
  // A full week has too many cards to build at every drawing: the ones near the viewport are. A
  // copy of the record has built nothing yet.
  struct NearCards {
    ui::core::scroll_window::Window window;
    NearCards() = default;
    NearCards(const NearCards&) {}
    NearCards& operator=(const NearCards&) {
      window.cancel();
      return *this;
    }
  } nearCards;
  // The tag of each planned exercise in order, as the preview last computed it for a revision
  // of the week: one variant list per exercise, built again only when the week changed.
  struct Tags {
    std::optional<std::uint64_t> revision;
    std::vector<std::string> list;
  } tags;
};
using PlanningOptionsPtr = std::shared_ptr<PlanningOptions>;

struct PlanningSummary : WeekDialog {
  PlanningSummary() : WeekDialog("planning_summary") {}
  PlanningOptionsPtr parent;
  Json summary;
};

struct ProgressWindowDialog : WeekDialog {
  ProgressWindowDialog() : WeekDialog("progress_window") {}
  PlanningOptionsPtr parent;
  Json values = Json::object();  // the thirteen progress-window values
  bool saving = false;
  std::string error;
  std::optional<std::string> rangeSuffix;  // the group whose range slider is open: "", "_push", ...
};
using ProgressWindowDialogPtr = std::shared_ptr<ProgressWindowDialog>;

struct PlanningExerciseSettings : WeekDialog {
  PlanningExerciseSettings() : WeekDialog("planning_exercise_settings") {}
  PlanningOptionsPtr parent;
  std::size_t ti = 0, ei = 0;  // from 1, in the planned week
  std::string name;
  std::int64_t rir = 0;
  std::string mode = "mid";
  std::int64_t delta = 0, size = 0;
};

// The value a choice field reports: a number when its text reads as one.
using Choice = std::function<void(const std::string& field, const Json& value)>;

struct PlanningLoadCallbacks {
  Choice change;
  std::function<void(bool merge)> build;
  std::function<void()> close, progressWindow, repRange, summary, retry;
};
struct RepRangeCallbacks {
  std::function<void(std::int64_t minimum, std::int64_t maximum)> apply;
  std::function<void()> cancel;
};
struct ProgressWindowCallbacks {
  // No key: the range slider was cancelled.
  std::function<void(const std::optional<std::string>& key, const Json& value)> change;
  std::function<void()> save, cancel;
  std::function<void(const std::string& suffix)> openRange;
};
struct ExerciseSettingsCallbacks {
  Choice change;
  std::function<void()> accept, cancel;
};
struct PreviewCallbacks {
  std::function<void(std::size_t training, std::size_t exercise)> target, settings;
  std::function<void()> accept, back;
  // Draws the dialog again, to build the cards near where a scroll came to rest.
  std::function<void()> redraw;
};

// The first press of a guarded control in one drawing acts this much later; the rest are ignored.
inline constexpr double planningPressDelayMs = 220;

void planningLoadModal(const OverlayContext& context, const PlanningOptions& options,
                       const PlanningLoadCallbacks& callbacks);
void planningSummaryModal(const OverlayContext& context, const PlanningSummary& summary, std::function<void()> back);
void planningRepRangeModal(const OverlayContext& context, const PlanningOptions& options,
                           const RepRangeCallbacks& callbacks);
void progressWindowModal(const OverlayContext& context, const ProgressWindowDialogPtr& window,
                         const ProgressWindowCallbacks& callbacks);
void planningExerciseSettingsModal(const OverlayContext& context, const PlanningExerciseSettings& settings,
                                   const ExerciseSettingsCallbacks& callbacks);
void planningPreviewModal(const OverlayContext& context, const PlanningOptionsPtr& options,
                          const PreviewCallbacks& callbacks);

// Pieces the dialogs are drawn from, shared with their tests.
// One summary entry's set groups: "3×8@60(2)  1×6@55/3  Volume: 1770".
std::string summarySetLine(const Json& entry);
// The frame colour name of an exercise's tag in the preview, and its decision icon.
std::string previewTag(const Json& config, const Json& week, const Json& exercise, const Json& planning);
std::string previewDecision(const Json& config, const Json& week, const Json& exercise, const Json& planning);

// A slider of values between two ends, taken to `decimals` places (halves up).
struct SliderScale {
  double low = 1, high = 40;
  int decimals = 0;
  // The value under x on a track from left, `width` wide: rounded to the step, clamped.
  double valueAt(double x, double left, double width) const;
  double knobAt(double value, double left, double width) const;
};
inline constexpr SliderScale repetitionScale{1, 40, 0};
inline constexpr SliderScale percentScale{0.1, 5, 1};
struct SliderPair {
  double minimum = 0, maximum = 0;
  // Moving one end past the other takes the other with it.
  void setMinimum(double value);
  void setMaximum(double value);
};

}  // namespace zem::domains::training::week::screen
