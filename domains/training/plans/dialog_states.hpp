#pragma once
// What each plans dialog shows, kept by the training domain while the dialog is open: a redraw
// rebuilds the dialog from its record, so nothing typed or chosen is lost in between. Lessons and
// rows count from 1.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "domains/training/plans/exercise_picker_model.hpp"
#include "engine/json.hpp"

namespace zem::domains::training::plans::dialog_states {

// What a new plan starts from: nothing, a copy of the selected plan, the ready-made template,
// one of the coach's own plans, or the generated smart week.
enum class PlanMode { current, saveAs, ready, mine, smart };

// Whether the exercise picker adds a row to a lesson or replaces one.
enum class PickerMode { add, replace };

// The create and save-as dialog; the dialog writes `caption` and `makeCurrent` in place.
struct PlanDialog {
  PlanMode mode = PlanMode::current;
  std::string caption;
  bool makeCurrent = false;
};

struct PickerDialog {
  PickerMode mode = PickerMode::add;
  bool smart = false;        // the replaced row is one of the generated smart week
  std::int64_t lessonIndex = 1;
  std::int64_t exerciseIndex = 0;  // replace only
  std::optional<std::string> targetKey;
  std::string targetCaption;
  exercise_picker_model::Filter filter;
  std::optional<std::string> selectedKey;
  // Set while the filter dialog shows in place of the picker.
  std::optional<std::string> filterKind;
  std::shared_ptr<exercise_picker_model::Draft> filterDraft;
  double listOffset = 0;  // the candidate list's scroll position
};

struct MoveDialog {
  std::int64_t sourceLessonIndex = 1, sourceExerciseIndex = 1;
  std::int64_t targetLessonIndex = 1, targetPosition = 1;
};

struct SwapDialog {
  std::int64_t index = 1;
  Json count = 0;        // lessons of the plan when the dialog opened
  bool pressed = false;  // the one press of this opening was taken
};

}  // namespace zem::domains::training::plans::dialog_states
