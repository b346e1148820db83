// Each domain's file adds its screens to the registry through one of these, in this order.
#pragma once

#include <vector>

#include "tools/screen_frames/registry.hpp"

namespace zem::screen_frames {

void addShellScreens(std::vector<Screen>& screens);
void addNutritionScreens(std::vector<Screen>& screens);
void addWeekScreens(std::vector<Screen>& screens);
void addRestTimerScreens(std::vector<Screen>& screens);
void addPlansScreens(std::vector<Screen>& screens);
void addExercisesScreens(std::vector<Screen>& screens);
void addResultsScreens(std::vector<Screen>& screens);
void addGraphScreens(std::vector<Screen>& screens);
void addConsoleScreens(std::vector<Screen>& screens);
void addLongTextScreens(std::vector<Screen>& screens);

// One English screen per navigation, named "<navigation>-<look>": the shell's own looks.
void addOnEveryNavigation(std::vector<Screen>& screens, const std::string& look,
                          const std::function<void(Scene&)>& arrange);

}  // namespace zem::screen_frames
