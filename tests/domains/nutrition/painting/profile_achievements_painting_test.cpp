// The nutrition achievements card and its dialog drawn by the Qt painter, portrait (360 x 780)
// and landscape (780 x 360), light and dark, written to achievement_frames/ in the test's folder
// for a look, and checked for texts the catalogs do not hold in English, German and Belarusian.
#include <gtest/gtest.h>

#include "domains/nutrition/profile_achievements.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "tests/domains/nutrition/painting_fixture.hpp"

namespace zem::domains::nutrition::profile_achievements {
namespace {

using testing::PaintingFixture;

const Json achievements = Json::parse(R"([
  {"code": "nutrition_stability", "current_rank": 3, "best_rank": 4, "metric_rank": 5, "current_value": 72.5,
   "best_value": 81.25, "period_from": "2026-01-01", "period_to": "2026-03-14"},
  {"code": "nutrition_max_streak", "current_rank": 2, "best_rank": 6, "current_value": 9, "best_value": 21,
   "period_from": "2026-01-01", "period_to": "2026-03-14", "best_started_on": "2026-01-05", "best_ended_on": "2026-01-25"},
  {"disc_key": "achievement_nutrition_closed_days", "rank": 1, "value": 41}
])");

struct AchievementsPaintingTest : PaintingFixture {
  AchievementsPaintingTest() : PaintingFixture("achievement") {}

  features::shell::domain::Add add() { return features::shell::domain::Add(adder()); }

  // The card on a page of the width, its top 4 below the page's top; answers the drawn height.
  double drawCard(double width, const ui::design::theme::ThemePtr& theme) {
    host->clear();
    profile_screen::State state;
    state.status = profile_screen::Status::ready;
    state.extensionData = achievements;
    profile_screen::Options options;
    options.theme = theme;
    options.width = width;
    auto page = engine::Group::create(host->root().get());
    page->x = width / 2;
    page->y = 90;
    options.parent = page.get();
    options.add = add();
    build(options, state, -86, extension()->layout(state, width, options));
    return 180;
  }

  void drawDialog(double width, double height, const ui::design::theme::ThemePtr& theme) {
    host->clear();
    profile_screen::ModalOptions modal;
    modal.root = host->root().get();
    modal.theme = theme;
    modal.metrics.width = width;
    modal.metrics.height = height;
    modal.metrics.centerX = width / 2;
    modal.metrics.centerY = height / 2;
    modal.add = add();
    drawModal(modal, normalise(achievements)[0]);
  }
};

TEST_F(AchievementsPaintingTest, FramesForALookWithEveryTextInTheCatalogs) {
  for (const char* palette : {"light", "dark"}) {
    const auto theme = paletteOnStage(palette);
    for (const bool landscape : {false, true}) {
      const double width = landscape ? 780 : 360, height = landscape ? 360 : 780;
      const std::string suffix = std::string(landscape ? "landscape" : "portrait") + "_" + palette + ".png";
      for (const char* language : {"de", "be", "en"}) {
        i18n::runtime::instance().setLocale(language);
        drawCard(width, theme);
        expectEveryTextInTheCatalogs(std::string(language) + " card");
      }
      saveFrame("achievement_frames", "card_" + suffix, width, 180);
      for (const char* language : {"de", "be", "en"}) {
        i18n::runtime::instance().setLocale(language);
        drawDialog(width, height, theme);
        expectEveryTextInTheCatalogs(std::string(language) + " dialog");
      }
      saveFrame("achievement_frames", "dialog_" + suffix, width, height);
    }
  }
}

}  // namespace
}  // namespace zem::domains::nutrition::profile_achievements
