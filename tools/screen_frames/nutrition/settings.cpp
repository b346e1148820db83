/*
 * Fills a settings state through the feature's own draft and target functions rather than field by
 * field, and draws it on the shell's route.
 */
#include "tools/screen_frames/nutrition/page_context.hpp"
#include "tools/screen_frames/nutrition/pages.hpp"
#include "domains/nutrition/features/settings/draft.hpp"
#include "domains/nutrition/features/settings/screen.hpp"

namespace zem::screen_frames::nutrition_pages {

namespace settings = nutrition::settings;

std::shared_ptr<settings::controller::State> busySettings() {
  auto state = std::make_shared<settings::controller::State>();
  state->status = domains::nutrition::LoadStatus::ready;
  state->draft = settings::draft::fill(
      Json{{"energy",
            {{"settings",
              {{"strength_enabled", 1}, {"strength_distribution_mode", "training_days"}, {"body_fat_percent", 18}}},
             {"training_week", {1, 0, 1, 0, 1, 0, 0}}}}},
      "2026-01-01");
  // The targets are worked out before the draft is taken as the baseline, so both hold the same
  // ones.
  settings::controller::recalculateTargets(state->draft, 2450);
  state->baseline = state->draft;
  // Set by hand, because the draft was just made the baseline and no edit has taken place.
  state->dirty = {true, true, true};
  return state;
}

void drawSettings(domain::Domain& d, std::shared_ptr<settings::controller::State> shown) {
  drawPage(d, std::move(shown), settings::screen::height, settings::screen::build);
}

}  // namespace zem::screen_frames::nutrition_pages
