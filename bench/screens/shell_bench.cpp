// The shell's redraws: the main screen over the placeholder domain, before the athlete context
// is loaded and with it (the subject bar and the level tabs); the preferences route, the busiest
// of the shell's own pages (14 rows of switches and arrows), drawn by the shell itself as the
// route shows it, and the members table; the social hub's chat of 60 messages of one to three
// lines, building the bubbles near the viewport over the dumbbells painted once into a kept
// picture; and the about page.
#include "bench/screens/frames/navigations.hpp"
#include "bench/screens/frames/shell.hpp"
#include "bench/screens/measure.hpp"
#include "src/features/system_about/screen.hpp"

namespace zem::screen_frames {

namespace {

void MainScreenRedraw(benchmark::State& state) {
  const bool composed = state.range(0) == 1;
  fixture().start(composed ? navigations::composed : navigations::trainer, "light", portrait);
  measureRedraws(state);
  state.SetLabel(composed ? "with its bars" : "no context yet");
}
BENCHMARK(MainScreenRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The about page rebuilt and painted over the main screen, as its route redraws.
void AboutPageRedraw(benchmark::State& state) {
  fixture().start(navigations::trainer, "light", portrait);
  auto theme = themeFor("light");
  features::system_about::screen::State page;
  page.reminders = features::reminders::model::defaults();
  const double height = features::system_about::screen::height(page, portrait.width);
  measureBuilds(state, [&](engine::Group* root, const domain::Add& add) {
    root->x = portrait.width / 2.0;
    root->y = height / 2;
    features::system_about::screen::build({.parent = root, .width = portrait.width, .contentHeight = height,
                                           .appId = "trainer", .theme = theme, .root = root, .add = add},
                                          page, {.baseUrl = "https://zembrik.app"});
  });
}
BENCHMARK(AboutPageRedraw)->Unit(benchmark::kMillisecond);

// A shell route's whole redraw: the preferences (0) or the members table (1).
void ShellRouteRedraw(benchmark::State& state) {
  auto& shell = fixture().start(navigations::trainer, "light", portrait);
  state.range(0) == 0 ? shell_pages::openPreferences(fixture(), shell) : shell_pages::openMembers(fixture(), shell);
  measureRedraws(state);
  state.SetLabel(state.range(0) == 0 ? "preferences" : "members");
}
BENCHMARK(ShellRouteRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void SocialChatRedraw(benchmark::State& state) {
  auto& shell = fixture().start(navigations::trainer, "light", portrait);
  shell_pages::openBusyChat(*fixture().context()->socialHub);
  shell.redraw();
  measureRedraws(state);
}
BENCHMARK(SocialChatRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zem::screen_frames
