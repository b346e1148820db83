// Module sampling against its straightforward form: every run tried as the start guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "src/platform/barcode/ean_module_sampling.hpp"
#include "src/platform/barcode/module_string.hpp"
#include "src/platform/barcode/runs.hpp"
#include "tests/platform/barcode/barcode_images.hpp"

namespace {

namespace barcode = zem::platform::barcode;
namespace images = zem::tests::barcode_images;
using barcode::ean_module_sampling::Attempt;
using barcode::runs::Run;

// Reads three runs from first on, so the caller must have checked that first + 2 exists. Value 1
// is dark.
bool isDarkLightDark(const std::vector<Run>& runs, std::size_t first) {
  return runs[first].value == 1 && runs[first + 1].value == 0 && runs[first + 2].value == 1;
}

// With a unit of 3 samples the accepted lengths run from 2.46 to 3.72, so just a run of exactly 3
// passes.
bool isGuardRun(const Run& run, double unit) {
  return run.length >= 0.82 * unit && run.length <= 1.24 * unit;
}

// Tries each run from left to right as the start of a symbol with the given number of modules. The
// search ends at the first candidate that decodes, or that is well formed but has a wrong check
// digit; other candidates are passed over.
Attempt straightforward(const std::vector<double>& values, const std::vector<Run>& runs, double threshold,
                        int modules) {
  // A digit is four runs. EAN-13 has 3 + 24 + 5 + 24 + 3 = 59, EAN-8 has 3 + 16 + 5 + 16 + 3 = 43
  // and UPC-E has 3 + 24 + 6 = 33.
  std::size_t symbolRuns = modules == 95 ? 59 : modules == 67 ? 43 : 33;
  // Starts at 1 because the run before the guard is needed as the quiet zone.
  for (std::size_t s = 1; s + 2 < runs.size(); ++s) {
    if (!isDarkLightDark(runs, s)) continue;
    double guardMean = (runs[s].length + runs[s + 1].length + runs[s + 2].length) / 3.0;
    if (runs[s - 1].value != 0 || runs[s - 1].length < 7 * guardMean) continue;
    // Points to the last three runs. For UPC-E these are the dark, light, dark tail of its six-run
    // end guard, so one test fits all three sizes.
    std::size_t e = s + symbolRuns - 3;
    if (e + 2 >= runs.size() || !isDarkLightDark(runs, e)) continue;
    int first = runs[s].start;
    int span = runs[e + 2].start + runs[e + 2].length - first;
    double unit = static_cast<double>(span) / modules;
    // The module width taken from the whole span must agree with the one from the start guard. The
    // floor of 0.6 samples applies up to a unit of about 2.7; above that the tolerance grows with
    // the unit.
    if (std::abs(unit - guardMean) > std::max(0.6, 0.22 * unit)) continue;
    bool guards = true;
    for (std::size_t guard : {s, s + 1, s + 2, e, e + 1, e + 2}) guards = guards && isGuardRun(runs[guard], unit);
    if (!guards || e + 3 >= runs.size() || runs[e + 3].value != 0 || runs[e + 3].length < 7 * unit) continue;
    std::string moduleString(static_cast<std::size_t>(modules), '0');
    for (int i = 0; i < modules; ++i) {
      int index = static_cast<int>(std::floor(first + (i + 0.5) * span / modules + 0.5));
      if (values[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(values.size()) - 1))] < threshold) {
        moduleString[static_cast<std::size_t>(i)] = '1';
      }
    }
    if (auto digits = barcode::module_string::decode(moduleString)) return Attempt{digits, false};
    if (barcode::module_string::isWellFormed(moduleString)) return Attempt{std::nullopt, true};
  }
  return Attempt{};
}

TEST(EanModuleSampling, ReadsWhatItsStraightforwardFormReads) {
  // One symbol has a wrong check digit and one is reversed, so refusals and checksum reports are
  // compared along with plain reads.
  const std::vector<std::string> symbols = {
      images::ean13("4006381333931"), images::ean13("4006381333932"), images::upcA("036000291452"),
      images::ean8("96385074"),       images::upcE(0, "123456", 5),   images::reversed(images::ean13("5901234123457")),
  };
  std::mt19937 random(23);
  std::uniform_int_distribution<int> moduleWidth(1, 4), quiet(2, 12);
  // Quiet zones fall on both sides of the required seven modules. The grain leaves dark samples at
  // 75 or less and light ones at 175 or more, so thresholds from 80 to 170 still separate them.
  std::uniform_real_distribution<double> grain(-45, 45), threshold(80, 170);
  int read = 0;
  for (int trial = 0; trial < 1500; ++trial) {
    const std::string& symbol = symbols[static_cast<std::size_t>(trial) % symbols.size()];
    auto values = images::lineSamples(symbol, moduleWidth(random), quiet(random));
    for (double& value : values) value += grain(random);
    double at = threshold(random);
    auto runs = barcode::runs::at(values, at);
    // Each line is also tried at the sizes it does not have, where both forms must agree as well.
    for (int modules : {95, 67, 51}) {
      Attempt expected = straightforward(values, runs, at, modules);
      Attempt actual = barcode::ean_module_sampling::decode(values, runs, at, modules);
      // A wrong check digit counts as read too, since it takes the path just as far.
      read += expected.digits || expected.invalidChecksum ? 1 : 0;
      ASSERT_EQ(actual.digits, expected.digits) << "trial " << trial << ", " << modules << " modules";
      ASSERT_EQ(actual.invalidChecksum, expected.invalidChecksum) << "trial " << trial << ", " << modules << " modules";
    }
  }
  // Enough symbols must be read for the comparison to cover the whole path.
  EXPECT_GT(read, 300) << read;
}

}  // namespace
