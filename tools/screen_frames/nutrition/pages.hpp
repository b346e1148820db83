// The nutrition screens over busy states, drawn on the shell's route as the nutrition domain
// draws them, for their frames and their redraws.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "domains/nutrition/features/collections/collections_state.hpp"
#include "domains/nutrition/features/foods/foods_state.hpp"
#include "domains/nutrition/features/graph/graph_state.hpp"
#include "domains/nutrition/features/settings/controller.hpp"
#include "domains/nutrition/features/today/diary_state.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::screen_frames::nutrition_pages {

namespace domain = features::shell::domain;
namespace nutrition = domains::nutrition::features;

// The busiest diary: a day of 30 items (10 hand-entered with five similar foods each, 10 with
// barcodes), 8 food results, the totals and both rings.
std::shared_ptr<nutrition::today::diary_state::DiaryState> busyDiary();
void drawDiary(domain::Domain& d, std::shared_ptr<nutrition::today::diary_state::DiaryState> diary);

// The busy diary under the food image sheet of 60 tiles (20 own images with their delete
// badges, 40 types), which the overlay draws again at every redraw as the image flow does. Every
// picture is in the image cache already, as after the sheet's first showing.
void drawDiaryUnderImageSheet(domain::Domain& d);

// A collection recipe of 20 rows on three levels with its totals and both charts.
std::shared_ptr<nutrition::collections::collections_state::CollectionsState> busyRecipe();
// The demo's collections as the service lists them: one subscribed, one not.
std::shared_ptr<nutrition::collections::collections_state::CollectionsState> demoCollections();
void drawCollections(domain::Domain& d, std::shared_ptr<nutrition::collections::collections_state::CollectionsState> shown);

// A food library page of 100 rows (every third with a barcode, every fifth archived, the ethanol
// column shown) under four subscribed collections; the list's rows are built near the viewport.
std::shared_ptr<nutrition::foods::foods_state::FoodsState> busyLibrary();
// The recipe editor with twelve components of every kind besides the water row (so the search
// repeats below them), four suggestions shown of five and the totals with their failed-save line.
std::shared_ptr<nutrition::foods::foods_state::FoodsState> busyRecipeEditor();
// A new recipe as the editor opens it: no name, the water row alone.
std::shared_ptr<nutrition::foods::foods_state::FoodsState> newRecipe();
void drawLibrary(domain::Domain& d, std::shared_ptr<nutrition::foods::foods_state::FoodsState> shown);

// The settings of a date with strength training on training days, every block edited.
std::shared_ptr<nutrition::settings::controller::State> busySettings();
void drawSettings(domain::Domain& d, std::shared_ptr<nutrition::settings::controller::State> shown);

// A year of recorded days with every series shown and a weight measured on two days of three.
std::shared_ptr<nutrition::graph::graph_state::GraphState> busyChart();
void drawChart(domain::Domain& d, std::shared_ptr<nutrition::graph::graph_state::GraphState> shown);

// Each busy page on the route, with the name of its frames and of its redraw's benchmark.
struct BusyPage {
  const char* look;
  const char* benchmark;
  std::function<void(domain::Domain&)> draw;
};
const std::vector<BusyPage>& busyPages();

}  // namespace zem::screen_frames::nutrition_pages
