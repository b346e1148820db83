/*
 * Finds an EAN-13 or UPC-A symbol by sliding a window of 59 runs along the line and comparing
 * relative run widths with the digit tables. decode offers each window that begins dark to
 * readCandidate, which tests quiet zones and guards before matchDigit does the dearer work on
 * twelve groups of four runs. The thirteenth digit comes from the parities of the left half, and
 * the check digit has the last word.
 */
#include "src/platform/barcode/ean_run_widths.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "src/platform/barcode/gtin.hpp"
#include "src/platform/barcode/symbol_tables.hpp"

namespace zem::platform::barcode::ean_run_widths {

namespace {

using runs::Run;
using symbol_tables::Parity;

// Guards and digits add up as 3 + 24 + 5 + 24 + 3 = 59 runs, and as 3 + 42 + 5 + 42 + 3 = 95
// modules.
constexpr int kSymbolRuns = 59;
constexpr double kModules = 95;

struct DigitMatch {
  int digit = 0;
  Parity parity = Parity::L;
  // Samples per module as this digit alone shows them; readCandidate compares them across the
  // symbol.
  double moduleWidth = 0;
};

struct Candidate {
  double meanError = 0;
  double maxError = 0;
  int digit = 0;
  Parity parity = Parity::L;
};

// Scales four runs to the 7 modules of a digit and takes the nearest table entry. Runs of 6, 4, 2
// and 2 samples total 14 and become 3, 2, 1, 1, which is a 0 in parity L.
std::optional<DigitMatch> matchDigit(const std::vector<Run>& runs, std::size_t first, bool allowEvenParity) {
  double total = 0;
  for (std::size_t i = 0; i < 4; ++i) total += runs[first + i].length;
  std::array<double, 4> widths{};
  for (std::size_t i = 0; i < 4; ++i) widths[i] = runs[first + i].length * 7.0 / total;

  std::array<Candidate, 20> candidates{};
  std::size_t count = 0;
  for (Parity parity : {Parity::L, Parity::G}) {
    if (parity == Parity::G && !allowEvenParity) continue;
    for (int digit = 0; digit < 10; ++digit) {
      std::array<int, 4> expected = symbol_tables::runWidths(parity, digit);
      double sum = 0, largest = 0;
      for (std::size_t i = 0; i < 4; ++i) {
        double error = std::abs(widths[i] - expected[i]);
        sum += error;
        largest = std::max(largest, error);
      }
      candidates[count++] = Candidate{sum / 4, largest, digit, parity};
    }
  }
  // Only the filled entries are sorted, 10 or 20 of them: an unused one has an error of 0 and
  // would come first.
  std::stable_sort(candidates.begin(), candidates.begin() + count,
                   [](const Candidate& a, const Candidate& b) { return a.meanError < b.meanError; });
  const Candidate& best = candidates[0];
  const Candidate& second = candidates[1];
  // Errors are in modules. The runner-up must be clearly worse, so mean errors of 0.10 and 0.15
  // are refused as ambiguous.
  if (best.meanError > 0.44 || best.maxError > 1.05 || second.meanError - best.meanError < 0.07) return std::nullopt;
  return DigitMatch{best.digit, best.parity, total / 7};
}

// Accepts 0.45 to 1.55 modules: at 4 samples per module, lengths 2 to 6.
bool isGuardRun(const Run& run, double unit) {
  return std::abs(run.length / unit - 1) <= 0.55;
}

// total: the length of the 59 runs from start.
std::optional<std::string> readCandidate(const std::vector<Run>& runs, std::size_t start, int total) {
  double unit = total / kModules;
  // The loop bounds in decode guarantee a run on either side of the window.
  if (runs[start - 1].length < 4 * unit || runs[start + kSymbolRuns].length < 4 * unit) return std::nullopt;

  // Start guard, middle guard and end guard, as offsets of the symbol's runs.
  for (std::size_t offset : {0, 1, 2, 27, 28, 29, 30, 31, 56, 57, 58}) {
    if (!isGuardRun(runs[start + offset], unit)) return std::nullopt;
  }

  std::string left, right, parities;
  double narrowest = 1e300, widest = 0;
  auto keep = [&](const DigitMatch& match, std::string& digits) {
    digits += static_cast<char>('0' + match.digit);
    narrowest = std::min(narrowest, match.moduleWidth);
    widest = std::max(widest, match.moduleWidth);
  };
  for (std::size_t k = 0; k < 6; ++k) {
    auto match = matchDigit(runs, start + 3 + 4 * k, true);
    if (!match) return std::nullopt;
    keep(*match, left);
    parities += match->parity == Parity::L ? 'L' : 'G';
  }
  // Six L give a first digit of 0; a parity sequence outside the table ends the candidate.
  auto first = symbol_tables::firstDigitOf(parities);
  if (!first) return std::nullopt;
  for (std::size_t k = 0; k < 6; ++k) {
    // Right-hand digits have the run widths of parity L with dark and light swapped, so the L
    // table serves and G is shut out.
    auto match = matchDigit(runs, start + 32 + 4 * k, false);
    if (!match) return std::nullopt;
    keep(*match, right);
  }
  // All digits must show a similar scale: 2.0 and 3.7 samples per module fail, since 1.8 * 2.0 is
  // 3.6.
  if (widest > 1.8 * narrowest) return std::nullopt;

  std::string code = static_cast<char>('0' + *first) + left + right;
  if (!gtin::isValid(code)) return std::nullopt;
  return *first == 0 ? code.substr(1) : code;
}

}  // namespace

std::optional<std::string> decode(const std::vector<Run>& runs) {
  // A candidate needs a light run before it and the 59 symbol runs plus a light run after it.
  if (runs.size() <= kSymbolRuns + 1) return std::nullopt;
  int total = 0;  // the 59 runs from start, kept as the window slides
  for (std::size_t i = 1; i <= kSymbolRuns; ++i) total += runs[i].length;
  for (std::size_t start = 1; start + kSymbolRuns < runs.size(); ++start) {
    // Adds the run that enters and takes off the one that leaves. This must come before the colour
    // test, or skipped windows would leave total wrong.
    if (start > 1) total += runs[start + kSymbolRuns - 1].length - runs[start - 1].length;
    if (runs[start].value != 1) continue;
    if (auto code = readCandidate(runs, start, total)) return code;
  }
  return std::nullopt;
}

}  // namespace zem::platform::barcode::ean_run_widths
