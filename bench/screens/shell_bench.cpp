// The shell's redraws: the main screen over the placeholder domain, before the athlete context
// is loaded and with it (the subject bar and the level tabs); the preferences route, the busiest
// of the shell's own pages (14 rows of switches and arrows), drawn by the shell itself as the
// route shows it, and the members table; the social hub's chat of 60 messages of one to three
// lines, building the bubbles near the viewport over the dumbbells painted once into a kept
// picture; and the about page.
#include "tools/screen_frames/navigations.hpp"
#include "tools/screen_frames/shell.hpp"
#include "bench/screens/measure.hpp"
#include "src/features/system_about/screen.hpp"

namespace zem::screen_frames {

namespace {

void MainScreenRedraw(benchmark::State& state) {
  const bool composed = state.range(0) == 1;
  const WindowSize size = windowSizeOf(state, 1);
  fixture().start(composed ? navigations::composed : navigations::trainer, "light", size);
  measureRedraws(state);
  state.SetLabel((composed ? "with its bars " : "no context yet ") + sizeLabel(size));
}
BENCHMARK(MainScreenRedraw)->ArgsProduct({{0, 1}, windowSizePlaces()})->Unit(benchmark::kMillisecond);

// The about page rebuilt and painted over the main screen, as its route redraws.
void AboutPageRedraw(benchmark::State& state) {
  const WindowSize size = windowSizeOf(state);
  fixture().start(navigations::trainer, "light", size);
  auto theme = themeFor("light");
  features::system_about::screen::State page;
  page.reminders = features::reminders::model::defaults();
  const double height = features::system_about::screen::height(page, size.width);
  measureBuilds(state, [&](engine::Group* root, const domain::Add& add) {
    root->x = size.width / 2.0;
    root->y = height / 2;
    features::system_about::screen::build({.parent = root, .width = static_cast<double>(size.width), .contentHeight = height,
                                           .appId = "trainer", .theme = theme, .root = root, .add = add},
                                          page, {.baseUrl = "https://zembrik.app"});
  });
  state.SetLabel(sizeLabel(size));
}
BENCHMARK(AboutPageRedraw)->Apply(inEveryWindowSize)->Unit(benchmark::kMillisecond);

// A shell route's whole redraw: the preferences (0) or the members table (1).
void ShellRouteRedraw(benchmark::State& state) {
  const WindowSize size = windowSizeOf(state, 1);
  auto& shell = fixture().start(navigations::trainer, "light", size);
  state.range(0) == 0 ? shell_pages::openPreferences(fixture(), shell) : shell_pages::openMembers(fixture(), shell);
  measureRedraws(state);
  state.SetLabel((state.range(0) == 0 ? "preferences " : "members ") + sizeLabel(size));
}
BENCHMARK(ShellRouteRedraw)->ArgsProduct({{0, 1}, windowSizePlaces()})->Unit(benchmark::kMillisecond);

void SocialChatRedraw(benchmark::State& state) {
  const WindowSize size = windowSizeOf(state);
  auto& shell = fixture().start(navigations::trainer, "light", size);
  shell_pages::openBusyChat(*fixture().context()->socialHub);
  shell.redraw();
  measureRedraws(state);
  state.SetLabel(sizeLabel(size));
}
BENCHMARK(SocialChatRedraw)->Apply(inEveryWindowSize)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zem::screen_frames
