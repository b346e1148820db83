// What the screens' benchmarks measure: a screen's whole redraw, rebuilt and painted to an
// off-screen image, on the one stage the bench runs.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

#include "bench/screens/frames/fixture.hpp"

namespace zem::screen_frames {

// The bench's stage, made by its main before the benchmarks run.
Fixture& fixture();

// The started shell's redraws.
void measureRedraws(benchmark::State& state);

// A page built outside the shell into a group over the stage's root, as its route rebuilds it;
// `build` clears nothing and gets the group and how to add components to it.
void measureBuilds(benchmark::State& state, const std::function<void(engine::Group* root, const domain::Add& add)>& build);

}  // namespace zem::screen_frames
