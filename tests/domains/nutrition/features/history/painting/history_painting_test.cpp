// The history calendar and the captcha dialog drawn by the Qt painter, portrait (360) and
// landscape (780), light and dark, written to history_frames/ in the pictures folder for a look,
// and checked for texts the catalogs do not hold in English, German and Belarusian.
#include <gtest/gtest.h>

#include "domains/nutrition/features/history/controller.hpp"
#include "domains/nutrition/features/history/screen.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/core/local_settings.hpp"
#include "tests/domains/nutrition/painting_fixture.hpp"

namespace zem::domains::nutrition::features::history::testing {
namespace {

using nutrition::testing::PaintingFixture;
using history_state::HistoryState;
using nutrition::LoadStatus;

// The recorded days lie on both sides of the active 10 March: the 2nd and 9th before it, the 12th
// after it. They stay filled for loading and error too, so those frames differ from the ready one
// by the status alone.
HistoryState calendar(LoadStatus status) {
  HistoryState state;
  state.status = status;
  state.month = "2026-03";
  state.activeDate = "2026-03-10";
  state.days = Json::array({{{"log_date", "2026-03-02"}}, {{"log_date", "2026-03-09"}}, {{"log_date", "2026-03-12"}}});
  return state;
}

// The calendar underneath is always ready, and only the captcha takes the given status. Labels
// count up from 85, so three options read 85, 86 and 87, and the last one answers 38 + 49. With 0
// options the list is an empty array.
HistoryState withCaptcha(LoadStatus status, int options) {
  HistoryState state = calendar(LoadStatus::ready);
  history_state::Captcha captcha;
  captcha.status = status;
  if (status == LoadStatus::error) captcha.code = "captcha_wrong_answer";
  Json list = Json::array();
  for (int n = 1; n <= options; ++n) list.push_back({{"label", std::to_string(84 + n)}, {"choice_token", "t"}});
  captcha.data = {{"challenge_id", "c1"}, {"prompt", "38 + 49"}, {"options", list}};
  state.captcha = captcha;
  return state;
}

const std::vector<std::pair<std::string, HistoryState>>& scenarios() {
  // Built once on the first call; the returned reference stays valid for later calls.
  static const std::vector<std::pair<std::string, HistoryState>> all{
      {"calendar", calendar(LoadStatus::ready)},
      {"calendar_loading", calendar(LoadStatus::loading)},
      {"calendar_error", calendar(LoadStatus::error)},
      {"captcha_loading", withCaptcha(LoadStatus::loading, 0)},
      {"captcha_three", withCaptcha(LoadStatus::ready, 3)},
      {"captcha_six", withCaptcha(LoadStatus::ready, 6)},
      {"captcha_failed", withCaptcha(LoadStatus::error, 0)},
  };
  return all;
}

struct HistoryPaintingTest : PaintingFixture {
  HistoryPaintingTest() : PaintingFixture("history") {
    core::app_context::Options options;
    options.appId = "trainer";
    options.environment = "test";
    options.manifest = {{"id", "trainer"}};
    options.serverBaseUrl = "https://zembrik.example";
    // The service is built from the context, so the context comes first.
    context = core::app_context::create(options);
    service = std::make_shared<service::Service>(*context);
  }

  // Draws the calendar and, with a captcha, its dialog over a frame of the size.
  void draw(const HistoryState& shown, double width, double height, const ui::design::theme::ThemePtr& theme) {
    // A copy for each frame: the scenarios are shared and constant, while the controller gets a
    // state it may change.
    auto state = std::make_shared<HistoryState>(shown);
    const auto add = adder();
    auto page = pageGroup(width, screen::height() + 16);
    // The calendar stops growing at 520: a 360 frame gives it 360, a 780 frame gives it 520.
    screen::build({.theme = theme, .width = std::min(width, 520.0), .parent = page.get(), .add = add}, *state);
    controller::Options options;
    options.state = state;
    options.service = service;
    options.settings = &core::local_settings::instance();
    options.invalidate = [] {};
    options.text = [](const std::string& key) { return webT(key); };
    options.mobileText = [](const std::string& key) { return mobileT(key); };
    // The calendar is already drawn by the screen alone; the controller is made just for the
    // captcha dialog.
    auto history = controller::Controller::create(options);
    today::controller::OverlayContext overlay;
    overlay.theme = theme;
    overlay.metrics.width = width;
    overlay.metrics.height = height;
    overlay.metrics.centerX = width / 2;
    overlay.metrics.centerY = height / 2;
    // The dialog hangs on the host root instead of the page group and is centred on the frame, at
    // 390, 250 for a frame of 780 by 500.
    overlay.root = host->root().get();
    overlay.add = add;
    history->drawCaptcha(overlay);
    history->destroy();
  }

  // Members are destroyed in reverse order, so the service goes before the context it was built
  // from. Keep the context declared first.
  core::app_context::AppContextPtr context;
  std::shared_ptr<service::Service> service;
};

TEST_F(HistoryPaintingTest, FramesForALookWithEveryTextInTheCatalogs) {
  framesForALook("history_frames", scenarios(), [this](const auto& state, double width, const auto& theme) {
    // The width tells the orientation: 360 gets a height of 780, and 780 gets 500. The height is
    // returned so that the caller knows the size of the frame drawn.
    const double height = width > 400 ? 500 : 780;
    draw(state, width, height, theme);
    return height;
  });
}

}  // namespace
}  // namespace zem::domains::nutrition::features::history::testing
