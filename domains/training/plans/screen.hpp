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
#include "domains/training/plans/controller.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::domains::training::plans::screen {

using features::shell::domain::BuildContext;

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

}  // namespace zem::domains::training::plans::screen
