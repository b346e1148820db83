// The whole-number forms of the width-pattern steps against the forms in doubles they replace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "src/platform/barcode/line_decision.hpp"
#include "src/platform/barcode/pattern_keys.hpp"
#include "src/platform/barcode/run_patterns.hpp"
#include "src/platform/barcode/runs.hpp"

namespace {

namespace barcode = zem::platform::barcode;
namespace keys = barcode::pattern_keys;
namespace patterns = barcode::run_patterns;
using barcode::runs::Run;
using Runs = std::vector<Run>;

// Lays the lengths end to end from position 0, with the first field alternating between 0 and 1:
// {7, 2, 5} gives runs starting at 0, 7 and 9.
Runs runsOf(const std::vector<int>& lengths) {
  Runs runs;
  int start = 0;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    runs.push_back(Run{static_cast<int>(i % 2), start, lengths[i]});
    start += lengths[i];
  }
  return runs;
}

// Each run's width length x modules / total in doubles, rounded by halves up, at least 1.
keys::Key widthsKeyInDoubles(const Runs& runs, std::size_t first, std::size_t count, int modules) {
  double total = patterns::totalLength(runs, first, count);
  keys::Key key = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Lengths 1 and 5 over 9 modules give 1.5 and 7.5, which round to 2 and 8. Each width is
    // rounded on its own, so the sum may differ from modules.
    double rounded = std::max(1.0, std::floor(runs[first + i].length * modules / total + 0.5));
    // One element that is too wide voids the whole key, whatever the others are.
    if (rounded > keys::kWidestElement) return keys::kNoKey;
    key |= keys::widthAt(i, static_cast<int>(rounded));
  }
  return key;
}

TEST(RunPatternSteps, WidthsKeysInWholeNumbersEqualTheRoundedQuotients) {
  // Every pair and triple of short runs, where quotients fall exactly on halves most often.
  for (int modules : {9, 11, 13}) {
    for (int a = 1; a <= 40; ++a) {
      for (int b = 1; b <= 40; ++b) {
        Runs pair = runsOf({a, b});
        ASSERT_EQ(patterns::widthsKey(pair, 0, 2, modules), widthsKeyInDoubles(pair, 0, 2, modules)) << a << " " << b;
        for (int c = 1; c <= 20; ++c) {
          // The leading run of 7 lies outside the pattern, so a form that ignored the first index,
          // or counted this run in the total, would differ.
          Runs triple = runsOf({7, a, b, c});
          ASSERT_EQ(patterns::widthsKey(triple, 1, 3, modules), widthsKeyInDoubles(triple, 1, 3, modules));
        }
      }
    }
  }
  // Symbols of six and seven runs, near table widths and far from them, short and long.
  std::mt19937 random(5);
  std::uniform_int_distribution<int> moduleWidth(1, 4), scale(1, 2000), jitter(-3, 3), anyLength(1, 60);
  for (int trial = 0; trial < 200000; ++trial) {
    std::size_t count = trial % 2 == 0 ? 6 : 7;
    int modules = count == 7 ? 13 : trial % 4 == 1 ? 9 : 11;
    std::vector<int> lengths;
    int unit = scale(random);
    for (std::size_t i = 0; i < count; ++i) {
      // A third of the trials use arbitrary lengths. The rest take 1 to 4 modules of a common unit
      // and shift each by up to 3 pixels; at a unit of 1 that could reach -2, so lengths are held
      // to at least 1.
      lengths.push_back(trial % 3 == 0 ? anyLength(random) : std::max(1, moduleWidth(random) * unit + jitter(random)));
    }
    Runs runs = runsOf(lengths);
    ASSERT_EQ(patterns::widthsKey(runs, 0, count, modules), widthsKeyInDoubles(runs, 0, count, modules)) << trial;
  }
}

TEST(RunPatternSteps, QuietZonesInWholeNumbersEqualTheTestWithTheUnitInDoubles) {
  for (int modules : {9, 11}) {
    for (int total = 1; total <= 3000; ++total) {
      // Lengths within 3 of five modules are tried, since the two forms could part only around the
      // limit. For a total of 99 over 11 modules these are 42 to 48.
      for (int length = std::max(1, total * 5 / modules - 3); length <= total * 5 / modules + 3; ++length) {
        Runs runs = runsOf({length, 1});
        ASSERT_EQ(patterns::isQuietZoneOver(runs, 0, total, modules),
                  patterns::isQuietZone(runs, 0, static_cast<double>(total) / modules))
            << length << " " << total << " " << modules;
      }
    }
  }
}

// Holds narrowSplitValue to two promises against the full split: it has a value exactly when the
// split's pattern is 0, that is when no element is marked wide, and that value equals the split's
// own.
template <std::size_t Count>
void expectNarrowSplitValueAsTheSplit(const std::vector<int>& lengths) {
  Runs runs = runsOf(lengths);
  auto split = patterns::split<Count>(runs, 0);
  auto narrow = patterns::narrowSplitValue<Count>(runs, 0);
  ASSERT_EQ(narrow.has_value(), split.pattern == 0) << Count;
  if (narrow) {
    // The comparison is exact, without a tolerance, so the whole number must be the very value the
    // split computes in doubles.
    ASSERT_EQ(static_cast<double>(*narrow), split.value) << Count;
  }
}

TEST(RunPatternSteps, AllNarrowIsToldWithoutASplit) {
  // Every run length 1 to 6 for four runs and three; random lengths with many ties for seven and nine.
  for (int i = 0; i < 6 * 6 * 6 * 6; ++i) {
    // The digits of i in base 6, each plus 1, are the four lengths: 44 gives {3, 2, 2, 1}, and
    // 1295, the last, gives {6, 6, 6, 6}.
    std::vector<int> lengths = {1 + i % 6, 1 + i / 6 % 6, 1 + i / 36 % 6, 1 + i / 216};
    expectNarrowSplitValueAsTheSplit<4>(lengths);
    expectNarrowSplitValueAsTheSplit<3>({lengths[0], lengths[1], lengths[2]});
  }
  std::mt19937 random(9);
  std::uniform_int_distribution<int> length(1, 3);
  for (int trial = 0; trial < 20000; ++trial) {
    std::vector<int> lengths;
    for (int i = 0; i < 9; ++i) lengths.push_back(length(random));
    expectNarrowSplitValueAsTheSplit<9>(lengths);
    expectNarrowSplitValueAsTheSplit<7>(std::vector<int>(lengths.begin(), lengths.begin() + 7));
  }
}

TEST(RunPatternSteps, ExtremesEqualTheSmallestAndLargestElement) {
  std::mt19937 random(13);
  std::uniform_real_distribution<double> value(0, 255);
  // Sizes go up one by one to 20, then in steps of 97 to 1281, so short inputs are covered without
  // gaps and long ones at varied remainders.
  for (std::size_t size = 1; size <= 1300; size += size < 20 ? 1 : 97) {
    for (int trial = 0; trial < 20; ++trial) {
      std::vector<double> values(size);
      // Every fourth trial reduces the values to 0, 1, 2 or 3, so that the lowest and highest
      // occur many times over.
      for (double& v : values) v = trial % 4 == 0 ? std::floor(value(random) / 64) : value(random);
      auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
      auto extremes = barcode::line_decision::extremesOf(values);
      ASSERT_EQ(extremes.lowest, *lowest) << size;
      ASSERT_EQ(extremes.highest, *highest) << size;
    }
  }
}

}  // namespace
