#pragma once
// A line's samples cut at one threshold into maximal stretches of one class.
#include <span>
#include <vector>

namespace zem::platform::barcode::runs {

struct Run {
  int value = 0;   // 1: dark (below the threshold), 0: light
  int start = 0;   // index of its first sample
  int length = 0;  // number of samples
  bool operator==(const Run&) const = default;
};

std::vector<Run> at(std::span<const double> values, double threshold);

// The runs at each of several thresholds in ascending order, cut in one pass over the values:
// runsAt[k] (one vector for each threshold, reused) gets the runs at thresholds[k].
void atEach(std::span<const double> values, std::span<const double> thresholds, std::span<std::vector<Run>> runsAt);

// Into out (reused): the same runs as the reversed samples of a line of lineLength samples give.
void reversed(const std::vector<Run>& runs, int lineLength, std::vector<Run>& out);

}  // namespace zem::platform::barcode::runs
