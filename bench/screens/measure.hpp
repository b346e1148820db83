// What the screens' benchmarks measure: a screen's whole redraw, rebuilt and painted to an
// off-screen image, on the one stage the bench runs.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/screen_frames/fixture.hpp"

namespace zem::screen_frames {

// The bench's stage, made by its main before the benchmarks run.
Fixture& fixture();

// Runs a benchmark once in each window size: its last argument is the size's place in the list.
void inEveryWindowSize(benchmark::internal::Benchmark* benchmark);
// The places of the window sizes, for a benchmark that has arguments of its own before them.
std::vector<std::int64_t> windowSizePlaces(const std::vector<WindowSize>& sizes = windowSizes());
// The window size the run's argument `argument` names in `sizes`.
WindowSize windowSizeOf(const benchmark::State& state, int argument = 0,
                        const std::vector<WindowSize>& sizes = windowSizes());
// "360x780", as the frames' file names say it.
std::string sizeLabel(WindowSize size);

// The started shell's redraws.
void measureRedraws(benchmark::State& state);

// A page built outside the shell into a group over the stage's root, as its route rebuilds it;
// `build` clears nothing and gets the group and how to add components to it.
void measureBuilds(benchmark::State& state, const std::function<void(engine::Group* root, const domain::Add& add)>& build);

}  // namespace zem::screen_frames
