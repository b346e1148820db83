/*
 * Builds list rows that vary by remainders of the athlete's number, and registers two console
 * screens over them. Each registered entry carries a setup callback that fills a fresh controller
 * by hand, then points the scene's height, build and overlay callbacks at it and asks for a
 * redraw. The controller is the shared state, so what is measured, built and laid over comes from
 * the same rows.
 */
#include "tools/screen_frames/console.hpp"

#include "tools/screen_frames/screen_lists.hpp"
#include "domains/trainer/console_screen.hpp"

namespace zem::screen_frames {

namespace console_pages {

// The same count gives the same rows, and different divisors keep the variants from lining up.
// Athlete 5 gets one session, two signals and the long name; athlete 7 gets three sessions and no
// plan; athlete 12 gets no sessions, no signals and no unread messages. A count of zero gives an
// empty array.
Json busyAthletes(int count) {
  Json athletes = Json::array();
  for (int i = 1; i <= count; ++i) {
    Json sessions = Json::array();
    // The first session is active and the second frozen. Athlete 11 has three, at 11, 31 and 51
    // percent.
    for (int s = 0; s < i % 4; ++s)
      sessions.push_back({{"progress_percent", 20 * s + i}, {"is_frozen", s == 1 ? 1 : 0}, {"is_active", s == 0 ? 1 : 0}});
    Json alerts = Json::array();
    for (int s = 0; s < i % 3; ++s) alerts.push_back({{"code", s ? "weight" : "training"}, {"date", "01.12.2026"}});
    athletes.push_back({{"user_id", i},
                        {"display_name", i % 5 == 0 ? "Alexandra Konstantinopolskaya-Wright" : "Athlete " + std::to_string(i)},
                        {"login", "athlete" + std::to_string(i) + "@example.org"},
                        {"avatar_src", ""},
                        {"week_complete", i % 2},
                        {"signals", alerts},
                        {"training_sessions", sessions},
                        {"training_state", {{"has_plan", i % 7 ? 1 : 0}, {"has_week", 1}}},
                        {"nutrition_summary", {{"logged_days_7", i % 8}, {"logged_days_30", i % 31}}},
                        {"weight_summary", {{"weight_kg", 60 + i}, {"delta_30_kg", i % 2 ? 1.5 : -0.7}}},
                        {"allow_trainer_nutrition_access", i % 2},
                        {"unread_messages", i % 12}});
  }
  return athletes;
}

}  // namespace console_pages

// The console's list at its top with the first athlete's signals unfolded, and its settings
// dialog over it.
void addConsoleScreens(std::vector<Screen>& screens) {
  namespace console = domains::trainer;
  for (const bool settings : {false, true}) {
    screens.push_back({settings ? "console-settings" : "console", [settings](Scene& scene) {
                         // The controller is captured by value in the callbacks below, because
                         // they can run after this setup has returned.
                         auto held = console::console_controller::create(
                             console::console_service::create(*scene.fixture.context()),
                             *scene.fixture.context()->settings, nullptr);
                         held->athletes = console_pages::busyAthletes(12);
                         held->settings = {{"training_inactive_days", 7}, {"nutrition_min_days_7", 3},
                                           {"weight_stale_days", 14}};
                         // Athlete 1 has one signal and athlete 5 has two under a long name, so
                         // both lengths are shown unfolded.
                         held->expanded = {{"1", true}, {"5", true}};
                         held->settingsOpen = settings;
                         auto& d = scene.domain();
                         d.height = [held](const std::string&, double width, double, const ui::core::responsive::Metrics&) {
                           return console::console_screen::height(*held, width);
                         };
                         d.build = [held](const domain::BuildContext& context) {
                           console::console_screen::build(context, *held, {});
                         };
                         d.overlay = [held](const domain::OverlayContext& context) {
                           console::console_screen::overlay(context, *held, {});
                         };
                         // The callbacks were swapped on an existing shell, so it has to be told
                         // to draw from them.
                         scene.shell.redraw();
                       }});
  }
}

}  // namespace zem::screen_frames
