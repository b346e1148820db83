// The nutrition pages' redraws on the one-section shell, in every window size:
// the busiest diary, also under the food image sheet; the collections page's recipe of 20 rows
// on three levels with its totals and both charts; the food library's page of 100 rows,
// building the rows near the viewport; the recipe editor over twelve components of every kind
// with four suggestions shown, the repeated search and the totals; the nutrition chart over 365
// days with all four series, the weight and balance chart and the summary table; the settings
// with strength training on training days.
#include "tools/screen_frames/navigations.hpp"
#include "tools/screen_frames/nutrition/pages.hpp"
#include "bench/screens/measure.hpp"

namespace zem::screen_frames {

namespace {

void RouteRedraw(benchmark::State& state, const std::function<void(domain::Domain&)>& draw) {
  const WindowSize size = windowSizeOf(state);
  auto& shell = fixture().start(navigations::oneSection, "light", size);
  draw(*shell.domain());
  shell.redraw();
  measureRedraws(state);
  state.SetLabel(sizeLabel(size));
}

const bool registered = [] {
  for (const auto& page : nutrition_pages::busyPages()) {
    benchmark::RegisterBenchmark(page.benchmark, [draw = page.draw](benchmark::State& state) { RouteRedraw(state, draw); })
        ->Apply(inEveryWindowSize)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

}  // namespace zem::screen_frames
