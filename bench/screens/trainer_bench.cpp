// The coach console's redraw over 40 athletes in every window size: no plan, frozen and
// running chips, the "9+" badge, four and five buttons, names that wrap and unfolded signals;
// scrolled to the middle, as the domain builds it, with the cards near the viewport on both sides.
#include "tools/screen_frames/console.hpp"
#include "tools/screen_frames/navigations.hpp"
#include "bench/screens/measure.hpp"
#include "domains/trainer/console_screen.hpp"
#include "src/ui/core/scroll_window.hpp"

namespace zem::screen_frames {

namespace {

void ConsoleRedraw(benchmark::State& state) {
  const WindowSize size = windowSizeOf(state);
  const double width = size.width, screenHeight = size.height;
  fixture().start(navigations::trainer, "light", size);
  auto theme = themeFor("light");
  auto console = domains::trainer::console_controller::create(
      domains::trainer::console_service::create(*fixture().context()), *fixture().context()->settings, nullptr);
  console->athletes = console_pages::busyAthletes(40);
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
