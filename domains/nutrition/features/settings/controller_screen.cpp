// The settings controller hands its state and callbacks to the settings screen.
#include "domains/nutrition/features/settings/controller.hpp"
#include "domains/nutrition/features/settings/screen.hpp"

namespace zem::domains::nutrition::features::settings::controller {

// The trainer flag is read again here and in `build`, so the measured height and the built page
// follow the owner's current answer.
double Controller::height(double width) {
  state.trainerMode = trainer();
  return screen::height(state, width);
}

void Controller::build(screen::BuildContext context) {
  state.trainerMode = trainer();
  // Replaces whatever callbacks the context came with. These hold the controller weakly and do
  // nothing once it is gone.
  context.onRetry = ui.load;
  context.onChange = ui.change;
  context.onWeek = ui.week;
  context.onSaveWeight = ui.weight;
  context.onSaveEnergy = ui.energy;
  context.onSaveTargets = ui.targets;
  context.onCancelWeight = ui.cancelWeight;
  context.onCancelEnergy = ui.cancelEnergy;
  context.onCancelTargets = ui.cancelTargets;
  screen::build(context, state);
}

}  // namespace zem::domains::nutrition::features::settings::controller
