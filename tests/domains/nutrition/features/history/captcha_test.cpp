/*
 * Draws the captcha dialog on a headless 360 by 640 screen and works it through its buttons. The
 * history controller owns the dialog's state, and a scripted service holds its requests until the
 * test answers them. The dialog does not redraw itself here, so `draw` has to be called after each
 * answer before buttons are looked up again.
 */
#include <gtest/gtest.h>

#include "src/ui/controls/button.hpp"
#include "src/ui/core/screen_host.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/domains/nutrition/features/history/history_fixture.hpp"

namespace zem::domains::nutrition::features::history::testing {
namespace {

namespace button = ui::controls::button;

struct CaptchaTest : HistoryFixture {
  std::shared_ptr<ui::core::screen_host::ScreenHost> host =
      ui::core::screen_host::create(engine::Group::create(&headless.runtime().stage().root()));
  ~CaptchaTest() override { host->destroy(); }

  // Clears the host first, so buttons of an earlier dialog state cannot be found afterwards.
  void draw() {
    host->clear();
    today::controller::OverlayContext overlay;
    overlay.theme = ui::design::theme::get("light", nullptr, -1);
    overlay.metrics.width = 360;
    overlay.metrics.height = 640;
    overlay.metrics.centerX = 180;
    overlay.metrics.centerY = 320;
    overlay.root = host->root().get();
    overlay.add = [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
      host->add(component, parent, x, y);
    };
    controller->drawCaptcha(overlay);
  }
  // Finds a button by the exact text on its label and gives null if none is drawn, which the tests
  // also use to check that a button is absent.
  std::shared_ptr<button::Button> button(const std::string& shown) const {
    for (const auto& component : host->owned())
      if (auto b = std::dynamic_pointer_cast<button::Button>(component); b && b->label && b->label->text() == shown)
        return b;
    return nullptr;
  }
  // A failed assertion here leaves only this helper, so no tap happens but the calling test goes
  // on.
  void press(const std::string& shown) {
    auto b = button(shown);
    ASSERT_TRUE(b) << shown;
    headless.tap(b->view->x, b->view->y);
  }
};

// Labels count from 81 and tokens from t1, so the option shown as "82" must answer with "t2".
Json challenge(int options) {
  Json list = Json::array();
  for (int n = 1; n <= options; ++n) list.push_back({{"label", std::to_string(80 + n)}, {"choice_token", "t" + std::to_string(n)}});
  return {{"challenge_id", "c9"}, {"prompt", "38 + 49"}, {"options", list}};
}

TEST_F(CaptchaTest, OptionsStandThreeToARowAndAnswerWithTheirToken) {
  opened();
  draw();
  EXPECT_TRUE(host->owned().empty()) << "no captcha, no dialog";
  controller->edit();
  service->answer("captchaChallenge", ok(challenge(6)));
  draw();
  // The dialog is 470 tall around y 320, so its top is at 85. A third of the inner width would be
  // 88, so the cap of 82 applies and columns lie 92 apart. The fourth option, "84", opens the
  // second row at x 88, and "83" ends the first row at x 272.
  const double top = 320 - 470.0 / 2, width = std::min(82.0, (336.0 - 72) / 3);
  ASSERT_TRUE(button("84") && button("83"));
  EXPECT_DOUBLE_EQ(button("84")->view->x, 180 - (width + 10));
  EXPECT_DOUBLE_EQ(button("84")->view->y, top + 224 + 62);
  EXPECT_DOUBLE_EQ(button("83")->view->x, 180 + (width + 10));
  press("82");
  Call verify = service->take("captchaVerify");
  EXPECT_EQ(verify.body["challenge"], "c9");
  EXPECT_EQ(verify.body["choice"], "t2");
  draw();
  EXPECT_FALSE(button("81")) << "loading while the answer is checked";

  // After a wrong answer the refresh button asks for a second challenge instead of offering the
  // old options again.
  verify.callback(failed(400, "captcha_wrong_answer"));
  draw();
  press("nutrition.today.edit_captcha_refresh");
  EXPECT_EQ(service->count("captchaChallenge"), 2u);
  service->answer("captchaChallenge", ok(challenge(3)));
  draw();
  press("X");
  EXPECT_FALSE(history->captcha);
}

}  // namespace
}  // namespace zem::domains::nutrition::features::history::testing
