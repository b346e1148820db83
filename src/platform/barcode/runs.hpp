#pragma once
// A line's samples cut at one threshold into maximal stretches of one class.
#include <span>
#include <vector>

namespace zem::platform::barcode::runs {

struct Run {
  int value = 0;   // 1: dark (below the threshold), 0: light
  int start = 0;   // index of its first sample
  int length = 0;  // number of samples
};

std::vector<Run> at(std::span<const double> values, double threshold);

// The same runs as the reversed samples of a line of lineLength samples give.
std::vector<Run> reversed(const std::vector<Run>& runs, int lineLength);

}  // namespace zem::platform::barcode::runs
