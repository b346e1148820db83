#pragma once
// Everything the `plans` route draws: the current-plan editor, the ready templates and the
// coach's own plans offered for copying, each over the muscle-load preview of what it shows. A
// table of functions without state: every drawing reads the plans controller, and every press
// goes to an action the training domain performs. Each `...Height` walks the layout its build
// draws, so the scroller ends where the drawing ends.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domains/training/muscle_charts/renderer.hpp"
#include "domains/training/plans/dialog_states.hpp"
#include "domains/training/plans/controller.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::domains::training::plans::screen {

using features::shell::domain::BuildContext;
using features::shell::domain::OverlayContext;

inline constexpr const char* uiFolder = "assets/domains/training/images/ui/";

// What the current section calls; lessons and rows from 1.
struct CurrentActions {
  std::function<void()> redraw, create, deletePlan, setCurrent, save, saveAs, cancel, addLesson;
  std::function<void(std::int64_t lesson)> deleteLesson, swapLesson, addExercise;
  std::function<void(std::int64_t lesson, std::int64_t row)> replaceExercise, deleteExercise, moveExerciseTo;
  std::function<void(std::int64_t lesson, std::int64_t row, std::int64_t delta)> moveExercise;
  std::function<void(std::int64_t lesson, std::int64_t row, std::int64_t sets)> setSets;
};

struct MineActions {
  std::function<void()> redraw, copy;
};

// One button of the plan card's action bar.
struct PlanAction {
  std::string key;  // its web text
  std::string variant, image;
  bool enabled = false;
  std::function<void()> CurrentActions::*press = nullptr;
};

// The six actions in order with their enable rules. Save is also off while a plans write
// awaits its reply, so a second press never sends the plan twice.
std::vector<PlanAction> planActions(const controller::Controller& plans);

// Rows of the action bar at the content width.
std::size_t actionRows(double width);

// The captions the three sections give the preview.
muscle_charts::renderer::Captions chartCaptions();

double currentHeight(const controller::Controller& plans, double width);
void buildCurrent(const BuildContext& context, controller::Controller& plans, const CurrentActions& actions);

// Ready templates.
int readyColumns(double width, std::size_t lessons);
double height(const controller::Controller& plans, double width);
void build(const BuildContext& context, controller::Controller& plans, std::function<void()> onSave,
           std::function<void()> onRedraw);

// The coach's own plans.
int mineColumns(double width, std::size_t lessons);
double mineHeight(const controller::Controller& plans, double width);
void buildMine(const BuildContext& context, controller::Controller& plans, const MineActions& actions);

// The plan dialogs, drawn into the overlay: each draws its state and reports presses.
void createModal(const OverlayContext& context, const std::shared_ptr<dialog_states::PlanDialog>& state,
                 std::function<void(const std::string& caption, bool makeCurrent)> onApply,
                 std::function<void()> onClose);

struct PickerCounts {
  std::size_t groups = 0, muscles = 0, flags = 0, groupCount = 0;
};
struct PickerActions {
  std::function<void()> close, resetFilters;
  std::function<void(const std::string& kind)> openFilter;
  std::function<void(bool on)> compareGroups;
  std::function<void(const std::string& text)> query, select, apply;
  std::function<void(double offset)> scrolled;  // the list's offset, as it moves
};
inline constexpr double pickerRowHeight = 50;
// The list builds the rows this far beyond its viewport on either side, no further.
inline constexpr double pickerWindowMargin = 2 * pickerRowHeight;
// The rank's colour of a replacement candidate (RGB 0..255).
engine::Color rankColor(int rank);
// The filter bar's three widths for the panel width.
std::vector<double> pickerButtonWidths(const std::vector<std::string>& texts, double panelWidth);
void exercisePickerModal(const OverlayContext& context, const dialog_states::PickerDialog& state,
                         const std::vector<exercise_picker_model::PickerRow>& rows, const PickerCounts& counts,
                         const PickerActions& actions);

// The workouts offered, the positions of the target and its preview after the move.
struct MoveChoices {
  std::vector<std::int64_t> lessons;
  std::int64_t positionCount = 1;
  std::vector<controller::MovePreviewRow> preview;
};
// The preview box's height L for that many rows on a screen of that height.
double movePreviewHeight(std::size_t rows, double screenHeight);
void moveExerciseModal(const OverlayContext& context, const dialog_states::MoveDialog& state,
                       const MoveChoices& choices, std::function<void(const Json& lesson)> onLesson,
                       std::function<void(const Json& position)> onPosition, std::function<void()> onApply,
                       std::function<void()> onClose);

// The lessons the swap dialog offers: 1..count without its own, count read as its whole part.
std::vector<std::int64_t> swapCandidates(const dialog_states::SwapDialog& state);
void swapModal(const OverlayContext& context, const dialog_states::SwapDialog& state,
               std::function<void(std::int64_t lesson)> onPick, std::function<void()> onClose);

}  // namespace zem::domains::training::plans::screen
