/*
 * Checks how a line of brightness samples is cut into runs at a threshold. Random rows go through
 * the one-pass cut at several thresholds and through the cut at a single one, and both must give
 * equal runs. Reversing finished runs is likewise held against cutting the reversed samples. The
 * generators have fixed seeds, so a failing trial number can be reproduced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "src/platform/barcode/line_decision.hpp"
#include "src/platform/barcode/runs.hpp"

namespace {

namespace runs = zem::platform::barcode::runs;
using zem::platform::barcode::line_decision::kThresholdFractions;

// Rows of grain over slow shading with hard steps, in whole and fractional values, so that
// samples land on the thresholds themselves as well as on either side of them.
std::vector<double> randomRow(std::mt19937& random) {
  std::uniform_int_distribution<int> length(1, 1400);
  std::uniform_real_distribution<double> grain(-20, 20);
  std::bernoulli_distribution step(0.05), whole(0.5);
  std::vector<double> row(static_cast<std::size_t>(length(random)));
  double level = 128;
  for (double& value : row) {
    if (step(random)) level = 255 - level;
    double sample = std::clamp(level + grain(random), 0.0, 255.0);
    value = whole(random) ? std::floor(sample) : sample;
  }
  return row;
}

TEST(Runs, CuttingAtAllThresholdsInOnePassEqualsCuttingAtEachAlone) {
  std::mt19937 random(7);
  std::array<double, kThresholdFractions.size()> thresholds{};
  std::array<std::vector<runs::Run>, kThresholdFractions.size()> runsAt;
  for (int trial = 0; trial < 2000; ++trial) {
    std::vector<double> row = randomRow(random);
    // These are iterators into row, so row must stay unchanged while the thresholds are worked
    // out.
    auto [lowest, highest] = std::minmax_element(row.begin(), row.end());
    for (std::size_t k = 0; k < thresholds.size(); ++k) {
      // Every third row uses thresholds on whole values, which many samples equal exactly.
      double threshold = *lowest + (*highest - *lowest) * kThresholdFractions[k];
      thresholds[k] = trial % 3 == 0 ? std::floor(threshold) : threshold;
    }
    // runsAt is kept from trial to trial, so each call must replace what the previous row left
    // there.
    runs::atEach(row, thresholds, runsAt);
    for (std::size_t k = 0; k < thresholds.size(); ++k) {
      ASSERT_EQ(runsAt[k], runs::at(row, thresholds[k])) << "trial " << trial << ", threshold " << k;
    }
  }
}

TEST(Runs, ReversedRunsAreThoseOfTheReversedSamples) {
  std::mt19937 random(5);
  std::vector<runs::Run> backward;
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<double> row = randomRow(random);
    // The row's size is needed because starts then count from the other end: in 10 samples, a run
    // of 3 starting at 2 starts at 10 - 2 - 3 = 5.
    runs::reversed(runs::at(row, 128), static_cast<int>(row.size()), backward);
    EXPECT_EQ(backward, runs::at(std::vector<double>(row.rbegin(), row.rend()), 128)) << "trial " << trial;
  }
}

TEST(Runs, AnEmptyLineHasNoRunsAtAnyThreshold) {
  std::array<double, 2> thresholds = {10, 20};
  // The first list starts with a leftover run, to show that an empty line clears old results.
  std::array<std::vector<runs::Run>, 2> runsAt = {std::vector<runs::Run>{{1, 0, 3}}, {}};
  runs::atEach({}, thresholds, runsAt);
  EXPECT_TRUE(runsAt[0].empty());
  EXPECT_TRUE(runsAt[1].empty());
}

}  // namespace
