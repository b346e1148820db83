// The reminder dialog as the shell draws it: above everything after the first status load, gone
// on the back key before anything else; and a resume from a notification that follows it.
#include "src/features/reminders/controller.hpp"
#include "src/ui/primitives/label.hpp"
#include "tests/features/shell/shell_fixture.hpp"

namespace zem::features::shell::testing {
namespace {

struct ShellDialogs : ShellFixture {
  void replyOverdue() {
    headless.http().reply("POST", "/mobile_reminder_status.php",
                          {.body = R"({"ok": true, "training_last_at": "2025-12-01 10:00:00",
                                      "nutrition_last_on": "2025-12-01", "weight_last_on": "2025-12-01"})"});
  }
  bool shows(const std::string& text) const {
    for (const auto& label : drawn<ui::primitives::label::Label>()) {
      if (label->textObject->text() == text) return true;
    }
    return false;
  }
};

TEST_F(ShellDialogs, TheFirstLoadShowsTheReminderAndBackClosesIt) {
  replyOverdue();
  startInMain();
  headless.flush();
  ASSERT_TRUE(shell->reminders().hasModal());
  EXPECT_TRUE(shows("Time to train"));
  const auto calls = recorder.calls.size();
  EXPECT_TRUE(backKey());
  EXPECT_FALSE(shell->reminders().hasModal());
  EXPECT_FALSE(shows("Time to train"));
  for (std::size_t i = calls; i < recorder.calls.size(); ++i) EXPECT_NE(recorder.calls[i], "back home.route");
}

TEST_F(ShellDialogs, ResolveOpensTheKindsRouteInPlaceOfTheCurrentOne) {
  replyOverdue();
  auto o = options();
  (*o.navigation)["routes"]["training.week"] = (*o.navigation)["routes"]["home.route"];
  startInMain(o);
  headless.flush();
  ASSERT_TRUE(shell->reminders().hasModal());
  shell->reminders().solve();
  headless.flush();
  EXPECT_FALSE(shell->reminders().hasModal());
  EXPECT_EQ(recorder.routeChanges.back(), "home.route>training.week:reminder");
}

}  // namespace
}  // namespace zem::features::shell::testing
