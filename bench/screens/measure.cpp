#include "bench/screens/measure.hpp"

#include "src/ui/core/screen_host.hpp"

namespace zem::screen_frames {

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
    host->clear();
    build(root.get(), add);
    fixture().paintInto(frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
  host->destroy();
}

}  // namespace zem::screen_frames
