/*
 * Reads Code 128 symbols from runs of bars and spaces. readFrom matches a start pattern, collects
 * symbol values six runs at a time and hands them to finish once it meets the stop with a quiet
 * zone behind it. finish verifies the check symbol before text turns the values between start and
 * check into characters.
 */
#include "src/platform/barcode/code128.hpp"

#include "src/platform/barcode/pattern_keys.hpp"
#include "src/platform/barcode/run_patterns.hpp"

namespace zem::platform::barcode::code128 {

namespace {

using runs::Run;

enum class CodeSet { A, B, C };

constexpr double kMaxError = 0.34;
// The start's six runs are at least one sample each, and the quiet zone 5 of their 11 modules.
constexpr int kShortestQuietZone = 3;

// The position in kPatterns is the symbol's value; widths that match no pattern give nothing.
std::optional<int> valueOf(pattern_keys::Key widths) {
  static const pattern_keys::KeyTable values(kPatterns, pattern_keys::Alphabet::widths);
  return values.find(widths);
}

// A symbol completed by the stop: the check must hold and the text must not be empty.
std::optional<std::string> finish(const std::vector<int>& symbols) {
  // The list holds the start, the data and last the check. With the start alone, the data range
  // below would end before it begins.
  if (symbols.size() < 2) return std::nullopt;
  std::vector<int> data(symbols.begin() + 1, symbols.end() - 1);
  long long sum = symbols.front();
  // Each data value is weighted by its position, counted from 1. Start 104 with the single value
  // 33 sums to 137, so the check must be 34.
  for (std::size_t i = 0; i < data.size(); ++i) sum += static_cast<long long>(data[i]) * static_cast<long long>(i + 1);
  if (sum % 103 != symbols.back()) return std::nullopt;
  std::string out = text(symbols.front(), data);
  if (out.empty()) return std::nullopt;
  return out;
}

std::optional<std::string> readFrom(const std::vector<Run>& runs, std::size_t start) {
  // The quiet zone is the cheapest test, so it goes first; then the widths, whole numbers only.
  if (!run_patterns::isQuietZoneOver(runs, start - 1, run_patterns::totalLength(runs, start, 6), 11)) return std::nullopt;
  auto startValue = valueOf(run_patterns::widthsKey(runs, start, 6, 11));
  // Values below 103 are data symbols and cannot open a code.
  if (!startValue || *startValue < kStartA) return std::nullopt;
  if (run_patterns::normalise(runs, start, 6, 11).meanError >= kMaxError) return std::nullopt;

  std::vector<int> symbols{*startValue};
  std::size_t at = start + 6;
  // Seven runs must remain because the stop is one run longer than the other symbols. Runs that
  // end before a stop give no result.
  while (at + 7 <= runs.size()) {
    static const pattern_keys::Key stopWidths = pattern_keys::keyOf(kStop, pattern_keys::Alphabet::widths);
    if (run_patterns::widthsKey(runs, at, 7, 13) == stopWidths) {
      auto stop = run_patterns::normalise(runs, at, 7, 13);
      if (stop.meanError < kMaxError && run_patterns::isQuietZone(runs, at + 7, stop.unit)) return finish(symbols);
    }
    auto value = valueOf(run_patterns::widthsKey(runs, at, 6, 11));
    if (!value || run_patterns::normalise(runs, at, 6, 11).meanError >= kMaxError) return std::nullopt;
    symbols.push_back(*value);
    at += 6;
  }
  return std::nullopt;
}

}  // namespace

// Follows the code set from symbol to symbol. Start 104 with 33, 99, 12, 34 gives "A1234": 33 is
// "A" in set B, 99 switches to set C, and there each value is two digits.
std::string text(int startValue, const std::vector<int>& data) {
  CodeSet current = startValue == kStartA ? CodeSet::A : startValue == kStartB ? CodeSet::B : CodeSet::C;
  std::optional<CodeSet> shifted;
  std::string out;
  for (int value : data) {
    // A shift holds for one symbol, so it is taken and cleared before the symbol is read, while
    // current stays as it was.
    CodeSet set = shifted.value_or(current);
    shifted.reset();
    if (set == CodeSet::C) {
      if (value < 100) {
        // Both digits are written even for small values, so 7 gives "07".
        out += static_cast<char>('0' + value / 10);
        out += static_cast<char>('0' + value % 10);
      } else if (value == 100) {
        current = CodeSet::B;
      } else if (value == 101) {
        current = CodeSet::A;
      }
      continue;
    }
    if (value == 98) {
      shifted = set == CodeSet::A ? CodeSet::B : CodeSet::A;
    } else if (value == 99) {
      current = CodeSet::C;
    } else if (value == 100) {
      if (set == CodeSet::A) current = CodeSet::B;  // in set B it is FNC4
    } else if (value == 101) {
      if (set == CodeSet::B) current = CodeSet::A;  // in set A it is FNC4
    } else if (value < 64 || (set == CodeSet::B && value < 96)) {
      out += static_cast<char>(32 + value);
    } else if (set == CodeSet::A && value < 96) {
      // In set A the values 64 to 95 are the control characters 0 to 31; 73 gives a tab.
      out += static_cast<char>(value - 64);
    }
  }
  return out;
}

std::optional<std::string> decode(const std::vector<Run>& runs) {
  // The shortest list that finish accepts spans 19 runs: 6 for the start, 6 for the check and 7
  // for the stop.
  return run_patterns::firstSymbol(runs, 19, kShortestQuietZone, [&](std::size_t start) { return readFrom(runs, start); });
}

}  // namespace zem::platform::barcode::code128
