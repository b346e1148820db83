// The whole-screen redraw rebuilds the display tree on every change of state: measure what
// building, hit-testing and tearing down a screen-sized tree costs.
#include <benchmark/benchmark.h>

#include "engine/headless/headless_runtime.hpp"

namespace {

// Lays out rows of 20 objects, 18 apart, in groups 8 apart, cycling four kinds. Object 45 goes to
// group 2 at y 16, at x = 5 * 18 + 9 = 99, as a rounded rectangle (45 % 4 = 1).
std::shared_ptr<engine::Group> buildTree(engine::Group& parent, int objects) {
  auto screen = engine::Group::create(&parent);
  engine::Group* row = nullptr;
  for (int i = 0; i < objects; ++i) {
    // True for i = 0, so row is set before the first object needs a parent. The raw pointer
    // outlives the local shared pointer because the screen keeps the group as its child.
    if (i % 20 == 0) {
      auto group = engine::Group::create(screen.get());
      group->y = (i / 20) * 8.0;
      row = group.get();
    }
    double x = (i % 20) * 18.0 + 9;
    switch (i % 4) {
      case 0: engine::Rect::create(row, x, 4, 16, 8); break;
      case 1: engine::RoundedRect::create(row, x, 4, 16, 8, 3); break;
      case 2: engine::Circle::create(row, x, 4, 4); break;
      default: engine::Text::create(row, {.text = "Set 3", .x = x, .y = 4, .fontSize = 12}); break;
    }
    // The object just created is the last child of its row, so the listener lands on it.
    row->children().back()->addEventListener("touch", [](const engine::Event&) { return false; });
  }
  return screen;
}

void BuildAndTearDown(benchmark::State& state) {
  engine::headless::HeadlessRuntime headless;
  auto& root = headless.runtime().stage().root();
  for (auto _ : state) {
    auto screen = buildTree(root, static_cast<int>(state.range(0)));
    // Teardown is part of the timing, and it keeps trees from piling up under the root between
    // iterations.
    screen->removeSelf();
  }
}
BENCHMARK(BuildAndTearDown)->Arg(2000)->Unit(benchmark::kMillisecond);

void HitTest(benchmark::State& state) {
  engine::headless::HeadlessRuntime headless;
  auto& root = headless.runtime().stage().root();
  buildTree(root, static_cast<int>(state.range(0)));
  double y = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(headless.runtime().stage().hitTest({180, y}));
    // Walks down a fixed column in steps of 7: 0, 7, up to 784, then back to 0.
    y = y > 780 ? 0 : y + 7;
  }
}
BENCHMARK(HitTest)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
