// The coach console's redraw over 40 athletes in every window size: no plan, frozen and
// running chips, the "9+" badge, four and five buttons, names that wrap and unfolded signals;
// scrolled to the middle, as the domain builds it, with the cards near the viewport on both sides.
#include "bench/screens/frames/navigations.hpp"
#include "bench/screens/measure.hpp"
#include "domains/trainer/console_screen.hpp"
#include "src/ui/core/scroll_window.hpp"

namespace zem::screen_frames {

namespace {

Json consoleAthletes() {
  Json athletes = Json::array();
  for (int i = 1; i <= 40; ++i) {
    Json sessions = Json::array();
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

void ConsoleRedraw(benchmark::State& state) {
  const WindowSize size = windowSizeOf(state);
  const double width = size.width, screenHeight = size.height;
  fixture().start(navigations::trainer, "light", size);
  auto theme = themeFor("light");
  auto console = domains::trainer::console_controller::create(
      domains::trainer::console_service::create(*fixture().context()), *fixture().context()->settings, nullptr);
  console->status = "ready";
  console->athletes = consoleAthletes();
  console->expanded = {{"1", true}, {"5", true}};
  ui::core::scroll_window::Window near;
  double offset = domains::trainer::console_screen::height(*console, width) / 2;
  measureBuilds(state, [&](engine::Group* root, const domain::Add& add) {
    features::shell::domain::BuildContext context;
    context.theme = theme;
    context.add = add;
    context.route = "trainer.console";
    context.width = width;
    context.contentHeight = domains::trainer::console_screen::height(*console, width);
    offset = near.place(offset, screenHeight, context.contentHeight);
    const auto band = near.built();
    root->x = width / 2;
    root->y = context.contentHeight / 2 - offset;
    context.parent = root;
    context.root = root;
    context.viewportHeight = screenHeight;
    domains::trainer::console_screen::build(context, *console, {}, band);
  });
  state.SetLabel(sizeLabel(size));
}
BENCHMARK(ConsoleRedraw)->Apply(inEveryWindowSize)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zem::screen_frames
