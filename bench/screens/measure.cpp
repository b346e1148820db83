/*
 * Turns window sizes into benchmark arguments and back, and times frames in two ways: through the
 * started shell, or through a page built directly on the stage. Both loops paint into one image
 * allocated before timing starts.
 */
#include "bench/screens/measure.hpp"

#include "src/ui/core/screen_host.hpp"

namespace zem::screen_frames {

void inEveryWindowSize(benchmark::internal::Benchmark* benchmark) {
  for (const std::int64_t place : windowSizePlaces()) benchmark->Arg(place);
}

std::vector<std::int64_t> windowSizePlaces(const std::vector<WindowSize>& sizes) {
  // The range includes its upper end, hence the minus one: three sizes give 0, 1, 2.
  return benchmark::CreateDenseRange(0, static_cast<int>(sizes.size()) - 1, 1);
}

WindowSize windowSizeOf(const benchmark::State& state, int argument, const std::vector<WindowSize>& sizes) {
  // A place outside the list throws here.
  return sizes.at(static_cast<std::size_t>(state.range(argument)));
}

std::string sizeLabel(WindowSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

void measureRedraws(benchmark::State& state) {
  QImage frame = fixture().blankFrame();
  for (auto _ : state) {
    fixture().shell().redraw();
    fixture().paintInto(frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
}

void measureBuilds(benchmark::State& state, const std::function<void(engine::Group* root, const domain::Add& add)>& build) {
  auto root = engine::Group::create(&engine::runtime().stage().root());
  auto host = ui::core::screen_host::create(root);
  const domain::Add add([&host](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x,
                                double y) { host->add(component, parent, x, y); });
  QImage frame = fixture().blankFrame();
  for (auto _ : state) {
    // Without this, each iteration would add its components on top of the previous ones and the
    // frames would grow.
    host->clear();
    build(root.get(), add);
    fixture().paintInto(frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
  host->destroy();
}

}  // namespace zem::screen_frames
